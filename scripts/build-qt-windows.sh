#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows with MinGW-w64 from Debian's own qt6-base source (apt-get source; nothing is
# downloaded from anywhere else) and installs it into a cache folder outside the clone:
#
#   ${VELMAR_CACHE:-${XDG_CACHE_HOME:-~/.cache}/velmar-orbisk}/qt-<version>-mingw-x86_64-<hash of the options>
#
# Prints that folder on standard output (progress goes to standard error). Does nothing but print it when the folder
# is complete (it holds the stamp written after a successful installation). The Qt version is the one of the
# installed host tools (qt6-base-dev-tools: moc, rcc and uic run on the build machine), so both always match.
#
# Only the parts the program uses are built: Core, Gui, Widgets, the Windows platform plug-in, the Windows styles and
# the image formats with JPEG. The third-party libraries bundled in the source (zlib, libpng, libjpeg, FreeType,
# HarfBuzz, PCRE2) are used, never the build machine's. Run as root the first time (it adds a deb-src entry and
# installs packages); the build itself takes about half an hour on two cores and runs at low priority.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh cmake ninja-build perl dpkg-dev g++-mingw-w64-x86-64 qt6-base-dev \
    qt6-base-dev-tools >&2

toolchain="$PWD/cmake/mingw-w64-x86_64.cmake"
jobs="${VELMAR_JOBS:-$(nproc)}"
((jobs > 2)) && jobs=2
cache="${VELMAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmar-orbisk}"
package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${package_version%%+*}
qt_version=${qt_version%%-*}

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_pkg_config=OFF
    # The Windows platform plug-in needs OpenGL; desktop OpenGL (opengl32.dll).
    -DFEATURE_opengl=ON
    -DFEATURE_opengl_desktop=ON
    -DFEATURE_opengl_dynamic=OFF
    -DFEATURE_opengles2=OFF
    # With DirectWrite 3 the platform plug-in does not link with MinGW-w64 12.
    -DFEATURE_directwrite3=OFF
    -DFEATURE_jpeg=ON
    -DFEATURE_png=ON
    -DFEATURE_style_windows=ON
    -DFEATURE_style_windowsvista=ON
    # The bundled third-party libraries, never the build machine's.
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_zstd=OFF
    # What the program does not use.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_direct2d=OFF
)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo unknown)
key=$(printf '%s\n' "$package_version" "$compiler" "${options[@]}" "$(cat "$toolchain")" | sha256sum | cut -c1-12)
prefix="$cache/qt-$qt_version-mingw-x86_64-$key"
stamp="$prefix/velmar-qt-complete"

if [[ -f "$stamp" ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/qt-build.lock"
flock 9
if [[ -f "$stamp" ]]; then
    echo "$prefix"
    exit 0
fi

# The source through apt: a deb-src entry beside the system's Debian entry, with its URIs, suites, components and key.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
source_list=/etc/apt/sources.list.d/velmar-orbisk-src.sources
source_known() { apt-cache showsrc --only-source qt6-base 2>/dev/null | grep -qx "Version: $package_version"; }
if [[ ! -f "$source_list" ]] && ! source_known; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "build-qt-windows.sh: no deb-src entry for apt; run once as root to add one" >&2
        exit 1
    fi
    entry=""
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        # The first paragraph of Types deb whose suites name the release itself.
        entry=$(awk -v codename="$codename" '
            BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; suites = ""; out = ""
                for (i = 1; i <= NF; i++) {
                    line = $i
                    if (line ~ /^#/) continue
                    if (tolower(line) ~ /^types:/) { types = line; continue }
                    if (tolower(line) ~ /^suites:/) suites = line
                    out = out line "\n"
                }
                named = (" " suites " ") ~ ("[[:space:]]" codename "[[:space:]]")
                if (types ~ /[[:space:]]deb([[:space:]]|$)/ && named) {
                    printf "Types: deb-src\n%s", out
                    exit
                }
            }' "$file")
        [[ -n "$entry" ]] && break
    done
    if [[ -n "$entry" ]]; then
        printf '%s\n' "$entry" >"$source_list"
    elif [[ -f /etc/apt/sources.list ]] &&
        line=$(grep -E "^[[:space:]]*deb[[:space:]].*[[:space:]]$codename([[:space:]]|$)" /etc/apt/sources.list |
            head -n1) &&
        [[ -n "$line" ]]; then
        source_list=/etc/apt/sources.list.d/velmar-orbisk-src.list
        echo "${line/deb/deb-src}" >"$source_list"
    else
        echo "build-qt-windows.sh: no Debian entry for $codename found in the apt sources" >&2
        exit 1
    fi
    echo "Added the source entry $source_list" >&2
fi

work="$cache/qt-$qt_version-work"
source_dir="$work/qtbase-source-$package_version"
if [[ ! -f "$source_dir/.velmar-unpacked" ]]; then
    echo "Fetching the qt6-base $package_version source through apt" >&2
    rm -rf "$work"
    mkdir -p "$work/apt"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2
    # The download goes into this folder, which apt's unprivileged user cannot write to: it fetches as root then.
    (cd "$work/apt" && apt-get source -qq -o APT::Sandbox::User=root --only-source "qt6-base=$package_version" \
        >/dev/null 2>"$work/apt-source.log") || { cat "$work/apt-source.log" >&2; exit 1; }
    unpacked=$(find "$work/apt" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    if [[ -z "$unpacked" || ! -f "$unpacked/CMakeLists.txt" ]]; then
        echo "build-qt-windows.sh: apt-get source qt6-base gave no source tree" >&2
        exit 1
    fi
    mv "$unpacked" "$source_dir"
    rm -rf "$work/apt" "$work/apt-source.log"
    touch "$source_dir/.velmar-unpacked"
fi

build="$work/build-$key"
log="$cache/qt-$qt_version-mingw-x86_64-$key.log"
echo "Building Qt $qt_version for Windows into $prefix (log: $log)" >&2
start=$SECONDS
rm -rf "$build" "$prefix"
if ! {
    cmake -S "$source_dir" -B "$build" -G Ninja --toolchain "$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${options[@]}" &&
        nice -n 10 cmake --build "$build" -j "$jobs" &&
        cmake --install "$build"
} >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "build-qt-windows.sh: the Qt build failed; the whole log is $log" >&2
    exit 1
fi
printf 'qt6-base %s\ncompiler %s\nseconds %d\n' "$package_version" "$compiler" $((SECONDS - start)) >"$stamp"
rm -rf "$work"
echo "Qt $qt_version for Windows built in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s" >&2
echo "$prefix"
