#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test: once as built, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, the logic and system services under ThreadSanitizer, the Windows
# build under Wine, and short fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --tests

jobs=$(nproc)
cmake --preset dev -G Ninja >/dev/null
cmake --build build/dev -j "$jobs"
ctest --preset dev -j "$jobs"

cmake --preset asan -G Ninja >/dev/null
cmake --build build/asan -j "$jobs"
ctest --preset asan -j "$jobs"

# The logic and the system services once more under ThreadSanitizer: the power reader's thread, the threads that
# watch started commands (no Qt in this build).
cmake --preset tsan -G Ninja >/dev/null
cmake --build build/tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

bash scripts/test-windows.sh

# The parsers of what the system hands over, each fuzzed for a bounded time (VELMAR_FUZZ_SECONDS, 60 by default).
bash scripts/fuzz.sh
