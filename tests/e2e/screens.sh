# Shared by the end-to-end scripts of screens and monitors; source it after xvfb.sh.

# The rectangle of a window on the screen, "x y width height" (its client area, as the window manager placed it).
e2e_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^  Width/ {w = $NF} /^  Height/ {h = $NF} END {print x, y, w, h}'
}

# Defines monitors on our X server, as a second monitor or a laptop's screen would: one argument per monitor,
# name:WxH+X+Y:outputs, a name starting with * for the primary; "screen" as outputs takes the place of Xvfb's one
# output, "none" adds a monitor of its own.
e2e_set_monitors() {
    local monitor name geometry outputs size w h rest
    for monitor in "$@"; do
        IFS=: read -r name geometry outputs <<<"$monitor"
        size=${geometry%%+*}
        rest=${geometry#"$size"}
        w=${size%x*}
        h=${size#*x}
        # Physical size at 96 dots per inch.
        xrandr --setmonitor "$name" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))$rest" "$outputs" >/dev/null ||
            fail "xrandr could not set the monitor $monitor"
    done
}

# The primary monitor's work area, "x y width height": the primary monitor (the only one, or the one xrandr marks
# with *) less what the window manager's work area (_NET_WORKAREA, one for the whole desktop) leaves out.
e2e_primary_work_area() {
    local monitor area
    monitor=$(xrandr --listmonitors | awk 'NR > 1 && ($2 ~ /^\*/ || NR == 2) {m = $3} END {print m}' |
        sed -E 's#([0-9]+)/[0-9]+x([0-9]+)/[0-9]+\+([0-9]+)\+([0-9]+)#\3 \4 \1 \2#')
    area=$(xprop -root _NET_WORKAREA | sed 's/.*= //' | awk -F', ' '{print $1, $2, $3, $4}')
    awk -v m="$monitor" -v a="$area" 'BEGIN {
        split(m, M, " "); split(a, A, " ")
        l = M[1] > A[1] ? M[1] : A[1]; t = M[2] > A[2] ? M[2] : A[2]
        r = M[1] + M[3] < A[1] + A[3] ? M[1] + M[3] : A[1] + A[3]
        b = M[2] + M[4] < A[2] + A[4] ? M[2] + M[4] : A[2] + A[4]
        print l, t, r - l, b - t }'
}

# The centres of the main window's buttons, "name x y" a line, in its logical pixels (the window's own
# coordinates at scale 1): Command1 Exit, Command2 ABOUT, Command3 Shutdown, Command4 Log off, Command5 Restart.
e2e_button_centres() {
    printf '%s\n' "Command1 132 744" "Command2 132 700" "Command3 132 476" "Command4 132 540" "Command5 132 604"
}

# Whether the point $1 $2 lies in the rectangle "x y w h" $3.
e2e_inside() {
    local x y w h
    read -r x y w h <<<"$3"
    (($1 >= x && $1 < x + w && $2 >= y && $2 < y + h))
}

# Waits up to $2 tenths of a second for a viewable window titled exactly $1, framed by a window manager or not;
# prints its id.
e2e_wait_named() {
    local id
    for _ in $(seq "$2"); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Asks the window $1 to close as a window manager's Close does: a WM_DELETE_WINDOW message to its client.
e2e_close_window() {
    /usr/bin/python3 - "$1" <<'PY' || fail "could not send WM_DELETE_WINDOW (python3-xlib is missing?)"
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
protocols = d.intern_atom("WM_PROTOCOLS")
message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
d.sync()
PY
}

# Starts a panel along the bottom of the screen, as a desktop's taskbar: a window of type DOCK, $1 pixels high and the
# screen's width, that reserves its height with _NET_WM_STRUT_PARTIAL. Sets e2e_panel_pid.
e2e_start_bottom_panel() {
    /usr/bin/python3 - "$1" <<'PY' &
import sys, time
from Xlib import X, Xatom, Xutil, display
d = display.Display()
screen = d.screen()
height = int(sys.argv[1])
width, bottom = screen.width_in_pixels, screen.height_in_pixels
panel = screen.root.create_window(0, bottom - height, width, height, 0, screen.root_depth, X.InputOutput,
                                  X.CopyFromParent, background_pixel=screen.black_pixel)
panel.set_wm_name("Panel")
panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition, x=0, y=bottom - height)
atom = d.intern_atom
panel.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32, [atom("_NET_WM_WINDOW_TYPE_DOCK")])
panel.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, [0, 0, 0, height])
panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                      [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
panel.map()
d.sync()
while True:
    time.sleep(60)
PY
    e2e_panel_pid=$!
}

