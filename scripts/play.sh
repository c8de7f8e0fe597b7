#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Arguments go to the game: try --help.
set -euo pipefail
top=$(realpath "$(dirname "$0")/..")

(
    cd "$top"
    source scripts/packages.sh
    install_packages play
    [[ -f build/release/build.ninja ]] || cmake --preset release
    cmake --build --preset release --target kestrune
) >&2

exec "$top/build/release/bin/kestrune" "$@"
