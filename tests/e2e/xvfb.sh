# Shared by the end-to-end scripts: an X server of their own on a free display, a window manager on it when asked,
# and helpers to look at the program's windows. Source it: `source xvfb.sh`. The displays to try are those in
# E2E_DISPLAYS (numbers separated by blanks), by default 50 to 99.

read -r -a e2e_candidates <<<"${E2E_DISPLAYS:-$(seq -s ' ' 50 99)}"
e2e_display=""
e2e_tmp=$(mktemp -d)
e2e_xvfb_pid=""
e2e_wm_pid=""
e2e_app_pid=""
e2e_xvfb_ready=0
e2e_xvfb_reset=-noreset  # empty: the server resets whenever its last client leaves, as a bare X server does
e2e_xvfb_generation=0    # how often the server said it accepts connections: at its start and after each reset

e2e_cleanup() {
    if [[ -n "$e2e_app_pid" ]]; then
        pkill -TERM -P "$e2e_app_pid" 2>/dev/null || true  # the program, where it runs under a tracer or env
        kill "$e2e_app_pid" 2>/dev/null || true
    fi
    [[ -n "$e2e_wm_pid" ]] && kill "$e2e_wm_pid" 2>/dev/null || true
    [[ -n "$e2e_xvfb_pid" ]] && kill "$e2e_xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$e2e_tmp"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Fails unless every command named is on the PATH, naming the package that brings it (scripts/setup.sh --tests
# installs them all). "python3-xlib" stands for Python's Xlib module.
e2e_needs() {
    local need package
    for need in "$@"; do
        case $need in
        xrandr) package=x11-xserver-utils ;;
        *) package=$need ;;
        esac
        if [[ $need == python3-xlib ]]; then
            /usr/bin/python3 -c 'import Xlib' 2>/dev/null && continue
        else
            command -v "$need" >/dev/null && continue
        fi
        fail "$need is missing (scripts/setup.sh --tests installs $package)"
    done
}

# Starts Xvfb at 1280 x 800, or at the size given (e.g. 1920x1080), on the first candidate display that no other X
# server holds, and exports DISPLAY.
# The server tells us itself that it is ready: an X server that finds SIGUSR1 ignored sends it to its parent once
# it accepts connections. One that finds the display taken (by a lock, or by another server's socket) ends without
# it, so the tests never run against someone else's screen: the next candidate is tried, and when none is left the
# script fails.
e2e_start_xvfb() {
    trap 'e2e_xvfb_ready=1; e2e_xvfb_generation=$((e2e_xvfb_generation + 1))' USR1
    local n pid size=${1:-1280x800}
    for n in "${e2e_candidates[@]}"; do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        e2e_xvfb_ready=0
        (
            trap '' USR1
            exec Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp ${e2e_xvfb_reset:+-noreset}
        ) >"$e2e_tmp/xvfb.log" 2>&1 &
        pid=$!
        for _ in $(seq 100); do
            ((e2e_xvfb_ready)) && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if ((e2e_xvfb_ready)) && kill -0 "$pid" 2>/dev/null; then
            e2e_xvfb_pid=$pid
            e2e_display=":$n"
            export DISPLAY="$e2e_display"
            xdpyinfo >/dev/null 2>&1 || fail "our Xvfb on $e2e_display does not answer: $(cat "$e2e_tmp/xvfb.log")"
            return 0
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        echo "display :$n is held by another X server: $(tail -n 3 "$e2e_tmp/xvfb.log" | tr '\n' ' ')" >&2
    done
    fail "no display of ${e2e_candidates[*]} is free for an X server of our own"
}

# Ends the program, the window manager and the X server this script started, so that another can be started.
e2e_stop_display() {
    if [[ -n "$e2e_app_pid" ]]; then
        pkill -TERM -P "$e2e_app_pid" 2>/dev/null || true
        kill "$e2e_app_pid" 2>/dev/null || true
        wait "$e2e_app_pid" 2>/dev/null || true
    fi
    [[ -n "$e2e_wm_pid" ]] && { kill "$e2e_wm_pid" 2>/dev/null || true; wait "$e2e_wm_pid" 2>/dev/null || true; }
    [[ -n "$e2e_xvfb_pid" ]] && { kill "$e2e_xvfb_pid" 2>/dev/null || true; wait "$e2e_xvfb_pid" 2>/dev/null || true; }
    e2e_app_pid="" e2e_wm_pid="" e2e_xvfb_pid=""
}

