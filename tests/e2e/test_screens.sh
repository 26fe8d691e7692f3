#!/usr/bin/env bash
# The real program on the screens people have, under openbox: the strip stands against the right edge of the primary
# monitor's work area, at its top, 3 pixels in from the edge (at 1012, 0 on a 1280 x 800 screen); every button's centre
# is on that monitor, and ABOUT and Exit answer a click there. The splash is on the primary monitor too. One monitor
# here; a scaled screen and two monitors in test_monitors.sh.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/screens.sh"

e2e_needs openbox xrandr

# name, X screen, scale (QT_SCALE_FACTOR), the strip's expected rectangle in the screen's pixels (x y w h), monitors.
rows=(
    "1280x800 1280x800 1 1012 0 265 800"
    "1920x1080 1920x1080 1 1652 0 265 800"
    "1366x768 1366x768 1 1098 0 265 800"
    "1024x768 1024x768 1 756 0 265 800"
    "portrait-1080x1920 1080x1920 1 812 0 265 800"
)

for row in "${rows[@]}"; do
    e2e_check_screen "$row"
done
echo "screens: passed"
