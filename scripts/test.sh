#!/usr/bin/env bash
# Installs what is missing and runs every check: formatting, layering, and all tests under AddressSanitizer and
# UBSan, built with warnings as errors. Arguments go to ctest: try -R playthrough.3116.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/packages.sh
install_packages test

find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
/usr/bin/python3 tools/check_layers.py

cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$(nproc)" --no-tests=error "$@"
