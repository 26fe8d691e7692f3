#!/usr/bin/env bash
# The Windows program end to end under Wine, on an X server of its own: the centred splash, the main window at its
# place with its opacity set through the layered-window calls, the drive panel with drive C:'s figures, the power
# display with what the system reports, Shutdown's confirmation (No starts nothing, Yes starts the power-off command
# once), the About window, and Exit with status 0; all on a 1280 x 800 screen, then the splash and the main window's
# place once more in a second start on a 1920 x 1080 screen.
#
#   test_program_wine.sh <velmar-orbisk.exe> <stand-in shutdown.exe> <desktop_probe.exe> <wine prefix> <output folder>
#
# The program runs from a folder of its own with the stand-in shutdown.exe beside it, where CreateProcessA looks
# first, so the system's command is never reached. The X server gives the windows' titles, places and properties;
# desktop_probe.exe gives what Windows programs see (window rectangles with their frames, the power status); the
# texts inside the main window are read off a screenshot with OCR (tesseract), since Wine's UI Automation cannot
# hand the labels of Qt's windows to another program. Screenshots are left in the output folder. The prefix's Wine
# session is ended before and after: the program's windows need a session started with the display.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
runner="$here/../../../cmake/wine-run.sh"
program=$(realpath "$1")
standin=$(realpath "$2")
probe=$(realpath "$3")
export WINEPREFIX=$(realpath -m "$4")
out=$(realpath -m "$5")
mkdir -p "$out"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all
# Wine's regional settings follow the C locale: English (United States), "," groups and "." decimals.
export LC_ALL=C
unset LANG LANGUAGE

tmp=$(mktemp -d)
xvfb_pid=""
xvfb_display=""
app_pid=""
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    if [[ -n "$app_pid" ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    stop_display
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s "$tmp/app.log" ]] && { echo "--- the program's output:" >&2; tail -n 20 "$tmp/app.log" >&2; }
    if [[ -n "$xvfb_pid" ]]; then
        import -window root "$out/wine-failure.png" 2>/dev/null &&
            echo "screen at the failure: $out/wine-failure.png" >&2
    fi
    exit 1
}

# An X server of the size $1 (WxH) on the first display of :70 to :79 that nobody holds; Xvfb itself refuses one
# that is taken. One that starts but does not answer within 10 s is ended and the next display tried.
start_display() {
    local n deadline
    for n in $(seq 70 79); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
        xvfb_pid=$! xvfb_display=$n
        deadline=$((SECONDS + 10))
        while ((SECONDS < deadline)) && kill -0 "$xvfb_pid" 2>/dev/null; do
            if DISPLAY=":$n" timeout 2 xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$n" VELMAR_WINE_DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        stop_display
    done
    fail "no free display from :70 to :79"
}
# Ends our X server: asked first, killed when it has not ended within 2 s (a stopped one never does); the lock and
# socket of one that was killed are taken away when they are its own.
stop_display() {
    [[ -n "$xvfb_pid" ]] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    for _ in $(seq 20); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -KILL "$xvfb_pid" 2>/dev/null; then
        [[ "$(tr -d ' \n' <"/tmp/.X$xvfb_display-lock" 2>/dev/null)" == "$xvfb_pid" ]] &&
            rm -f "/tmp/.X$xvfb_display-lock" "/tmp/.X11-unix/X$xvfb_display"
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
start_display 1280x800

# The prefix's Wine session ended: one started without a display, or with another, would keep the windows off the X
# server of the moment.
end_session() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}

app="$tmp/app"
mkdir -p "$app"
cp "$program" "$app/velmar-orbisk.exe"
cp "$standin" "$app/shutdown.exe"
record="$app/shutdown-record.txt"

probe() { bash "$runner" "$WINEPREFIX" "$probe" "$@" | tr -d '\r'; }
click() { xdotool mousemove "$1" "$2" click 1; }

