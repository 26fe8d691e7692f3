#!/usr/bin/env bash
# Without a display, or with one that cannot be opened (nothing there, a malformed name), the program and the README's
# run command say so in one line and fail with status 2, instead of aborting inside Qt with a core.
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"  # its helpers; no X server is started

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
echo "no display: passed"
