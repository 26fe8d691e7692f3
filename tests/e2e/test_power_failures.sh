#!/usr/bin/env bash
# The real program when its power commands fail or hang, against stand-ins first on its PATH: a refused shutdown is
# shown in a box titled like the action's and the strip runs on; a log-off that hangs shows nothing and blocks
# nothing; a Log off with no login session to end says so and the strip runs on.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
# The first display of 55 to 58 that no other X server holds.
display=55
for candidate in 55 56 57 58; do
    if [[ ! -e /tmp/.X11-unix/X$candidate && ! -e /tmp/.X$candidate-lock ]]; then
        display=$candidate
        break
    fi
done
source "$(dirname "$0")/xvfb.sh" "$display"

# Stand-ins: the program's PATH holds nothing else, so no real power command can ever be reached from it. systemctl
# is refused as polkit refuses a remote session; loginctl hangs (and is ended by this script).
standins="$e2e_tmp/standins"
hung="$e2e_tmp/hung.pid"
mkdir -p "$standins"
cat >"$standins/systemctl" <<'EOF'
#!/bin/sh
echo "Failed to $1 system via logind: Access denied" >&2
echo "(a second line that is not shown)" >&2
exit 1
EOF
cat >"$standins/loginctl" <<EOF
#!/bin/sh
echo \$\$ >"$hung"
exec /bin/sleep 600
EOF
chmod +x "$standins/systemctl" "$standins/loginctl"
stop_hung() {
    [[ -s "$hung" ]] && kill "$(cat "$hung")" 2>/dev/null || true
}
trap 'stop_hung; e2e_cleanup' EXIT

# The main window's controls on the screen: the window's corner is at 1012, 0.
about_button=(1144 700)
about_close=(777 528)
shutdown_button=(1144 476)
logoff_button=(1144 540)
click() { xdotool mousemove "$1" "$2" click 1; }

# The strip runs on: the process is there, and ABOUT opens the About window and Close hides it again.
strip_runs() {
    kill -0 "$e2e_app_pid" 2>/dev/null || fail "the program ended ($1): $(cat "$e2e_tmp/app.log")"
    click "${about_button[@]}"
    local about
    about=$(e2e_wait_titled "About Velmar" 30) || fail "ABOUT opened nothing ($1)"
    click "${about_close[@]}"
    e2e_wait_gone "$about" || fail "Close did not hide the About window ($1)"
}

printf 'leak:libdbus-1.so\n' >"$e2e_tmp/lsan.supp"
lsan_options="suppressions=$e2e_tmp/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

e2e_start_xvfb
e2e_start_app env PATH="$standins" XDG_SESSION_ID=c42 LSAN_OPTIONS="$lsan_options" "$binary"
e2e_wait_window "Velmar Orbisk" 265x800 80 >/dev/null || fail "no main window: $(cat "$e2e_tmp/app.log")"

# Shutdown, Yes: the command is refused; within a tick or two a box with the action's title reports it.
click "${shutdown_button[@]}"
box=$(e2e_wait_titled "Shutdown warning! - Velmar" 30) || fail "no Shutdown box"
xdotool key Return
e2e_wait_gone "$box" || fail "Enter did not close the box"
report=$(e2e_wait_titled "Shutdown warning! - Velmar" 60) || fail "no report of the refused command"
[[ "$report" != "$box" ]] || fail "the question's box came back instead of a report"
sleep 0.3
e2e_screenshot "$out/power-failure-report.png"
grep -q "Access denied" "$e2e_tmp/app.log" || fail "the command's error output is not passed on: $(cat "$e2e_tmp/app.log")"
xdotool key Return
e2e_wait_gone "$report" || fail "Enter did not close the report"
sleep 2.5
[[ -z "$(e2e_wait_titled "Shutdown warning! - Velmar" 1)" ]] || fail "the failure was reported twice"
strip_runs "after the report"

# Log off, Yes: the command hangs. No box reports it, and nothing waits for it.
click "${logoff_button[@]}"
box=$(e2e_wait_titled "Log off warning! - Velmar" 30) || fail "no Log off box"
xdotool key Return
e2e_wait_gone "$box" || fail "Enter did not close the box"
for _ in $(seq 30); do
    [[ -s "$hung" ]] && break
    sleep 0.1
done
[[ -s "$hung" ]] || fail "the stand-in loginctl did not start"
strip_runs "while the log-off command hangs"
sleep 2
! e2e_wait_titled "Log off warning! - Velmar" 1 >/dev/null || fail "a box about the hanging command"
kill -0 "$(cat "$hung")" || fail "the hanging command was ended by the program"
stop_hung

# Without XDG_SESSION_ID, in no session's cgroup and with no graphical session recorded for the user, Log off has
# nothing to end: a box says so and the strip runs on. (On a machine where this script itself runs in a login
# session, the program rightly finds it: that part is left out there.)
kill "$e2e_app_pid"
wait "$e2e_app_pid" 2>/dev/null || true
e2e_app_pid=""
if grep -q '/session-[^/]*\.scope' /proc/self/cgroup || grep -qs '^DISPLAY=' "/run/systemd/users/$(id -u)"; then
    echo "this script runs in a login session: Log off without a session is not tried here"
else
    : >"$hung"
    e2e_start_app env -u XDG_SESSION_ID PATH="$standins" LSAN_OPTIONS="$lsan_options" "$binary"
    e2e_wait_window "Velmar Orbisk" 265x800 80 >/dev/null || fail "no main window: $(cat "$e2e_tmp/app.log")"
    click "${logoff_button[@]}"
    box=$(e2e_wait_titled "Log off warning! - Velmar" 30) || fail "no box for Log off without a session"
    sleep 0.3
    e2e_screenshot "$out/power-no-session.png"
    xdotool key Return
    e2e_wait_gone "$box" || fail "Enter did not close the box"
    sleep 0.5
    [[ ! -s "$hung" ]] || fail "loginctl was started without a session to end"
    ! e2e_wait_titled "Log off warning! - Velmar" 5 >/dev/null || fail "a second box after the first"
    strip_runs "after Log off without a session"
fi
echo "power failures: passed"