# The id of the viewable top-level window titled $1, waiting up to $2 tenths of a second.
wait_window() {
    local id
    for _ in $(seq "$2"); do
        for id in $(xwininfo -root -children 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}'); do
            xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable" && { echo "$id"; return 0; }
        done
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended before a window titled \"$1\" showed"
        sleep 0.1
    done
    return 1
}
wait_gone() {
    for _ in $(seq 50); do
        xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable" || return 0
        sleep 0.1
    done
    return 1
}
# "x y width height" of the X window $1.
x_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# The text in the rectangle $2 (WxH+X+Y) of the picture $1, by OCR: enlarged and made black on white first (light
# text on a dark face is turned over with a third argument, -negate).
ocr() {
    convert "$1" -crop "$2" +repage -colorspace gray ${3:-} -resize 400% -threshold 55% -bordercolor white \
        -border 20 "$tmp/ocr.png"
    tesseract "$tmp/ocr.png" - --psm 7 2>/dev/null | tr -d '\f' | sed '/^$/d'
}
# A text as read compared without spaces or case; OCR reads a zero as the letter O.
same_text() { [[ "$(tr -d ' ' <<<"${1,,}" | tr o 0)" == "$(tr -d ' ' <<<"${2,,}" | tr o 0)" ]]; }
# The number in a figure read by OCR ("181,827.87 MB" -> 181827.87). OCR may read a "," as "." and back, so the
# last separator is the decimal one when one or two digits (or none) follow it, and every other one groups.
figure_value() {
    local digits
    digits=$(sed 's/[[:space:]]*[GM]B$//; s/[Oo]/0/g' <<<"$1")
    [[ "$digits" =~ ^[0-9][0-9.,]*$ ]] || { echo "not-a-number"; return; }
    if [[ "$digits" =~ ^(.*)[.,]([0-9]{0,2})$ ]]; then
        echo "$(tr -d '.,' <<<"${BASH_REMATCH[1]}").${BASH_REMATCH[2]:-0}"
    else
        tr -d '.,' <<<"$digits"
    fi
}
# Whether $1 is within $3 of $2.
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN {exit !(a - b <= d && b - a <= d)}'; }

# The program started in a Wine session of its own; the size of the screen it starts on.
start_program() {
    end_session
    read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')
    run_started=$SECONDS
    bash "$runner" "$WINEPREFIX" "$app/velmar-orbisk.exe" >"$tmp/app.log" 2>&1 &
    app_pid=$!
}

# The splash first, with its title, its corner where a 520 x 323 window is centred on the screen; its picture in $1.
check_splash() {
    local left top client_left client_top client_right client_bottom painted=0
    splash=$(wait_window "Loading..." 600) || fail "no splash window"
    splash_seen=$(date +%s.%N)
    echo "splash after $((SECONDS - run_started)) s (the Wine session starts first)"
    read -r left top _ _ client_left client_top client_right client_bottom _ _ < <(probe window "Loading...")
    # The picture once it is painted (the window shows black before).
    for _ in $(seq 30); do
        import -window root "$1"
        painted=$(convert "$1" -crop "520x323+$client_left+$client_top" -format '%[fx:mean > 0.1]' info:)
        ((painted)) && break
        sleep 0.1
    done
    ((painted)) || fail "the splash stays black"
    ((client_right - client_left == 520 && client_bottom - client_top == 323)) ||
        fail "splash client area $((client_right - client_left))x$((client_bottom - client_top)), not 520x323"
    # Qt asks for the frame's corner where the window is centred; under Wine it comes a few pixels to the left.
    local centred_left=$(((screen_width - 520) / 2)) centred_top=$(((screen_height - 323) / 2))
    near "$left" "$centred_left" 4 && near "$top" "$centred_top" 4 ||
        fail "splash frame at $left,$top, not centred at $centred_left,$centred_top on $screen_width x $screen_height"
    [[ "$(x_geometry "$splash")" == "$client_left $client_top 520 323" ]] ||
        fail "the splash's X window $(x_geometry "$splash") is not its client area at $client_left,$client_top"
}

