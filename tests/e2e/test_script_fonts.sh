#!/usr/bin/env bash
# Regional formats in a script no installed font covers (Bengali, Tamil; Hindi beside them, which Qt finds in a
# fallback): nothing on the program's standard error, where Qt alone writes a thousand notes of missing OpenType
# support.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/xvfb.sh"

e2e_start_xvfb
for name in bn_IN.UTF-8 ta_IN.UTF-8 hi_IN.UTF-8; do
    locale -a | grep -qix "$(sed 's/UTF-8/utf8/' <<<"$name")" ||
        fail "the locale $name is missing (scripts/setup.sh --tests generates it)"
    e2e_start_app env LC_ALL="$name" "$binary"
    e2e_wait_window "Velmar Orbisk" 265x800 80 >/dev/null || fail "$name: no main window: $(cat "$e2e_tmp/app.log")"
    sleep 1.5  # past the first ticks: the clock and the figures are drawn in the locale's digits
    e2e_screenshot "$out/script-fonts-$name.png"
    kill "$e2e_app_pid"
    wait "$e2e_app_pid" 2>/dev/null || true
    e2e_app_pid=""
    lines=$(wc -l <"$e2e_tmp/app.log")
    echo "$name: $lines line(s) on standard error"
    ((lines == 0)) || fail "$name: $lines lines on standard error: $(sort "$e2e_tmp/app.log" | uniq -c | sort -rn | head -n 3)"
done
echo "script fonts: passed"
