#!/usr/bin/env bash
# The real program's actions: the window's opacity and the slider, the About window, the power buttons against
# stand-in systemctl and loginctl that only record their arguments, and Exit.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/xvfb.sh"

# Stand-ins: the program's PATH holds nothing else, so no real power command can ever be reached from it.
e2e_power_standins
[[ "$(PATH="$standins" command -v systemctl)" == "$standins/systemctl" ]] || fail "stand-in systemctl not first"
[[ "$(PATH="$standins" command -v loginctl)" == "$standins/loginctl" ]] || fail "stand-in loginctl not first"
: >"$record"

# The main window's controls on the screen: the window's corner is at 1012, 0.
about_button=(1144 700)
shutdown_button=(1144 476)
logoff_button=(1144 540)
exit_button=(1144 744)

click() { xdotool mousemove "$1" "$2" click 1; }

opacity() { xprop -id "$1" _NET_WM_WINDOW_OPACITY | sed -n 's/.*= //p'; }

# Waits up to three seconds for the record to hold $1 lines.
wait_record() {
    for _ in $(seq 30); do
        (($(wc -l <"$record") >= $1)) && return 0
        sleep 0.1
    done
    return 1
}

# Under the leak checker, what the system's D-Bus library keeps until exit is not the program's leak.
printf 'leak:libdbus-1.so\n' >"$e2e_tmp/lsan.supp"
lsan_options="suppressions=$e2e_tmp/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

e2e_start_xvfb
e2e_start_app env PATH="$standins" XDG_SESSION_ID=c42 LSAN_OPTIONS="$lsan_options" "$binary"
main=$(e2e_wait_window "Velmar Orbisk" 265x800 80) || fail "no main window: $(cat "$e2e_tmp/app.log")"

# Opacity 200 of 255 from the first display: 200 * 0x01010101.
[[ "$(opacity "$main")" == "3368601800" ]] || fail "main window opacity: $(xprop -id "$main" _NET_WM_WINDOW_OPACITY)"

# The slider: a drag changes nothing until the thumb is let go.
xdotool mousemove 1196 180 mousedown 1
for x in 1186 1176 1166 1156 1146 1136; do
    xdotool mousemove "$x" 180
    sleep 0.05
done
sleep 0.3
[[ "$(opacity "$main")" == "3368601800" ]] || fail "opacity changed during the drag: $(opacity "$main")"
xdotool mouseup 1
sleep 0.5
dragged=$(opacity "$main")
((dragged < 3368601800 && dragged % 16843009 == 0)) || fail "opacity after the drag: $dragged"
echo "opacity after the drag: $((dragged / 16843009)) of 255"

# ABOUT opens the About window at its place; Close hides it; ABOUT shows the same window again.
click "${about_button[@]}"
about=$(e2e_wait_titled "About Velmar" 30) || fail "no About window"
geometry=$(xwininfo -id "$about")
grep -q "Absolute upper-left X:  385" <<<"$geometry" || fail "About window not at x 385: $geometry"
grep -q "Absolute upper-left Y:  276" <<<"$geometry" || fail "About window not at y 276: $geometry"
grep -q "Width: 457" <<<"$geometry" && grep -q "Height: 276" <<<"$geometry" || fail "About window size: $geometry"
sleep 0.3
e2e_screenshot "$out/actions-about.png"
click 777 528  # Close
e2e_wait_gone "$about" || fail "Close did not hide the About window"
click "${about_button[@]}"
again=$(e2e_wait_titled "About Velmar" 30) || fail "no About window after the second ABOUT"
[[ "$again" == "$about" ]] || fail "the second ABOUT made a new window ($again, was $about)"
(($(xwininfo -root -children | grep -cF '"About Velmar":') == 1)) || fail "more than one About window"

# Shutdown, answered with Enter: the power-off command, once.
click "${shutdown_button[@]}"
box=$(e2e_wait_titled "Shutdown warning! - Velmar" 30) || fail "no Shutdown box"
xdotool key Return
e2e_wait_gone "$box" || fail "Enter did not close the box"
wait_record 1 || fail "nothing started after Yes"
[[ "$(cat "$record")" == "systemctl poweroff -i --no-ask-password" ]] || fail "started: $(cat "$record")"

# Shutdown, answered No (Tab to No, Enter): nothing more is started.
click "${shutdown_button[@]}"
box=$(e2e_wait_titled "Shutdown warning! - Velmar" 30) || fail "no Shutdown box the second time"
xdotool key Tab Return
e2e_wait_gone "$box" || fail "No did not close the box"
sleep 1
(($(wc -l <"$record") == 1)) || fail "No started something: $(cat "$record")"

# Log off, Yes: the login session's end, by its id.
click "${logoff_button[@]}"
box=$(e2e_wait_titled "Log off warning! - Velmar" 30) || fail "no Log off box"
xdotool key Return
wait_record 2 || fail "nothing started after Yes to Log off"
[[ "$(sed -n 2p "$record")" == "loginctl --no-ask-password terminate-session c42" ]] || fail "started: $(cat "$record")"
kill -0 "$e2e_app_pid" || fail "the program ended after a power action: $(cat "$e2e_tmp/app.log")"

# Exit, with the About window shown: the process ends at once with status 0, and every window with it.
xwininfo -id "$about" | grep -q "IsViewable" || fail "About window not shown before Exit"
click "${exit_button[@]}"
for _ in $(seq 30); do
    kill -0 "$e2e_app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$e2e_app_pid" 2>/dev/null && fail "the program still runs after Exit"
status=0
wait "$e2e_app_pid" || status=$?
e2e_app_pid=""
((status == 0)) || fail "Exit ended the program with status $status: $(cat "$e2e_tmp/app.log")"
! xwininfo -root -children | grep -qE '"(Velmar Orbisk|About Velmar|Loading...)":' || fail "a window outlived Exit"
echo "actions: passed"
