#!/usr/bin/env bash
# The real program on the screens people have, under openbox: the strip stands against the right edge of the primary
# monitor's work area, at its top, 3 pixels in from the edge (at 1012, 0 on a 1280 x 800 screen); every button's centre
# is on that monitor, and ABOUT and Exit answer a click there. The splash is on the primary monitor too. A screen at
# scale 2, and two monitors with the primary right or left of the other; one monitor each in test_screens.sh.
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
    "3840x2160-scale-2 3840x2160 2 3304 0 530 1600"
    "primary-right 3200x1080 1 2932 0 265 800 monitor:1920x1080+0+0:screen *laptop:1280x800+1920+0:none"
    "primary-left 3200x1080 1 1012 0 265 800 *laptop:1280x800+0+0:screen monitor:1920x1080+1280+0:none"
)

for row in "${rows[@]}"; do
    e2e_check_screen "$row"
done
echo "monitors: passed"