# Four seconds later the main window, frameless, 265 x 800, at the top of the screen 3 px from its right edge (with
# no window manager Wine's work area is the whole screen): the X window and the rectangles Windows programs see.
check_main() {
    main=$(wait_window "Velmar Orbisk" 100) || fail "no main window within 10 s of the splash"
    local elapsed
    elapsed=$(awk -v a="$splash_seen" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}')
    echo "main window ${elapsed} s after the splash"
    awk -v e="$elapsed" 'BEGIN {exit !(e > 3.0)}' || fail "main window came ${elapsed} s after the splash"
    strip_left=$((screen_width - 3 - 265))
    [[ "$(x_geometry "$main")" == "$strip_left 0 265 800" ]] ||
        fail "main window at $(x_geometry "$main"), not 265x800 at $strip_left,0 on $screen_width x $screen_height"
    wait_gone "$splash" || fail "splash still shown after the hand-over"
    read -r -a place < <(probe window "Velmar Orbisk")
    local right=$((strip_left + 265))
    [[ "${place[*]:0:8}" == "$strip_left 0 $right 800 $strip_left 0 $right 800" ]] ||
        fail "main window's rectangles: ${place[*]}"
}

# Exit (Command1) ends the program with status 0 and every window with it.
exit_program() {
    click $((strip_left + 132)) 744
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program still runs 10 s after Exit"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    ((status == 0)) || fail "Exit ended the program with status $status: $(cat "$tmp/app.log")"
    ! xwininfo -root -children | grep -qE '"(Velmar Orbisk|About Velmar|Loading...)":' || fail "a window outlived Exit"
}

started=$SECONDS
start_program
check_splash "$out/wine-splash.png"
check_main

# A layered window with the alpha 200 of 255, as Windows programs see it and as Wine hands it on to the X server:
# 200 * 0x01010101.
((place[8] & 0x80000)) && [[ "${place[9]}" == 200 ]] || fail "main window not layered with alpha 200: ${place[*]:8}"
for _ in $(seq 50); do
    opacity=$(xprop -id "$main" _NET_WM_WINDOW_OPACITY | sed -n 's/.*= //p')
    [[ -n "$opacity" ]] && break
    sleep 0.1
done
[[ "$opacity" == "3368601800" ]] || fail "main window opacity: '$opacity'"

# The drive panel and the power display, past the first ticks; drive C: measured from outside right after.
sleep 2
import -window root -crop 265x800+$strip_left+0 +repage "$out/wine-main.png"
read -r fragment blocks available < <(stat -L -f -c '%S %b %a' "$WINEPREFIX/dosdevices/c:/")
read -r ac_line battery_flag percent < <(probe power)
shown_label=$(ocr "$out/wine-main.png" 169x18+96+47)
shown_size=$(ocr "$out/wine-main.png" 169x18+96+71)
shown_used=$(ocr "$out/wine-main.png" 169x18+96+95)
shown_free=$(ocr "$out/wine-main.png" 169x18+96+119)
shown_charge=$(ocr "$out/wine-main.png" 81x41+96+336)
shown_line=$(ocr "$out/wine-main.png" 201x17+32+408)
echo "drive panel: label '$shown_label', size '$shown_size', used '$shown_used', free '$shown_free'"
echo "power display: '$shown_charge', '$shown_line'; Wine reports AC line $ac_line, battery flag $battery_flag," \
    "charge $percent"

# Wine names drive C: by the label file in its folder, if any.
label=$(cat "$WINEPREFIX/drive_c/.windows-label" 2>/dev/null || true)
same_text "$shown_label" "${label:-(No Label)}" || fail "disk label '$shown_label', expected '${label:-(No Label)}'"
[[ "$shown_size" == *GB && "$shown_used" == *MB && "$shown_free" == *MB ]] ||
    fail "units: '$shown_size', '$shown_used', '$shown_free'"
# Wine counts whole clusters of the folder's file system; the free space changes as other programs write.
in_units() { awk -v bytes="$1" -v unit="$2" 'BEGIN {print bytes / unit}'; }
near "$(figure_value "$shown_size")" "$(in_units $((fragment * blocks)) 1073741824)" 0.006 ||
    fail "disk size '$shown_size', drive C: has $((fragment * blocks)) bytes"
near "$(figure_value "$shown_free")" "$(in_units $((fragment * available)) 1048576)" 256 ||
    fail "free space '$shown_free', drive C: has $((fragment * available / 1048576)) MB free"
