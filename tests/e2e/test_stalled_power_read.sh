#!/usr/bin/env bash
# A battery driver stuck in the kernel never outlives the program that read it: with the battery's capacity read
# stalled (a FUSE tree bound over /sys/class/power_supply in a private mount namespace, whose read waits until this
# script releases it; the reading thread then waits in the kernel where no signal reaches it), SIGTERM takes the strip
# off the screen and lets go of the one-strip guard at once, and a new start shows its strip while the read is still
# stuck. The same holds when the X server goes away under the stalled program.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

python=/usr/bin/python3
if ((EUID != 0)) || [[ ! -e /dev/fuse ]] || ! "$python" -c 'import fuse' 2>/dev/null; then
    echo "skipped: needs root, /dev/fuse and python3-fuse (scripts/setup.sh --tests) to stall a read in the kernel"
    exit 77
fi

release="$e2e_tmp/release"
daemons="$e2e_tmp/daemons"
stop_stall() {
    touch "$release"
    [[ -s "$daemons" ]] && xargs kill <"$daemons" 2>/dev/null || true
}
trap 'stop_stall; e2e_cleanup' EXIT

# Starts the program on a power-supply tree whose capacity read stalls, in a mount namespace of its own.
start_stalled() {
    local tree="$e2e_tmp/tree.$1"
    mkdir -p "$tree"
    rm -f "$release.reads"
    e2e_start_app unshare -m --propagation private sh -c '
        "$1" "$2" "$3" "$4" 2>>"$5" &
        echo $! >>"$6"
        for _ in $(seq 100); do mountpoint -q "$3" && break; sleep 0.05; done
        mount --bind "$3" /sys/class/power_supply || exit 3
        exec "$7"' sh "$python" "$here/helpers/stalling_power_supply.py" "$tree" "$release" "$e2e_tmp/fuse.log" \
        "$daemons" "$binary"
    stalled_pid=$e2e_app_pid
    e2e_wait_window "Velmar Orbisk" 265x800 80 >/dev/null ||
        fail "no strip over the stalling tree: $(cat "$e2e_tmp/app.log" "$e2e_tmp/fuse.log")"
    # The read has begun, and a thread of the program waits for it in the kernel.
    for _ in $(seq 50); do
        read_stuck && break
        sleep 0.1
    done
    read_stuck || fail "no thread of the program waits in the kernel for the read: $(cat "$e2e_tmp/fuse.log")"
}

# A thread of the stalled program waits in the kernel for the file system's answer.
read_stuck() {
    grep -qs request_wait_answer /proc/"$stalled_pid"/task/*/wchan
}

# The guard's socket is gone from the runtime folder.
guard_released() {
    for _ in $(seq 30); do
        [[ -z "$(find "$e2e_tmp/runtime" -type s 2>/dev/null)" ]] && return 0
        sleep 0.1
    done
    return 1
}

# A new start shows its splash within a few seconds, as the first program of this display.
new_start_shows() {
    e2e_start_app "$binary"
    e2e_wait_window "Loading..." 520x323 50 >/dev/null || fail "$1: no splash of a new start: $(cat "$e2e_tmp/app.log")"
    kill -0 "$e2e_app_pid" 2>/dev/null || fail "$1: the new start ended: $(cat "$e2e_tmp/app.log")"
    ! grep -q "already running" "$e2e_tmp/app.log" || fail "$1: the new start found the old one running"
}

e2e_start_xvfb
: >"$daemons"

# SIGTERM while the read is stuck: the strip goes from the screen, the guard is let go, a new start shows.
start_stalled term
strip=$(e2e_window "Velmar Orbisk" 265x800)
kill -TERM "$stalled_pid"
e2e_wait_gone "$strip" || fail "the strip stayed on the screen after SIGTERM"
guard_released || fail "the guard's socket stayed after SIGTERM: $(ls -l "$e2e_tmp/runtime")"
new_start_shows "after SIGTERM"
read_stuck || fail "the read was not stuck any more, so this proves nothing"
e2e_screenshot "$out/stalled-read-new-start.png"
kill "$e2e_app_pid"
e2e_app_pid=""
touch "$release"
for _ in $(seq 50); do
    kill -0 "$stalled_pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$stalled_pid" 2>/dev/null || fail "the program did not end once the read was released"
rm -f "$release"

# The X server goes away while the read is stuck: the guard is let go all the same, and a new start on the next X
# server of the same display shows.
start_stalled xloss
display_number=${e2e_display#:}
kill "$e2e_xvfb_pid"
wait "$e2e_xvfb_pid" 2>/dev/null || true
e2e_xvfb_pid=""
guard_released || fail "the guard's socket stayed after the X server went: $(ls -l "$e2e_tmp/runtime")"
e2e_candidates=("$display_number")
e2e_start_xvfb
new_start_shows "after the X server went"
echo "stalled power read: passed"
