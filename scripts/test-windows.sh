#!/usr/bin/env bash
# Builds the plain logic, the Windows backend and their tests for 64-bit Windows with MinGW-w64 and runs the tests
# under Wine, in a fresh Wine prefix inside the build tree (build/mingw). Then builds the whole program for Windows
# against a static Qt for Windows (built once from Debian's source into a cache outside the clone, see
# scripts/build-qt-windows.sh) and runs it end to end under Wine on an X server of its own; makes the setup program
# and the portable zip of it (CPack with NSIS) and installs, runs and uninstalls it under Wine. Installs the Debian
# packages it needs first (as root, or it prints the apt-get line to run). Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# With the X tools and OCR (tesseract) for the program's test under Wine, and NSIS for the setup program.
bash scripts/install-packages.sh cmake ninja-build g++-mingw-w64-x86-64 googletest wine64 xvfb x11-utils xdotool \
    imagemagick tesseract-ocr tesseract-ocr-eng nsis unzip

build="$PWD/build/mingw"
toolchain="$PWD/cmake/mingw-w64-x86_64.cmake"
jobs="${VELMAR_JOBS:-$(nproc)}"
warnings="-Wall -Wextra -Wnon-virtual-dtor -Wold-style-cast -Wsuggest-override -Werror"

# GoogleTest from Debian's sources, built with the same compiler (once per build tree).
gtest="$build/googletest-install"
if [[ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]]; then
    echo "Building GoogleTest for Windows"
    cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja --toolchain "$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$build/googletest" -j "$jobs" >/dev/null
    cmake --install "$build/googletest" >/dev/null
fi

cmake -S . -B "$build" -G Ninja --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMAR_BUILD_UI=OFF -DVELMAR_BUILD_BENCH=OFF -DGTest_DIR="$gtest/lib/cmake/GTest" \
    -DCMAKE_CXX_FLAGS="$warnings" >/dev/null
cmake --build "$build" -j "$jobs"

# A fresh Wine prefix for every run, the one the toolchain names; no display but the window test's own X server.
unset WINEPREFIX DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all
prefix="$build/wineprefix"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
if [[ -d "$prefix" ]]; then
    WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true
    rm -rf "$prefix" "$prefix.lock"
fi
echo "Creating the Wine prefix $prefix"
bash cmake/wine-run.sh "$prefix"

# One server for the whole run keeps the many short test runs quick; ended with the tests.
WINEPREFIX="$prefix" "$wineserver" -p
trap 'WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true' EXIT

timeout --kill-after=10 900 ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true

# The whole program for Windows: one velmar-orbisk.exe with Qt, its plug-ins and the pictures inside.
qt=$(bash scripts/build-qt-windows.sh)
program_build="$PWD/build/mingw-program"
cmake -S . -B "$program_build" -G Ninja --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DVELMAR_BUILD_TESTS=OFF -DVELMAR_BUILD_BENCH=OFF -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_CXX_FLAGS="$warnings" >/dev/null
nice -n 10 cmake --build "$program_build" -j "$jobs" --target velmar-orbisk

win_tests="$build/tests/platform/win"
timeout --kill-after=10 300 bash tests/platform/win/test_program_wine.sh "$program_build/velmar-orbisk.exe" \
    "$win_tests/bin/shutdown.exe" "$win_tests/desktop_probe.exe" "$prefix" "$program_build/e2e-out"

# The setup program and the portable zip, with the program stripped of its symbols; then the setup under Wine.
(cd "$program_build" && cpack -G "NSIS;ZIP" >/dev/null)
package="$program_build/velmar-orbisk-2.0.0-win64"
stripped=$(unzip -l "$package.zip" | awk '$4 ~ /\/velmar-orbisk\.exe$/ {print $1}')
echo "velmar-orbisk.exe: $(stat -c %s "$program_build/velmar-orbisk.exe") bytes as built, $stripped bytes stripped" \
    "in $(basename "$package").exe ($(stat -c %s "$package.exe") bytes) and .zip ($(stat -c %s "$package.zip") bytes)"
timeout --kill-after=10 600 bash tests/platform/win/test_setup_wine.sh "$package.exe" "$win_tests/desktop_probe.exe" \
    "$prefix"
