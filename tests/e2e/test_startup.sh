#!/usr/bin/env bash
# The real program: the centred splash at once, the main window at its fixed place four seconds later.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/xvfb.sh"

e2e_start_xvfb
e2e_start_app "$binary"
started=$(date +%s.%N)

splash=$(e2e_wait_window "Loading..." 520x323 30) || fail "no splash window within 3 s"
geometry=$(xwininfo -id "$splash")
grep -q "Absolute upper-left X:  380" <<<"$geometry" || fail "splash not centred: $geometry"
grep -q "Absolute upper-left Y:  238" <<<"$geometry" || fail "splash not centred: $geometry"
# Motif hints: the functions offered leave out close (0x20), minimise (0x8) and maximise (0x10).
hints=$(xprop -id "$splash" _MOTIF_WM_HINTS | sed 's/.*= //')
functions=$(awk -F', ' '{print $2}' <<<"$hints")
(((functions & 0x38) == 0)) || fail "splash offers close, minimise or maximise: $hints"
e2e_screenshot "$out/startup-splash.png"
[[ -z "$(e2e_window "Velmar Orbisk" 265x800)" ]] || ! xwininfo -id "$(e2e_window "Velmar Orbisk" 265x800)" | grep -q IsViewable ||
    fail "main window shown before the splash tick"

main=$(e2e_wait_window "Velmar Orbisk" 265x800 70) || fail "no main window within 7 s: $(cat "$e2e_tmp/app.log")"
shown=$(date +%s.%N)
elapsed=$(awk -v a="$started" -v b="$shown" 'BEGIN {printf "%.2f", b - a}')
echo "main window after ${elapsed}s"
awk -v e="$elapsed" 'BEGIN {exit !(e > 3.5)}' || fail "main window came after ${elapsed}s, before the four-second splash"
geometry=$(xwininfo -id "$main")
grep -q "Absolute upper-left X:  1012" <<<"$geometry" || fail "main window not at x 1012: $geometry"
grep -q "Absolute upper-left Y:  0" <<<"$geometry" || fail "main window not at y 0: $geometry"
# Hidden for good, the splash gives its window back to the X server; a window still there must be unmapped.
splash_state=$(xwininfo -id "$splash" 2>&1 || true)
grep -q "IsUnMapped\|No such window" <<<"$splash_state" || fail "splash still mapped after the hand-over: $splash_state"
xprop -id "$main" WM_CLASS | grep -q '"velmar-orbisk"' || fail "main window has no program class"

sleep 1.5  # past the first ticks of the main window's timers
e2e_screenshot "$out/startup-main.png"
kill -0 "$e2e_app_pid" || fail "the program ended: $(cat "$e2e_tmp/app.log")"
rss=$(awk '/VmRSS/ {print $2}' "/proc/$e2e_app_pid/status")
echo "resident memory after start: ${rss} kB"
echo "startup: passed"
