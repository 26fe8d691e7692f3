#!/usr/bin/env bash
# Without a display the program and the README's run command say so in one line and fail, instead of crashing.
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
echo "no display: passed"
