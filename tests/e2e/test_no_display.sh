#!/usr/bin/env bash
# Without a display, or with one that cannot be opened (nothing there, a malformed name), the program and the README's
# run command say so in one line and fail with status 2, instead of aborting inside Qt with a core.
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"  # its helpers; an X server only for the last part

for command in "$binary" "bash $here/../../scripts/run.sh"; do
    status=0
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $command 2>&1) || status=$?
    [[ $status -eq 2 ]] || fail "$command exited with $status, not 2: $output"
    [[ $(wc -l <<<"$output") -eq 1 ]] || fail "$command said more than one line: $output"
    grep -q "no display" <<<"$output" || fail "$command did not say there is no display: $output"
done
# A display number no X server of this machine listens on.
free=179
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do
    free=$((free + 1))
done
zeros=$(printf '0%.0s' $(seq 40))
long_host=$(printf 'h%.0s' $(seq 4000))
for display in ":$free" ":$free.$zeros" "$long_host:$free"; do
    status=0
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" XDG_RUNTIME_DIR="$e2e_tmp" \
        "$binary" 2>&1) || status=$?
    shown=${display:0:60}
    [[ $status -eq 2 ]] || fail "DISPLAY=$shown: exited with $status, not 2 (134: aborted): ${output:0:300}"
    [[ $(wc -l <<<"$output") -eq 1 ]] || fail "DISPLAY=$shown: more than one line: ${output:0:300}"
    ((${#output} < 200)) || fail "DISPLAY=$shown: a line of ${#output} characters"
    grep -q "^velmar-orbisk: cannot open display ${display:0:40}" <<<"$output" ||
        fail "DISPLAY=$shown: said: $output"
done

# A display that opens is tried with a connection held until Qt has its own: on a bare X server that resets when its
# last client leaves, a program that is its first client must not meet Qt's connection with the server between
# resets. Whether it would is a matter of timing: three starts, each once the server has finished its reset. (A start
# whose own try finds the server resetting, because some other client came and went, is started again.)
e2e_xvfb_reset=""
e2e_start_xvfb
generation=2 # its start, and the reset after the check that it answers
rounds=0
for attempt in $(seq 10); do
    for _ in $(seq 100); do
        ((e2e_xvfb_generation >= generation)) && break
        sleep 0.1
    done
    ((e2e_xvfb_generation >= generation)) || fail "the X server did not finish its reset"
    e2e_start_app env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary"
    if ! e2e_wait_window "Loading..." 520x323 50 >/dev/null; then
        grep -q "^velmar-orbisk: cannot open display" "$e2e_tmp/app.log" ||
            fail "no splash as a bare X server's first client: $(cat "$e2e_tmp/app.log")"
        sleep 1
        continue
    fi
    generation=$((e2e_xvfb_generation + 1)) # the program's end resets the server
    kill "$e2e_app_pid"
    wait "$e2e_app_pid" 2>/dev/null || true
    e2e_app_pid=""
    rounds=$((rounds + 1))
    ((rounds == 3)) && break
done
((rounds == 3)) || fail "the X server kept resetting under other clients"
echo "no display: passed"
