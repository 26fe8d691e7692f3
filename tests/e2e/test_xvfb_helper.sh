#!/usr/bin/env bash
# The end-to-end scripts' X server helper: it never takes a display another X server holds, be it locked or not,
# and its window manager helper brings openbox up on our own display.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

# A foreign X server on the first display that looks free; started by hand, not by the helper under test.
foreign=""
foreign_pid=""
for n in $(seq 50 99); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    # No lock, and its socket file removed below: only its abstract socket shows that it holds the display.
    Xvfb ":$n" -nolock -noreset -screen 0 640x480x24 -nolisten tcp >"$e2e_tmp/foreign.log" 2>&1 &
    foreign_pid=$!
    for _ in $(seq 50); do
        DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    if kill -0 "$foreign_pid" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        foreign=$n
        break
    fi
    wait "$foreign_pid" 2>/dev/null || true
done
[[ -n "$foreign" ]] || fail "no display for the foreign X server"
trap 'kill "$foreign_pid" 2>/dev/null || true; e2e_cleanup' EXIT
foreign_screen=$(DISPLAY=":$foreign" xdpyinfo | awk '/dimensions:/ {print $2}')
[[ "$foreign_screen" == 640x480 ]] || fail "foreign X server not reached: $foreign_screen"
# A server that resets (after its last client left) makes its socket file anew; this one never resets.
hide_foreign() { rm -f "/tmp/.X11-unix/X$foreign"; }

# Given only the foreign server's display, the helper fails and reports no display of its own.
status=0
hide_foreign
output=$(E2E_DISPLAYS="$foreign" bash -c "source '$here/xvfb.sh'; e2e_start_xvfb; echo \"took \$DISPLAY\"" 2>&1) ||
    status=$?
((status != 0)) || fail "the helper took the display of a foreign X server: $output"
grep -q "is held by another X server" <<<"$output" || fail "the helper did not say the display is taken: $output"
! grep -q "^took" <<<"$output" || fail "the helper went on: $output"

# Given the foreign display and more, it goes past the foreign one to a display of its own, with openbox on it.
status=0
hide_foreign
output=$(E2E_DISPLAYS="$foreign $(seq -s ' ' $((foreign + 1)) 99)" bash -c "
    source '$here/xvfb.sh'
    e2e_start_xvfb
    e2e_start_wm
    echo \"display \$DISPLAY\"
    echo \"screen \$(xdpyinfo | awk '/dimensions:/ {print \$2}')\"
    echo \"lock \$(tr -d ' ' </tmp/.X\${DISPLAY#:}-lock) server \$e2e_xvfb_pid\"
    xprop -id \"\$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '{print \$NF}')\" _NET_WM_NAME
" 2>&1) || status=$?
((status == 0)) || fail "the helper found no display past the foreign one: $output"
display=$(sed -n 's/^display //p' <<<"$output")
[[ -n "$display" && "$display" != ":$foreign" ]] || fail "the helper took $display: $output"
grep -q "^screen 1280x800$" <<<"$output" || fail "not our 1280 x 800 server: $output"
grep -qE "^lock ([0-9]+) server \1$" <<<"$output" || fail "the display's lock is not our server's: $output"
grep -q '"Openbox"' <<<"$output" || fail "no openbox on our display: $output"
# The helper's own servers went with its script.
[[ ! -e "/tmp/.X${display#:}-lock" ]] || fail "the helper left its server on $display running"
echo "xvfb helper: passed"
