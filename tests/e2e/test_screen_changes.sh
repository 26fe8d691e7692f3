#!/usr/bin/env bash
# The real program follows the screens while it runs, under openbox: the primary moving to another monitor, the
# primary monitor redefined smaller, each moves the strip to its place within a second; a strip the user dragged
# (Alt+drag) stays where it was put until the screens change.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/screens.sh"

e2e_needs openbox xrandr

# Waits for the strip to stand at "x y"; fails with what it found. The strip moves about 150 ms after the screens
# change; the wait allows five seconds for a loaded machine and a sanitized build, since the check is that it moves,
# not how fast.
expect_strip_at() {
    local what=$1 at
    for _ in $(seq 50); do
        at=$(e2e_geometry "$main" | awk '{print $1, $2}')
        [[ "$at" == "$2" ]] && { echo "$what: strip at $at"; return 0; }
        sleep 0.1
    done
    fail "$what: the strip is at $at, not $2 (primary work area $(e2e_primary_work_area))"
}

e2e_start_xvfb 3200x1080
e2e_set_monitors "*laptop:1280x800+0+0:screen" "monitor:1920x1080+1280+0:none"
e2e_start_wm
e2e_start_app "$binary"
main=$(e2e_wait_named "Velmar Orbisk" 80) || fail "no main window: $(cat "$e2e_tmp/app.log")"
expect_strip_at "the laptop is the primary" "1012 0"

# The primary moves to the other monitor.
xrandr --delmonitor monitor >/dev/null
e2e_set_monitors "*monitor:1920x1080+1280+0:none"
expect_strip_at "the second monitor became the primary" "2932 0"
e2e_screenshot "$out/screen-changes-primary-moved.png"

# Dragged by the user, the strip stays where it was put.
xdotool mousemove 3000 300 sleep 0.2 keydown alt sleep 0.2 mousedown 1 sleep 0.2 mousemove 2800 320 sleep 0.2 \
    mousemove 2500 350 sleep 0.2 mousemove 2400 400 sleep 0.2 mouseup 1 sleep 0.2 keyup alt
sleep 1.2
read -r dragged_x dragged_y _ <<<"$(e2e_geometry "$main")"
((dragged_x < 2932)) || fail "the strip could not be dragged: at $dragged_x,$dragged_y"
echo "dragged to $dragged_x,$dragged_y, and it stays there"

# The primary monitor gets a smaller resolution: the strip goes to its place on it.
xrandr --delmonitor monitor >/dev/null
e2e_set_monitors "*monitor:1366x768+1280+0:none"
expect_strip_at "the primary monitor's resolution changed" "2378 0"
e2e_screenshot "$out/screen-changes-resolution.png"

# The second monitor unplugged from under the strip: back on the laptop's screen, now the only one.
xrandr --delmonitor monitor >/dev/null
xrandr --delmonitor laptop >/dev/null
e2e_set_monitors "*laptop:1280x800+0+0:screen"
expect_strip_at "the primary monitor was unplugged" "1012 0"
kill -0 "$e2e_app_pid" || fail "the program ended: $(cat "$e2e_tmp/app.log")"
echo "screen changes: passed"
