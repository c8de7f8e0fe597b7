#!/usr/bin/env bash
# Measures the release build beside a bare SDL program, and prints each figure against its target. Without a
# display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.sh
install_packages test

cmake --preset release -DKESTRUNE_TESTS=ON >/dev/null
cmake --build --preset release --target bench-bare bench-game

report=(/usr/bin/python3 bench/report.py build/release/bin)
if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    "${report[@]}"
else
    xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" "${report[@]}"
fi
