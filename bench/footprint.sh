#!/usr/bin/env bash
# Footprint of the running program: starts it under its own Xvfb, waits past the splash, then measures over a window
# (60 s unless given): CPU time (utime + stime), peak and current resident memory, context switches per second.
# Usage: bench/footprint.sh [path-to-velmar-orbisk] [seconds]
set -euo pipefail
binary=${1:-build/dev/velmar-orbisk}
seconds=${2:-60}
display=":27"

tmp=$(mktemp -d)
cleanup() {
    [[ -n "${app:-}" ]] && kill "$app" 2>/dev/null || true
    [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
DISPLAY=$display HOME=$tmp XDG_RUNTIME_DIR=$tmp/runtime "$binary" >"$tmp/app.log" 2>&1 &
app=$!
sleep 6  # past the four-second splash and the main window's first ticks

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$app/stat"; }
switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$app/status"; }

cpu0=$(cpu)
sw0=$(switches)
sleep "$seconds"
cpu1=$(cpu)
sw1=$(switches)

awk -v c0="$cpu0" -v c1="$cpu1" -v t="$ticks" -v s="$seconds" -v w0="$sw0" -v w1="$sw1" 'BEGIN {
    ms = (c1 - c0) * 1000 / t
    printf "window: %d s\n", s
    printf "cpu: %.0f ms (%.1f ms per 30 s)\n", ms, ms * 30 / s
    printf "context switches: %.2f per second\n", (w1 - w0) / s
}'
awk '/VmHWM/ {printf "peak resident: %.1f MB\n", $2 / 1024} /VmRSS/ {printf "resident now: %.1f MB\n", $2 / 1024}' \
    "/proc/$app/status"
