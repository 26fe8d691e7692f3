#!/usr/bin/env bash
# The real program on the screens people have, under openbox: the strip stands against the right edge of the primary
# monitor's work area, at its top, 3 pixels in from the edge (at 1012, 0 on a 1280 x 800 screen); every button's centre
# is on that monitor, and ABOUT and Exit answer a click there. The splash is on the primary monitor too.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/screens.sh"

command -v openbox >/dev/null || fail "openbox is missing (scripts/setup.sh --tests installs it)"
command -v xrandr >/dev/null || fail "xrandr is missing (scripts/setup.sh --tests installs x11-xserver-utils)"

# name, X screen, scale (QT_SCALE_FACTOR), the strip's expected rectangle in the screen's pixels (x y w h), monitors.
rows=(
    "1280x800 1280x800 1 1012 0 265 800"
    "1920x1080 1920x1080 1 1652 0 265 800"
    "1366x768 1366x768 1 1098 0 265 800"
    "1024x768 1024x768 1 756 0 265 800"
    "portrait-1080x1920 1080x1920 1 812 0 265 800"
    "3840x2160-scale-2 3840x2160 2 3304 0 530 1600"
    "primary-right 3200x1080 1 2932 0 265 800 monitor:1920x1080+0+0:screen *laptop:1280x800+1920+0:none"
    "primary-left 3200x1080 1 1012 0 265 800 *laptop:1280x800+0+0:screen monitor:1920x1080+1280+0:none"
)

for row in "${rows[@]}"; do
    read -r name screen scale x y w h monitors <<<"$row"
    echo "--- $name"
    e2e_start_xvfb "$screen"
    # shellcheck disable=SC2086
    [[ -z "$monitors" ]] || e2e_set_monitors $monitors
    e2e_start_wm
    area=$(e2e_primary_work_area)

    e2e_start_app env QT_SCALE_FACTOR="$scale" "$binary"
    splash=$(e2e_wait_named "Loading\\.\\.\\." 30) || fail "$name: no splash: $(cat "$e2e_tmp/app.log")"
    read -r sx sy sw sh <<<"$(e2e_geometry "$splash")"
    e2e_inside $((sx + sw / 2)) $((sy + sh / 2)) "$area" || fail "$name: the splash at $sx,$sy is not on the primary ($area)"

    main=$(e2e_wait_named "Velmar Orbisk" 80) || fail "$name: no main window: $(cat "$e2e_tmp/app.log")"
    sleep 0.3
    geometry=$(e2e_geometry "$main")
    echo "primary work area $area; strip $geometry"
    [[ "$geometry" == "$x $y $w $h" ]] || fail "$name: the strip is at $geometry, not $x $y $w $h (work area $area)"
    read -r ax ay aw ah <<<"$area"
    ((x + w == ax + aw - 3 * scale && y == ay)) || fail "$name: the strip is not at the work area's right edge"

    while read -r button bx by; do
        cx=$((x + bx * scale))
        cy=$((y + by * scale))
        e2e_inside "$cx" "$cy" "$area" || fail "$name: $button's centre $cx,$cy is off the work area $area"
    done < <(e2e_button_centres)
    sleep 1
    e2e_screenshot "$out/screens-$name.png"

    # ABOUT and Exit answer a click at their centres.
    xdotool mousemove $((x + 132 * scale)) $((y + 700 * scale)) click 1
    about=$(e2e_wait_named "About Velmar" 30) || fail "$name: ABOUT did not answer a click"
    xdotool key Return
    e2e_wait_gone "$about" || fail "$name: the About window did not close"
    xdotool mousemove $((x + 132 * scale)) $((y + 744 * scale)) click 1
    for _ in $(seq 30); do
        kill -0 "$e2e_app_pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$e2e_app_pid" 2>/dev/null || fail "$name: Exit did not answer a click"
    e2e_stop_display
done
echo "screens: passed"