# Starts openbox on our display, without the user's configuration, and waits until it manages the screen.
e2e_start_wm() {
    [[ -n "$e2e_xvfb_pid" ]] || fail "e2e_start_wm before e2e_start_xvfb"
    mkdir -p "$e2e_tmp/wm/config" "$e2e_tmp/wm/cache" "$e2e_tmp/wm/home"
    HOME="$e2e_tmp/wm/home" XDG_CONFIG_HOME="$e2e_tmp/wm/config" XDG_CACHE_HOME="$e2e_tmp/wm/cache" \
        openbox --sm-disable >"$e2e_tmp/wm.log" 2>&1 &
    e2e_wm_pid=$!
    local check
    for _ in $(seq 50); do
        kill -0 "$e2e_wm_pid" 2>/dev/null || fail "openbox ended: $(cat "$e2e_tmp/wm.log")"
        check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
        [[ -n "$check" ]] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"' && return 0
        sleep 0.1
    done
    fail "openbox did not take over $e2e_display: $(cat "$e2e_tmp/wm.log")"
}

# Starts the program with a private home and runtime folder; extra environment may be given before the call.
e2e_start_app() {
    mkdir -p "$e2e_tmp/home" "$e2e_tmp/runtime"
    chmod 700 "$e2e_tmp/runtime"
    HOME="$e2e_tmp/home" XDG_RUNTIME_DIR="$e2e_tmp/runtime" "$@" >"$e2e_tmp/app.log" 2>&1 &
    e2e_app_pid=$!
}

# Runs the program to its end with the same private folders, at most ten seconds; its standard output goes to
# $e2e_tmp/out, its standard error to $e2e_tmp/err, its status to e2e_status (124: it had not ended).
e2e_run_app() {
    mkdir -p "$e2e_tmp/home" "$e2e_tmp/runtime"
    chmod 700 "$e2e_tmp/runtime"
    e2e_status=0
    HOME="$e2e_tmp/home" XDG_RUNTIME_DIR="$e2e_tmp/runtime" timeout 10 "$@" >"$e2e_tmp/out" 2>"$e2e_tmp/err" ||
        e2e_status=$?
}

# The ids of the windows with exactly this title and the given size (e.g. 265x800), framed by a window manager or
# not, one a line.
e2e_windows() {
    local title=$1 size=$2
    xwininfo -root -tree 2>/dev/null | grep -F "\"$title\":" | grep -F " $size+" | awk '{print $1}'
}

# The id of the first window of e2e_windows, or nothing.
e2e_window() {
    e2e_windows "$1" "$2" | head -n 1
}

# Waits up to $3 tenths of a second for e2e_window; prints the id.
e2e_wait_window() {
    local id
    for _ in $(seq "$3"); do
        id=$(e2e_window "$1" "$2")
        [[ -n "$id" ]] && xwininfo -id "$id" | grep -q "IsViewable" && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to $2 tenths of a second for a viewable top-level window titled $1 (any size); prints its id.
e2e_wait_titled() {
    local id
    for _ in $(seq "$2"); do
        id=$(xwininfo -root -children 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}' | head -n 1)
        [[ -n "$id" ]] && xwininfo -id "$id" | grep -q "IsViewable" && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to three seconds until the window $1 is no longer viewable.
e2e_wait_gone() {
    for _ in $(seq 30); do
        xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable" || return 0
        sleep 0.1
    done
    return 1
}

e2e_screenshot() {
    import -display "$e2e_display" -window root "$1"
}

# Stand-ins for the power commands, each writing the command line it was started with to $record; the program's PATH
# then holds only $standins, so no real power command can ever be reached from it.
e2e_power_standins() {
    standins="$e2e_tmp/standins"
    record="$e2e_tmp/started"
    mkdir -p "$standins"
    local command
    for command in systemctl loginctl; do
        printf '#!/bin/sh\nprintf "%%s\\n" "%s $*" >>"%s"\n' "$command" "$record" >"$standins/$command"
        chmod +x "$standins/$command"
    done
}
