#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test: once as built, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --tests

jobs=$(nproc)
cmake --preset dev -G Ninja >/dev/null
cmake --build build/dev -j "$jobs"
ctest --test-dir build/dev --output-on-failure -j "$jobs"

cmake --preset asan -G Ninja >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

if [[ -f scripts/test-windows.sh ]]; then
    bash scripts/test-windows.sh
fi
