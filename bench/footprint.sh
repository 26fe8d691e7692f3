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
# Clock ticks of user and system time (10 ms grain: coarse for a program this quiet) ...
cpu() { awk '{print $14 + $15}' "/proc/$app/stat"; }
user() { awk '{print $14}' "/proc/$app/stat"; }
# ... and the scheduler's own count of nanoseconds on a CPU, all threads.
ns() { cat /proc/"$app"/task/*/schedstat | awk '{s += $1} END {printf "%.0f", s}'; }
switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$app/status"; }

# Time the virtual machine's host took from this machine: where it rises, every CPU figure above it is inflated.
steal() { awk '/^cpu / {print $9}' /proc/stat; }
steal0=$(steal)
ns0=$(ns)
cpu0=$(cpu)
user0=$(user)
sw0=$(switches)
sleep "$seconds"
ns1=$(ns)
steal1=$(steal)
cpu1=$(cpu)
user1=$(user)
sw1=$(switches)

awk -v n0="$ns0" -v n1="$ns1" -v c0="$cpu0" -v c1="$cpu1" -v u0="$user0" -v u1="$user1" -v t="$ticks" -v s="$seconds" -v w0="$sw0" -v w1="$sw1" 'BEGIN {
    ms = (c1 - c0) * 1000 / t
    printf "window: %d s\n", s
    exact = (n1 - n0) / 1e6
    printf "cpu (scheduler): %.1f ms (%.1f ms per 30 s)\n", exact, exact * 30 / s
    printf "cpu (utime + stime, 10 ms grain): %.0f ms (user %.0f ms, system %.0f ms)\n", ms, (u1 - u0) * 1000 / t, ms - (u1 - u0) * 1000 / t
    printf "context switches: %.2f per second\n", (w1 - w0) / s
}'
echo "machine: host steal $(((steal1 - steal0) * 1000 / ticks)) ms over the window (all cores)"
awk '/VmHWM/ {printf "peak resident: %.1f MB\n", $2 / 1024} /VmRSS/ {printf "resident now: %.1f MB\n", $2 / 1024}' \
    "/proc/$app/status"
