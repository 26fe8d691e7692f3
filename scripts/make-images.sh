#!/usr/bin/env bash
# Regenerates the program's pictures in resources/ with the painter in tools/make_images.cpp (built in build/dev, run
# off-screen), then resources/shown/ (each picture at the size of the box that shows it) with tools/shown_pictures.cpp
# and the Windows icon file resources/icon.ico from two of them with tools/make_icon.cpp. Needs the build's Debian
# packages and fonts-dejavu-core.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset dev -G Ninja >/dev/null
cmake --build build/dev --target make_images shown_pictures make_icon
QT_QPA_PLATFORM=offscreen build/dev/make_images "$PWD/resources"
QT_QPA_PLATFORM=offscreen build/dev/shown_pictures "$PWD/resources"
build/dev/make_icon "$PWD/resources" "$PWD/resources/icon.ico"