near "$(figure_value "$shown_used")" "$(in_units $((fragment * (blocks - available))) 1048576)" 256 ||
    fail "used space '$shown_used', drive C: has $((fragment * (blocks - available) / 1048576)) MB used"

# The power line and the charge as the program words the system's report.
case "$ac_line:$battery_flag" in
1:*) line="Unit is on AC Power" ;;
255:*) line="AC Status Unknown" ;;
0:1) line="Battery OK" ;;
0:2) line="Battery Low" ;;
0:4) line="Battery Critical" ;;
0:8) line="Battery Charging" ;;
0:128 | 0:255) line="No Battery Status" ;;
*) fail "Wine reports AC line $ac_line and battery flag $battery_flag, which this test does not know" ;;
esac
if ((percent == 255)); then charge=0; elif ((percent > 100)); then charge=100; else charge=$percent; fi
same_text "$shown_line" "$line" || fail "power line '$shown_line', expected '$line'"
same_text "$shown_charge" "$charge%" || fail "charge '$shown_charge', expected '$charge%'"

# The buttons' captions: light on the dark face the windows' palette gives them, whatever the system's style.
for button in "Shutdown 150x25+45+464" "Log off 150x25+45+528" "Restart 150x25+45+592" "ABOUT 200x25+32+688" \
    "Exit 200x25+32+732"; do
    caption=${button% *}
    shown=$(ocr "$out/wine-main.png" "${button##* }" -negate)
    same_text "$shown" "$caption" || fail "the $caption button shows '$shown'"
done

# Shutdown (Command3) asks first. Keys go to the window under the pointer (no window manager gives the focus).
shutdown_button=($((strip_left + 132)) 476)
answer() {
    click "${shutdown_button[@]}"
    box=$(wait_window "Shutdown warning! - Velmar" 50) || fail "no Shutdown box"
    read -r x y width height < <(x_geometry "$box")
    xdotool mousemove $((x + width / 2)) $((y + height / 2))
    sleep 0.2
    xdotool key "$@"
    wait_gone "$box" || fail "keys $* did not close the Shutdown box"
}
# No (Tab to it, then Enter) closes the box and starts nothing.
answer Tab Return
sleep 2
[[ ! -e "$record" ]] || fail "No started something: $(cat "$record")"

# Yes (the default: Enter) starts the power-off command: the stand-in beside the program records it.
answer Return
for _ in $(seq 100); do
    [[ -e "$record" ]] && break
    sleep 0.1
done
[[ -e "$record" ]] || fail "nothing started after Yes"
sleep 2  # a second start, if any, would add its record by now
mapfile -t started_lines < <(tr -d '\r' <"$record")
((${#started_lines[@]} == 3)) || fail "not exactly one start: $(cat "$record")"
[[ "${started_lines[0]}" == "shutdown -s -f -t 0" ]] || fail "started: ${started_lines[0]}"
[[ "${started_lines[1]}" == "1 2" ]] || fail "show-window request ${started_lines[1]}, not minimised with focus"
expected_path="Z:$(tr / '\\' <<<"$app/shutdown.exe")"
[[ "${started_lines[2],,}" == "${expected_path,,}" ]] || fail "the started program was ${started_lines[2]}"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after Shutdown"

# ABOUT (Command2) shows the About window.
click $((strip_left + 132)) 700
about=$(wait_window "About Velmar" 50) || fail "no About window"
[[ "$(x_geometry "$about")" == "385 276 457 276" ]] || fail "About window at $(x_geometry "$about")"
sleep 0.5
import -window root "$out/wine-about.png"

# Exit, with the About window shown.
exit_program
echo "on $screen_width x $screen_height: passed ($((SECONDS - started)) s)"

# The splash and the strip on a larger screen: a second start on an X server of that size.
end_session
stop_display
start_display 1920x1080
second=$SECONDS
start_program
check_splash "$out/wine-splash-wide.png"
check_main
exit_program
echo "on $screen_width x $screen_height: passed ($((SECONDS - second)) s)"
echo "windows program under Wine: passed ($((SECONDS - started)) s)"