# The runs of button-blue pixels (the buttons' faces) down the column x of a screenshot, "top bottom" a line (bottom
# excluded), each at least 20 pixels long.
e2e_blue_runs() {
    local shot=$1 x=$2
    convert "$shot" -crop "1x$(identify -format %h "$shot")+$x+0" +repage -depth 8 txt:- | awk -F'[:,() ]+' '
        NR > 1 { y = $2; r = $3; g = $4; b = $5
            blue = (b > 110 && b > r + 60 && b > g + 60)
            if (blue && start == "") start = y
            if (!blue && start != "") { if (y - start >= 20) print start, y; start = "" } }
        END { if (start != "" && y + 1 - start >= 20) print start, y + 1 }'
}

# Checks one screen of a table (see test_screens.sh): starts its X server, monitors, openbox and the program; the strip
# must stand at the expected rectangle, against the right edge of the primary monitor's work area, with every button's
# centre on that work area and ABOUT and Exit answering a click; the splash must be on the primary monitor. Leaves a
# screenshot in $out and stops everything again.
e2e_check_screen() {
    local name screen scale x y w h monitors area splash sx sy sw sh main geometry ax ay aw ah button bx by cx cy about
    read -r name screen scale x y w h monitors <<<"$1"
    echo "--- $name"
    e2e_start_xvfb "$screen"
    # shellcheck disable=SC2086
    [[ -z "$monitors" ]] || e2e_set_monitors $monitors
    e2e_start_wm
    area=$(e2e_primary_work_area)

    e2e_start_app env QT_SCALE_FACTOR="$scale" "$binary"
    splash=$(e2e_wait_named "Loading\\.\\.\\." 30) || fail "$name: no splash: $(cat "$e2e_tmp/app.log")"
    read -r sx sy sw sh <<<"$(e2e_geometry "$splash")"
    e2e_inside $((sx + sw / 2)) $((sy + sh / 2)) "$area" || fail "$name: the splash at $sx,$sy is not on the primary ($area)"

    main=$(e2e_wait_named "Velmar Orbisk" 80) || fail "$name: no main window: $(cat "$e2e_tmp/app.log")"
    sleep 0.3
    geometry=$(e2e_geometry "$main")
    echo "primary work area $area; strip $geometry"
    [[ "$geometry" == "$x $y $w $h" ]] || fail "$name: the strip is at $geometry, not $x $y $w $h (work area $area)"
    read -r ax ay aw ah <<<"$area"
    ((x + w == ax + aw - 3 * scale && y == ay)) || fail "$name: the strip is not at the work area's right edge"

    while read -r button bx by; do
        cx=$((x + bx * scale))
        cy=$((y + by * scale))
        e2e_inside "$cx" "$cy" "$area" || fail "$name: $button's centre $cx,$cy is off the work area $area"
    done < <(e2e_button_centres)
    sleep 1
    e2e_screenshot "$out/screens-$name.png"

    # ABOUT and Exit answer a click at their centres.
    xdotool mousemove $((x + 132 * scale)) $((y + 700 * scale)) click 1
    about=$(e2e_wait_named "About Velmar" 30) || fail "$name: ABOUT did not answer a click"
    xdotool key Return
    e2e_wait_gone "$about" || fail "$name: the About window did not close"
    xdotool mousemove $((x + 132 * scale)) $((y + 744 * scale)) click 1
    for _ in $(seq 30); do
        kill -0 "$e2e_app_pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$e2e_app_pid" 2>/dev/null || fail "$name: Exit did not answer a click"
    e2e_stop_display
}
