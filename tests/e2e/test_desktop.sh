#!/usr/bin/env bash
# The real program on a desktop with a window manager (openbox): the strip is on every workspace with no taskbar or
# pager entry, and the user's window keeps the keyboard when the strip appears, also when it comes back after a close;
# under a dark desktop theme (qt6ct's dark colour scheme) the strip keeps dark text on its light pictures; at a full
# battery the percentage shows whole. The battery is a fixture tree bind-mounted over /sys/class/power_supply in a
# mount namespace of the program's own, which needs root; without it that check is skipped.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/screens.sh"

e2e_needs openbox
[[ -f /usr/share/qt6ct/colors/darker.conf ]] || fail "qt6ct is missing (scripts/setup.sh --tests installs it)"

# Stand-ins: the program's PATH holds nothing else, so no real power command can ever be reached from it.
e2e_power_standins
: >"$record"

# The main window's client area is at 1012, 0; its controls, relative to it (x y width height).
origin_x=1012
figures=("lblDiskLabel 96 48 120 16" "lblDiskSize 96 72 120 16" "lblUsedDiskSpace 96 96 150 16"
    "lblFreeDiskSpace 96 120 150 16" "Label3 64 216 153 73")
percent_box=(96 336 81 41)
slider_at=(1196 188)
shutdown_button=(1144 476)
about_button=(1144 700)

# The active window as the window manager has it (0x0 before it has one), and whether two window ids are the same.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '/window id/ {id = $NF} END {print id ? id : "0x0"}'
}
same_window() { (($1 == $2)); }

# The greatest contrast ratio between a pixel of a screenshot's box and the box's median colour (the picture behind
# the text): relative luminance as the web's contrast guidelines define it.
contrast_in() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- | awk -F'[(),]' '
        function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
        NR > 1 { print 0.2126 * lin($3) + 0.7152 * lin($4) + 0.0722 * lin($5) }' | sort -g | awk '
        { l[n++] = $1 }
        END {
            median = l[int(n / 2)]
            darker = (median + 0.05) / (l[0] + 0.05)
            lighter = (l[n - 1] + 0.05) / (median + 0.05)
            printf "%.2f\n", (darker > lighter ? darker : lighter)
        }'
}

# The columns of a screenshot's box that hold pure-blue ink (the percentage's colour at 75 and above): first and last.
blue_columns() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- | awk -F'[:(),]' '
        NR > 1 && $6 > 160 && $4 < 90 && $5 < 90 { col = $1 + 0
            if (first == "" || col < first) first = col; if (col > last) last = col }
        END { print (first == "" ? "none" : first " " last) }'
}

e2e_start_xvfb
e2e_start_wm

# The user's application, focused before the program starts.
xmessage -geometry +100+100 "The user's work" >/dev/null 2>&1 &
user_pid=$!
trap 'kill "$user_pid" 2>/dev/null || true; e2e_cleanup' EXIT
user=""
for _ in $(seq 50); do
    user=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n 1 || true)
    [[ -n "$user" ]] && same_window "$(active_window)" "$user" && break
    sleep 0.1
done
[[ -n "$user" ]] && same_window "$(active_window)" "$user" || fail "the stand-in application did not get the focus"

# --- The desktop widget, under the desktop's own theme ---
e2e_start_app env PATH="$standins" "$binary"
e2e_wait_window "Loading..." 520x323 30 >/dev/null || fail "no splash window: $(cat "$e2e_tmp/app.log")"
sleep 0.5
same_window "$(active_window)" "$user" || fail "the splash took the focus: $(active_window)"
main=$(e2e_wait_window "Velmar Orbisk" 265x800 80) || fail "no main window: $(cat "$e2e_tmp/app.log")"
sleep 0.5
same_window "$(active_window)" "$user" || fail "the strip took the focus when it appeared: $(active_window)"
xwininfo -id "$main" | grep -q "Absolute upper-left X:  $origin_x" ||
    fail "strip not at x $origin_x: $(xwininfo -id "$main")"

