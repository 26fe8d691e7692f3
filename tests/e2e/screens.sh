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
    local spec name geometry outputs size w h rest
    for spec in "$@"; do
        IFS=: read -r name geometry outputs <<<"$spec"
        size=${geometry%%+*}
        rest=${geometry#"$size"}
        w=${size%x*}
        h=${size#*x}
        # Physical size at 96 dots per inch.
        xrandr --setmonitor "$name" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))$rest" "$outputs" >/dev/null ||
            fail "xrandr could not set the monitor $spec"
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
