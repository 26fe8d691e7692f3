#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --tests, the tests) needs: only those missing.
# Usage: scripts/setup.sh [--tests]
set -euo pipefail

build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev               # Qt 6 Widgets; Qt's CMake files look for the OpenGL headers
    libxcb1-dev                          # the desktop widget's window-manager hints, on Qt's X connection
    libgtest-dev googletest libbenchmark-dev
    fonts-dejavu-core                    # the fallback face after Liberation; scripts/make-images.sh draws with it
)
# What the program needs at run time besides Qt (the package Depends on them too): metric-compatible stand-ins for
# the window's designed fonts, and the narrow face that keeps the clock line inside its box.
runtime_packages=(fonts-liberation2 fonts-liberation)
test_packages=(
    xvfb x11-utils xdotool imagemagick   # the real program end to end under its own X server
    openbox qt6ct                        # a window manager, and a dark desktop theme, for the tests of a real desktop
    x11-xserver-utils                    # xrandr: monitors added, moved and taken away under the running strip
    strace                               # proof that the program writes no file
    fuse3 python3-fuse                   # a power-supply tree whose reads stall in the kernel, as a stuck driver's
    clang libclang-rt-14-dev             # libFuzzer targets for the parsers
    locales                              # regional formats the tests check
    fonts-wqy-microhei fonts-lohit-deva  # Chinese, Japanese, Korean and Devanagari, as a desktop in those locales has
    dpkg-dev desktop-file-utils file     # the Debian package and its desktop entry
    lintian                              # the package's conformance to Debian policy
)

wanted=("${build_packages[@]}" "${runtime_packages[@]}")
if [[ "${1:-}" == "--tests" ]]; then
    wanted+=("${test_packages[@]}")
fi

bash "$(dirname "$0")/install-packages.sh" "${wanted[@]}"

if [[ "${1:-}" == "--tests" ]]; then
    # Locales whose formats the tests compare against (name:charmap); generated only where missing.
    installed=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-')
    for spec in en_US:UTF-8 de_DE:UTF-8 de_CH:UTF-8 fr_FR:UTF-8 pt_PT:UTF-8 fr_FR:ISO-8859-15 ja_JP:EUC-JP \
        ja_JP:UTF-8 zh_CN:UTF-8 ko_KR:UTF-8 ar_EG:UTF-8 hi_IN:UTF-8 bn_IN:UTF-8 ta_IN:UTF-8; do
        territory=${spec%%:*}
        charmap=${spec##*:}
        name="$territory.$charmap"
        # `locale -a` writes the codeset in lower case without dashes (fr_FR.iso885915).
        normal=$(tr 'A-Z' 'a-z' <<<"$name" | tr -d '-')
        grep -qx "$normal" <<<"$installed" && continue
        if [[ $(id -u) -eq 0 ]]; then
            localedef -i "$territory" -f "$charmap" "$name"
        else
            echo "Locale $name is missing (tests that need it are skipped); as root: localedef -i $territory -f $charmap $name" >&2
        fi
    done
fi
