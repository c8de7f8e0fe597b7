#!/usr/bin/env bash
# Installs what is missing and runs clang-tidy, with the checks of .clang-tidy, over every source of the sanitize
# build, with warnings as errors. Arguments go to run-clang-tidy: try src/engine/ui/ to check only those files.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.sh
install_packages test

cmake --preset sanitize >/dev/null
run-clang-tidy-19 -p build/sanitize -quiet -warnings-as-errors='*' "$@"
