# Shared by the end-to-end scripts: an X server of their own and helpers to look at the program's windows.
# Source it with the display number to use: `source xvfb.sh 21`.

e2e_display=":$1"
e2e_tmp=$(mktemp -d)
e2e_xvfb_pid=""
e2e_app_pid=""

e2e_cleanup() {
    if [[ -n "$e2e_app_pid" ]]; then
        pkill -TERM -P "$e2e_app_pid" 2>/dev/null || true  # the program, where it runs under a tracer or env
        kill "$e2e_app_pid" 2>/dev/null || true
    fi
    [[ -n "$e2e_xvfb_pid" ]] && kill "$e2e_xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$e2e_tmp"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb at 1280 x 800 and waits until it answers.
e2e_start_xvfb() {
    Xvfb "$e2e_display" -screen 0 1280x800x24 -nolisten tcp >"$e2e_tmp/xvfb.log" 2>&1 &
    e2e_xvfb_pid=$!
    export DISPLAY="$e2e_display"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb did not start on $e2e_display: $(cat "$e2e_tmp/xvfb.log")"
}

# Starts the program with a private home and runtime folder; extra environment may be given before the call.
e2e_start_app() {
    mkdir -p "$e2e_tmp/home" "$e2e_tmp/runtime"
    chmod 700 "$e2e_tmp/runtime"
    HOME="$e2e_tmp/home" XDG_RUNTIME_DIR="$e2e_tmp/runtime" "$@" >"$e2e_tmp/app.log" 2>&1 &
    e2e_app_pid=$!
}

# The id of the top-level window with exactly this title and the given size (e.g. 265x800), or nothing.
e2e_window() {
    local title=$1 size=$2
    xwininfo -root -children 2>/dev/null | grep -F "\"$title\":" | grep -F " $size+" | awk '{print $1}' | head -n 1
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

e2e_screenshot() {
    import -display "$e2e_display" -window root "$1"
}