# No taskbar or pager entry; on every desktop (openbox knows no sticky state and drops it; the desktop number that
# means "all" is what it goes by).
states=$(xprop -id "$main" _NET_WM_STATE)
grep -q "_NET_WM_STATE_SKIP_TASKBAR" <<<"$states" || fail "no skip-taskbar state: $states"
grep -q "_NET_WM_STATE_SKIP_PAGER" <<<"$states" || fail "no skip-pager state: $states"
[[ "$(xprop -id "$main" _NET_WM_DESKTOP | sed 's/.*= //')" == "4294967295" ]] ||
    fail "not on all desktops: $(xprop -id "$main" _NET_WM_DESKTOP)"
e2e_screenshot "$out/desktop-openbox.png"
xdotool set_desktop 2
sleep 0.3
xwininfo -id "$main" | grep -q "IsViewable" || fail "the strip is not shown on the third desktop"
xwininfo -id "$user" | grep -q "IsUnMapped" || fail "the desktop did not change"
xdotool set_desktop 0
sleep 0.3

# A click into the strip gives it the keyboard, and the slider holds it: the arrow key steps the opacity at once.
before=$(xprop -id "$main" _NET_WM_WINDOW_OPACITY | sed 's/.*= //')
xdotool mousemove "${slider_at[@]}" click 1
sleep 0.5
same_window "$(active_window)" "$main" || fail "a click into the strip did not activate it: $(active_window)"
clicked=$(xprop -id "$main" _NET_WM_WINDOW_OPACITY | sed 's/.*= //')
xdotool key Right
sleep 0.5
stepped=$(xprop -id "$main" _NET_WM_WINDOW_OPACITY | sed 's/.*= //')
((stepped == clicked + 16843009)) || fail "the arrow key did not step the opacity: $before, $clicked, $stepped"

# The About window is an ordinary window, with its taskbar entry.
xdotool mousemove "${about_button[@]}" click 1
about=""
for _ in $(seq 30); do
    about=$(xdotool search --name '^About Velmar$' 2>/dev/null | head -n 1 || true)
    [[ -n "$about" ]] && xwininfo -id "$about" | grep -q IsViewable && break
    sleep 0.1
done
[[ -n "$about" ]] || fail "no About window"
! xprop -id "$about" _NET_WM_STATE | grep -q "SKIP_TASKBAR" || fail "the About window has no taskbar entry"
xdotool key Return  # its Close button has the focus
sleep 0.5
xwininfo -id "$about" | grep -q IsViewable && fail "the About window did not close"
xdotool mousemove "${slider_at[@]}" click 1
sleep 0.3

