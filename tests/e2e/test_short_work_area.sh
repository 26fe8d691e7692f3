#!/usr/bin/env bash
# Work areas shorter than the strip, under openbox: on 1024 x 768, and on 1366 x 768 when a 30-pixel bottom panel
# (a DOCK window with _NET_WM_STRUT_PARTIAL) appears under the running strip, the five buttons show whole within the
# work area (their faces, read off a screenshot) and ABOUT and Exit answer a click.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/screens.sh"

e2e_needs openbox python3-xlib
e2e_panel_pid=""
trap '[[ -n "$e2e_panel_pid" ]] && kill "$e2e_panel_pid" 2>/dev/null; e2e_cleanup' EXIT

# The buttons' faces from the top, as designed (less their one-pixel edges): Shutdown, Log off, Restart, ABOUT, Exit.
face_heights=(39 39 39 39 31)

# name, X screen, panel height (0: none), the strip's corner.
rows=(
    "1024x768 1024x768 0 756 0"
    "1366x768-bottom-panel 1366x768 30 1098 0"
)

for row in "${rows[@]}"; do
    read -r name screen panel x y <<<"$row"
    echo "--- $name"
    e2e_start_xvfb "$screen"
    e2e_start_wm
    e2e_start_app "$binary"
    main=$(e2e_wait_named "Velmar Orbisk" 80) || fail "$name: no main window: $(cat "$e2e_tmp/app.log")"
    if ((panel > 0)); then
        e2e_start_bottom_panel "$panel"
        for _ in $(seq 30); do
            [[ "$(e2e_primary_work_area)" == *" $((${screen#*x} - panel))" ]] && break
            sleep 0.1
        done
        panel_at=$(e2e_geometry "$(e2e_wait_named Panel 30)")
        [[ "$panel_at" == "0 $((${screen#*x} - panel)) ${screen%x*} $panel" ]] || fail "$name: the panel is at $panel_at"
    fi
    sleep 1
    area=$(e2e_primary_work_area)
    read -r ax ay aw ah <<<"$area"
    geometry=$(e2e_geometry "$main")
    echo "work area $area; strip $geometry"
    [[ "$geometry" == "$x $y 265 800" ]] || fail "$name: the strip is at $geometry, not $x $y 265 800"

    shot="$out/short-$name.png"
    e2e_screenshot "$shot"
    mapfile -t faces < <(e2e_blue_runs "$shot" $((x + 50)))
    echo "button faces down the strip: ${faces[*]}"
    ((${#faces[@]} == 5)) || fail "$name: not five whole buttons down the strip: ${faces[*]}"
    for i in "${!faces[@]}"; do
        read -r top bottom <<<"${faces[$i]}"
        ((bottom - top >= face_heights[i] && bottom <= ay + ah)) ||
            fail "$name: button $((i + 1)) at $top..$bottom is not whole within the work area $area"
    done

    read -r top bottom <<<"${faces[3]}"
    xdotool mousemove $((x + 132)) $(((top + bottom) / 2)) click 1
    about=$(e2e_wait_named "About Velmar" 30) || fail "$name: ABOUT did not answer a click"
    xdotool key Return
    e2e_wait_gone "$about" || fail "$name: the About window did not close"
    read -r top bottom <<<"${faces[4]}"
    xdotool mousemove $((x + 132)) $(((top + bottom) / 2)) click 1
    for _ in $(seq 30); do
        kill -0 "$e2e_app_pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$e2e_app_pid" 2>/dev/null || fail "$name: Exit did not answer a click"
    [[ -n "$e2e_panel_pid" ]] && { kill "$e2e_panel_pid" 2>/dev/null || true; wait "$e2e_panel_pid" 2>/dev/null || true; }
    e2e_panel_pid=""
    e2e_stop_display
done
echo "short work areas: passed"
