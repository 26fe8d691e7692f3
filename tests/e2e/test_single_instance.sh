#!/usr/bin/env bash
# One strip per display, on a desktop with a window manager: starting the program again while it runs ends that
# start at once with status 0 and one line, and brings the running splash or strip forward; a killed or stopped
# program blocks no later start.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/xvfb.sh"

about_button=(1144 700)

active() { xdotool getactivewindow 2>/dev/null || true; }

# Waits up to three seconds for window $1 to be the active one.
wait_active() {
    for _ in $(seq 30); do
        [[ "$(active)" == "$(($1))" ]] && return 0
        sleep 0.1
    done
    return 1
}

# Starts the program again and checks that it ended at once, with status 0 and one line on standard error.
start_again() {
    e2e_run_app "$binary"
    ((e2e_status == 0)) || fail "$1: the second start ended with $e2e_status: $(cat "$e2e_tmp/err")"
    [[ ! -s "$e2e_tmp/out" ]] || fail "$1: the second start wrote to standard output: $(cat "$e2e_tmp/out")"
    (($(wc -l <"$e2e_tmp/err") == 1)) || fail "$1: the second start said not one line: $(cat "$e2e_tmp/err")"
    grep -q "already running" "$e2e_tmp/err" || fail "$1: the second start said: $(cat "$e2e_tmp/err")"
    kill -0 "$e2e_app_pid" 2>/dev/null || fail "$1: the first program ended: $(cat "$e2e_tmp/app.log")"
}

e2e_start_xvfb
e2e_start_wm
e2e_start_app "$binary"

# While the splash shows, with another program's window active: the splash comes forward and stays the only one.
splash=$(e2e_wait_window "Loading..." 520x323 30) || fail "no splash: $(cat "$e2e_tmp/app.log")"
xmessage -geometry +0+0 -title "Another program" "another program" 2>/dev/null &
other_pid=$!
for _ in $(seq 20); do
    other=$(xwininfo -root -tree | grep -F '"Another program":' | awk '{print $1}' | head -n 1 || true)
    [[ -n "$other" ]] && wait_active "$other" && break
done
[[ -n "$other" && "$(active)" == "$((other))" ]] || fail "the other program's window did not become active"
start_again "during the splash"
(($(e2e_windows "Loading..." 520x323 | wc -l) == 1)) || fail "more than one splash"
wait_active "$splash" || fail "the splash is not the active window after the second start ($(active), not $splash)"
kill "$other_pid"
cat "$e2e_tmp/err"

# The strip, with another of the program's windows in front and active: the second start brings the strip forward.
main=$(e2e_wait_window "Velmar Orbisk" 265x800 70) || fail "no main window: $(cat "$e2e_tmp/app.log")"
xdotool mousemove "${about_button[@]}" click 1
about=$(e2e_wait_window "About Velmar" 457x276 30) || fail "no About window"
wait_active "$about" || fail "the About window did not become active ($(active))"
start_again "with the strip"
wait_active "$main" || fail "the strip is not the active window after the second start ($(active), not $main)"
sleep 1 # a stacked second strip would show by now
strips=$(e2e_windows "Velmar Orbisk" 265x800)
(($(wc -l <<<"$strips") == 1)) || fail "more than one strip: $strips"
e2e_screenshot "$out/single-instance.png"

# A killed program leaves nothing behind that stops the next start.
{
    kill -KILL "$e2e_app_pid"
    wait "$e2e_app_pid" || true
} 2>/dev/null # no note of the kill from the shell
e2e_start_app "$binary"
e2e_wait_window "Loading..." 520x323 30 >/dev/null || fail "no splash after a killed program: $(cat "$e2e_tmp/app.log")"
kill -0 "$e2e_app_pid" || fail "the start after a killed program ended: $(cat "$e2e_tmp/app.log")"

# A program that is stopped (SIGSTOP) does not answer: it is no running strip, and the next start shows its own.
stopped_pid=$e2e_app_pid
kill -STOP "$stopped_pid"
e2e_start_app "$binary"
for _ in $(seq 50); do
    (($(e2e_windows "Loading..." 520x323 | wc -l) == 2)) && break
    sleep 0.1
done
(($(e2e_windows "Loading..." 520x323 | wc -l) == 2)) ||
    fail "no splash of a start beside a stopped program: $(cat "$e2e_tmp/app.log")"
kill -0 "$e2e_app_pid" || fail "the start beside a stopped program ended: $(cat "$e2e_tmp/app.log")"
kill -KILL "$stopped_pid"
echo "single instance: passed"