# Tab takes the keyboard from the slider to Exit: a light frame shows on its dark blue face.
xdotool key Tab
sleep 0.3
e2e_screenshot "$out/desktop-focus-frame.png"
light=$(convert "$out/desktop-focus-frame.png" -crop 259x1+$((origin_x + 3))+731 +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 > 200 && $5 > 200 {n++} END {print n + 0}')
((light > 60)) || fail "no light focus frame along the top of the focused Exit button ($light light pixels)"

# The window manager offers no close for the strip (Alt+F4 leaves it); closed all the same, by the message a window
# manager's Close sends, it comes back at the splash's next tick, without the focus.
xdotool key alt+F4
sleep 0.5
xwininfo -id "$main" | grep -q "IsViewable" || fail "the window manager closed or hid the strip"
e2e_close_window "$main"
for _ in $(seq 30); do
    xwininfo -id "$main" >/dev/null 2>&1 || break
    sleep 0.1
done
same_window "$(active_window)" "$user" || fail "the focus did not go back to the user's window: $(active_window)"
again=$(e2e_wait_window "Velmar Orbisk" 265x800 60) || fail "the strip did not come back after a close"
[[ "$again" != "$main" ]] || fail "the strip was not closed"
sleep 0.5
same_window "$(active_window)" "$user" || fail "the strip took the focus when it came back: $(active_window)"
grep -q "_NET_WM_STATE_SKIP_TASKBAR" <<<"$(xprop -id "$again" _NET_WM_STATE)" || fail "came back with a taskbar entry"

pkill -TERM -P "$e2e_app_pid" 2>/dev/null || true
kill "$e2e_app_pid" 2>/dev/null || true
wait "$e2e_app_pid" 2>/dev/null || true
e2e_app_pid=""

# --- A dark desktop theme and a full battery ---
config="$e2e_tmp/config"
mkdir -p "$config/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$config/qt6ct/qt6ct.conf"
theme=(env QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$config")
fixture="$here/../fixtures/power/full-on-mains"
battery=yes
if ! unshare -m --propagation private sh -c \
    "mount --bind '$fixture' /sys/class/power_supply && grep -qx 100 /sys/class/power_supply/BAT0/capacity" \
    2>/dev/null; then
    battery=no
    echo "skipped: the full battery, which needs root to bind-mount a fixture over /sys/class/power_supply"
fi
if [[ $battery == yes ]]; then
    e2e_start_app "${theme[@]}" unshare -m --propagation private sh -c \
        'mount --bind "$1" /sys/class/power_supply && exec env PATH="$2" "$3"' sh "$fixture" "$standins" "$binary"
else
    e2e_start_app "${theme[@]}" env PATH="$standins" "$binary"
fi
e2e_wait_window "Velmar Orbisk" 265x800 80 >/dev/null ||
    fail "no main window under the dark theme: $(cat "$e2e_tmp/app.log")"
sleep 1.5  # past the first ticks: the clock and the power display are filled in
shot="$out/desktop-dark-theme.png"
e2e_screenshot "$shot"

for figure in "${figures[@]}"; do
    read -r name x y w h <<<"$figure"
    ratio=$(contrast_in "$shot" $((origin_x + x)) "$y" "$w" "$h")
    echo "contrast of $name on its picture: $ratio"
    awk -v r="$ratio" 'BEGIN {exit !(r >= 4.5)}' || fail "$name has a contrast of $ratio to the picture behind it"
done

if [[ $battery == yes ]]; then
    read -r x y w h <<<"${percent_box[*]}"
    columns=$(blue_columns "$shot" $((origin_x + x)) "$y" "$w" "$h")
    echo "the percentage's ink, columns of its box: $columns"
    [[ "$columns" != none ]] || fail "no percentage shown at a full battery"
    read -r first last <<<"$columns"
    ((first >= 2 && last <= w - 1)) || fail "\"100% \" runs out of its box: ink in columns $first to $last of $w"
fi

# The desktop's theme was in force: the program's message box follows it, dark, while the strip stays light.
xdotool mousemove "${shutdown_button[@]}" click 1
for _ in $(seq 30); do
    box=$(xdotool search --name '^Shutdown warning! - Velmar$' 2>/dev/null | head -n 1 || true)
    [[ -n "$box" ]] && xwininfo -id "$box" | grep -q IsViewable && break
    sleep 0.1
done
[[ -n "$box" ]] || fail "no Shutdown box"
sleep 0.3
e2e_screenshot "$out/desktop-dark-theme-box.png"
read -r bx by <<<"$(xwininfo -id "$box" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')"
box_colour=$(convert "$out/desktop-dark-theme-box.png" -crop 1x1+$((bx + 4))+$((by + 4)) +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 {print int(($3 + $4 + $5) / 3)}')
((box_colour < 100)) || fail "the message box is not dark (grey level $box_colour): the dark theme was not in force"
xdotool key Escape
sleep 1
[[ ! -s "$record" ]] || fail "something was started: $(cat "$record")"
kill "$user_pid" 2>/dev/null || true
echo "desktop: passed"
