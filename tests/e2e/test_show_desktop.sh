#!/usr/bin/env bash
# The strip stays on the desktop a "show desktop" shows (wmctrl -k on, as a panel's button asks), keeping its hints;
# a second start's "brought forward" is true: after it the strip is viewable, whether it was shown, minimised or
# unmapped behind the program's back.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/screens.sh"

e2e_needs openbox wmctrl

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }

# Starts the program again: it must end at once saying the strip was brought forward, and the strip must then be
# viewable.
start_again() {
    e2e_run_app "$binary"
    ((e2e_status == 0)) || fail "$1: the second start ended with $e2e_status: $(cat "$e2e_tmp/err")"
    grep -q "brought forward" "$e2e_tmp/err" || fail "$1: the second start said: $(cat "$e2e_tmp/err")"
    for _ in $(seq 20); do
        viewable "$main" && { echo "$1: viewable after a second start"; return 0; }
        sleep 0.1
    done
    fail "$1: the second start said \"$(cat "$e2e_tmp/err")\" but the strip is not viewable"
}

e2e_start_xvfb
e2e_start_wm
xmessage -geometry +100+100 "The user's work" >/dev/null 2>&1 &
user_pid=$!
trap 'kill "$user_pid" 2>/dev/null || true; e2e_cleanup' EXIT
user=$(e2e_wait_named xmessage 50) || fail "no stand-in application window"

e2e_start_app "$binary"
main=$(e2e_wait_named "Velmar Orbisk" 80) || fail "no main window: $(cat "$e2e_tmp/app.log")"

wmctrl -k on
sleep 0.5
[[ "$(xprop -root _NET_SHOWING_DESKTOP | sed 's/.*= //')" == 1 ]] || fail "the window manager is not showing the desktop"
viewable "$user" && fail "show desktop left the user's window shown"
viewable "$main" || fail "show desktop hid the strip"
states=$(xprop -id "$main" _NET_WM_STATE)
for state in SKIP_TASKBAR SKIP_PAGER; do
    grep -q "_NET_WM_STATE_$state" <<<"$states" || fail "the strip lost $state: $states"
done
[[ "$(xprop -id "$main" _NET_WM_DESKTOP | sed 's/.*= //')" == "4294967295" ]] || fail "the strip left all desktops"
e2e_screenshot "$out/show-desktop.png"
start_again "while the desktop is shown"
wmctrl -k off
sleep 0.3

xdotool windowminimize "$main" 2>/dev/null || true
sleep 0.5
start_again "after a request to minimise it"

xdotool windowunmap "$main"
sleep 0.5
viewable "$main" && fail "the strip could not be unmapped"
start_again "unmapped behind the program's back"
kill -0 "$e2e_app_pid" || fail "the program ended: $(cat "$e2e_tmp/app.log")"
echo "show desktop: passed"
