#!/usr/bin/env bash
# Steady-state cost of the running strip, held against a one-label Qt clock (bench/qt_floor.cpp) in the same run.
#
# Each program runs under an Xvfb of its own (a display nobody holds, picked by Xvfb itself) and in a private mount
# namespace where a copy of a laptop's power supplies (a fixture: mains and one battery) stands over
# /sys/class/power_supply. Past the strip's splash and a warm-up, over one window (30 s) for both programs at once:
#   - system calls per second (strace -C -f), and when the strip's refreshes land after each wall-clock second;
#   - resident memory after start (VmRSS);
#   - user-space instructions (callgrind with instrumentation switched on for the window only).
# strace and callgrind disturb each other, so each has a run of its own. Where conky and gkrellm are installed they
# run beside, at one update a second on the same supplies, and their CPU time is compared with the strip's over
# alternating runs (information only; this script installs neither).
#
# Usage: bench/steady_state.sh [path-to-velmar-orbisk] [path-to-qt_floor]
#   STEADY_FIXTURE  power-supply fixture under tests/fixtures/power (default laptop-discharging-87)
#   STEADY_SECONDS  the measuring window in seconds (default 30)
#   STEADY_ROUNDS   alternating runs beside conky and gkrellm (default 3; 0 leaves them out)
#   STEADY_KEEP     a folder to keep the traces, callgrind dumps and logs in
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
strip=$(realpath "${1:-build/dev/velmar-orbisk}")
floor=$(realpath "${2:-build/dev/bench/qt_floor}")
fixture=${STEADY_FIXTURE:-laptop-discharging-87}
seconds=${STEADY_SECONDS:-30}
rounds=${STEADY_ROUNDS:-3}
warmup=10         # seconds between the main window's appearance and the window's start: each digit of the
                  # seconds has shown once, so the window sees the steady state and not first appearances
compare_seconds=5 # each alternating run's measuring window

strip_title="Velmar Orbisk"
floor_title="Qt clock floor"

"$root/scripts/install-packages.sh" strace valgrind xvfb x11-utils xdotool
for binary in "$strip" "$floor"; do
    [[ -x $binary ]] || { echo "not an executable: $binary" >&2; exit 1; }
done

tmp=$(mktemp -d)
declare -A pid=() xvfb=() display=() started_at=() shown_after=() tracer=()
started=()  # names, in order of starting

# stop NAME...: the program and then its Xvfb, each by its own process id.
stop() {
    local name
    for name in "$@"; do
        if [[ -n ${pid[$name]:-} ]]; then
            kill "${pid[$name]}" 2>/dev/null || true
            wait "${pid[$name]}" 2>/dev/null || true
        fi
        if [[ -n ${xvfb[$name]:-} ]]; then
            kill "${xvfb[$name]}" 2>/dev/null || true
            wait "${xvfb[$name]}" 2>/dev/null || true
        fi
        pid[$name]='' xvfb[$name]=''
    done
    return 0
}
cleanup() {
    stop "${started[@]}"
    if [[ -n ${STEADY_KEEP:-} ]]; then
        mkdir -p "$STEADY_KEEP" && cp -r "$tmp"/. "$STEADY_KEEP"/ && echo "kept: $STEADY_KEEP"
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# The supplies, copied so nothing the programs do reaches the repository. Real supplies also describe themselves in a
# uevent file, which other monitors read; the copy gets one made from its attributes.
supplies=$tmp/power_supply
cp -r "$root/tests/fixtures/power/$fixture" "$supplies"
for folder in "$supplies"/*/; do
    {
        echo "POWER_SUPPLY_NAME=$(basename "$folder")"
        for attribute in "$folder"*; do
            name=$(basename "$attribute")
            echo "POWER_SUPPLY_${name^^}=$(head -n 1 "$attribute")"
        done
    } >"${folder}uevent"
done

if ((EUID == 0)); then
    namespace=(unshare --mount --propagation private)
else
    namespace=(unshare --map-root-user --mount --propagation private)
fi

# start NAME COMMAND...: an Xvfb on a display nobody holds, then COMMAND on it with the supplies in place.
start() {
    local name=$1 number=''
    shift
    rm -f "$tmp/$name.display"  # left by an earlier run of NAME
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/$name.display" >"$tmp/$name.xvfb.log" 2>&1 &
    xvfb[$name]=$!
    started+=("$name")
    for _ in $(seq 100); do
        number=$(cat "$tmp/$name.display" 2>/dev/null || true)
        [[ -n $number ]] && break
        sleep 0.05
    done
    [[ -n $number ]] || { echo "Xvfb for $name did not start" >&2; cat "$tmp/$name.xvfb.log" >&2; exit 1; }
    display[$name]=:$number
    mkdir -p "$tmp/$name.home/runtime" && chmod 700 "$tmp/$name.home/runtime"
    # shellcheck disable=SC2016  # the inner shell expands its own arguments
    # TMPDIR as here, so callgrind_control finds valgrind's pipes.
    env -i PATH="$PATH" LANG=C.UTF-8 TMPDIR="${TMPDIR:-/tmp}" HOME="$tmp/$name.home" XDG_RUNTIME_DIR="$tmp/$name.home/runtime" \
        DISPLAY="${display[$name]}" "${namespace[@]}" \
        sh -c 'mount --bind "$0" /sys/class/power_supply && exec "$@"' "$supplies" "$@" >"$tmp/$name.log" 2>&1 &
    pid[$name]=$!
    started_at[$name]=$(date +%s.%N)
}

# wait_window NAME TITLE SECONDS: until NAME shows a 265x800 window of that title; notes how long that took.
wait_window() {
    local name=$1 title=$2 deadline=$((SECONDS + $3)) id
    while ((SECONDS < deadline)); do
        if ! kill -0 "${pid[$name]}" 2>/dev/null; then
            echo "$name ended before its window showed:" >&2
            tail -20 "$tmp/$name.log" >&2
            exit 1
        fi
        for id in $(DISPLAY=${display[$name]} xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            if DISPLAY=${display[$name]} xdotool getwindowgeometry --shell "$id" 2>/dev/null |
                tr '\n' ' ' | grep -q 'WIDTH=265 HEIGHT=800'; then
                shown_after[$name]=$(awk -v a="${started_at[$name]}" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}')
                return 0
            fi
        done
        sleep 0.1
    done
    echo "$name showed no 265x800 window titled \"$title\" within $3 s" >&2
    exit 1
}

resident_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# Nanoseconds on a CPU so far, all threads, by the scheduler's own count.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }

# ---- Run 1: system calls, tick alignment, resident memory ----
start strip "$strip"
start floor "$floor"
wait_window strip "$strip_title" 30
wait_window floor "$floor_title" 30
sleep "$warmup"
strip_rss=$(resident_mb "${pid[strip]}")
floor_rss=$(resident_mb "${pid[floor]}")
for name in strip floor; do
    timeout --signal=INT "$seconds" strace -C -f -ttt -o "$tmp/$name.strace" -p "${pid[$name]}" 2>"$tmp/$name.strace.log" &
    tracer[$name]=$!
done
wait "${tracer[strip]}" "${tracer[floor]}" || true
strip_pid=${pid[strip]}
strip_shown=${shown_after[strip]}
stop strip floor

calls_per_second() { awk -v s="$seconds" '$NF == "total" && $1 ~ /^[0-9.]+$/ {printf "%.1f", $4 / s}' "$1"; }
strip_calls=$(calls_per_second "$tmp/strip.strace")
floor_calls=$(calls_per_second "$tmp/floor.strace")
[[ -n $strip_calls && -n $floor_calls ]] || { echo "strace gave no summary" >&2; tail "$tmp"/*.strace.log >&2; exit 1; }
strip_top=$(awk -v s="$seconds" '/^-+ / {table++; next} table == 1 && NF >= 5 {print $4, $NF}' "$tmp/strip.strace" |
    sort -rn | head -6 | awk -v s="$seconds" '{printf "%s%s %.1f", (NR > 1 ? ", " : ""), $2, $1 / s}')

# When the strip's refreshes land: the offset from the whole second of each burst of the main thread's calls (a burst
# starts after a quiet 50 ms; a poll's entry closes the burst before it), and of each reading of the power supplies.
alignment=$(awk -v self="$strip_pid" '
    function offset(t) { return (t - int(t)) * 1000 }
    $2 !~ /^[0-9]+\.[0-9]+$/ { next }
    {
        t = $2
        if ($1 == self && t - last > 0.05) wakes[++w] = offset(t)
        if ($1 == self) last = t
        if (index($0, "\"/sys/class/power_supply\"") && t - lastpower > 0.05) power[++p] = offset(t)
        if (index($0, "\"/sys/class/power_supply\"")) lastpower = t
    }
    function summary(list, n,    i, j, v, sorted) {
        if (n == 0) return "none seen"
        for (i = 1; i <= n; i++) sorted[i] = list[i]
        for (i = 2; i <= n; i++) { v = sorted[i]; for (j = i - 1; j >= 1 && sorted[j] > v; j--) sorted[j + 1] = sorted[j]; sorted[j + 1] = v }
        return sprintf("median %.1f, max %.1f over %d", n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2, sorted[n], n)
    }
    END {
        # The first burst began before the window: strace joined it part-way.
        for (i = 2; i <= w; i++) rest[i - 1] = wakes[i]
        printf "  main thread'"'"'s wake-ups    %s\n", summary(rest, w - 1)
        printf "  power-supply reads       %s\n", summary(power, p)
    }' "$tmp/strip.strace")

# ---- Run 2: instructions, instrumentation on for the window only ----
for name in strip floor; do
    binary=$strip
    [[ $name == floor ]] && binary=$floor
    start "$name" valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$tmp/$name.callgrind" "$binary"
done
wait_window strip "$strip_title" 120
wait_window floor "$floor_title" 120
sleep "$warmup"
# Both switched on (and off) at once: each command waits until its process next runs valgrind's own code.
control() {
    local controllers=() name
    for name in strip floor; do
        for action in "$@"; do
            # shellcheck disable=SC2086  # an action is an option and its value
            callgrind_control $action "${pid[$name]}" >>"$tmp/$name.control.log" 2>&1 || exit 1
        done &
        controllers+=($!)
    done
    for controller in "${controllers[@]}"; do
        wait "$controller" || { echo "callgrind_control $* failed:" >&2; tail -5 "$tmp"/*.control.log >&2; exit 1; }
    done
}
control "-i on"
sleep "$seconds"
control "-i off" "-d"
# The dump's total over its cost lines: the instructions run between switching on and off.
instructions() { awk '/^totals:/ {print $2; exit}' "$1".1 2>/dev/null; }
strip_ir=$(instructions "$tmp/strip.callgrind")
floor_ir=$(instructions "$tmp/floor.callgrind")
stop strip floor
[[ -n $strip_ir && -n $floor_ir ]] || { echo "callgrind gave no totals" >&2; tail "$tmp"/*.log >&2; exit 1; }

# ---- Beside conky and gkrellm: CPU time over alternating runs ----
others=()
command -v conky >/dev/null && others+=(conky)
command -v gkrellm >/dev/null && others+=(gkrellm)
((rounds > 0)) || others=()
if ((${#others[@]})); then
    cat >"$tmp/conky.conf" <<'EOF'
conky.config = {
    out_to_x = true, out_to_console = false, own_window = true, own_window_type = 'normal',
    own_window_title = 'conky beside', minimum_width = 265, minimum_height = 800, maximum_width = 265,
    update_interval = 1.0, double_buffer = true, use_xft = true, background = false,
};
conky.text = [[
${time %H:%M:%S}
${fs_used /} of ${fs_size /}, ${fs_free /} free
${battery_percent BAT0}% ${battery_short BAT0}
${battery_bar BAT0}
AC: ${acpiacadapter AC}
]];
EOF
    mkdir -p "$tmp/gkrellm.home/.gkrellm2"
    echo "update_HZ 1" >"$tmp/gkrellm.home/.gkrellm2/user-config"
    declare -A cpu_ms=()
    for ((round = 1; round <= rounds; round++)); do
        for name in strip "${others[@]}"; do
            case $name in
                strip) start strip "$strip" && wait_window strip "$strip_title" 30 ;;
                conky) start conky conky -c "$tmp/conky.conf" && sleep 1 ;;
                gkrellm) start gkrellm gkrellm && sleep 1 ;;
            esac
            sleep 2  # past the first ticks
            before=$(cpu_ns "${pid[$name]}")
            sleep "$compare_seconds"
            after=$(cpu_ns "${pid[$name]}")
            kill -0 "${pid[$name]}" 2>/dev/null || { echo "$name ended during its run:" >&2; tail "$tmp/$name.log" >&2; exit 1; }
            cpu_ms[$name]+="$(awk -v a="$before" -v b="$after" 'BEGIN {printf "%.2f", (b - a) / 1e6}') "
            stop "$name"
        done
    done
fi

# ---- Report ----
awk -v fixture="$fixture" -v s="$seconds" -v shown="$strip_shown" \
    -v sc="$strip_calls" -v fc="$floor_calls" -v si="$strip_ir" -v fl="$floor_ir" -v sr="$strip_rss" -v fr="$floor_rss" '
    function grouped(n,    digits, out, i) {
        digits = sprintf("%d", n)
        for (i = length(digits); i > 3; i -= 3) out = "," substr(digits, i - 2, 3) out
        return substr(digits, 1, i) out
    }
    BEGIN {
        printf "Steady state over %d s (power supplies: %s; the strip'"'"'s main window showed %s s after start)\n", s, fixture, shown
        printf "%-34s %16s %16s %12s   %s\n", "", "strip", "Qt floor", "strip/floor", "goal"
        printf "%-34s %16.1f %16.1f %12.2f   %s\n", "system calls per second", sc, fc, sc / fc, "at most 40"
        printf "%-34s %16s %16s %12.2f   %s\n", "user-space instructions (Ir)", grouped(si), grouped(fl), si / fl, "at most 0.6 x floor"
        printf "%-34s %16.1f %16.1f %12.2f   %s\n", "resident after start (MB)", sr, fr, sr / fr, "at most 33"
    }'
echo "strip's most frequent calls per second: $strip_top"
echo "tick alignment, ms after each wall-clock second (goal: within 20):"
echo "$alignment"
if ((${#others[@]})); then
    echo "CPU time per ${compare_seconds} s, ms, over $rounds alternating runs (information only):"
    for name in strip "${others[@]}"; do
        printf "  %-8s %s\n" "$name" "${cpu_ms[$name]}"
    done
    for name in "${others[@]}"; do
        # Medians: on a shared machine one run now and then is held up by others' work.
        awk -v name="$name" -v a="${cpu_ms[strip]}" -v b="${cpu_ms[$name]}" '
            function median(text,    n, v, i, j, x) {
                n = split(text, v, " ")
                for (i = 2; i <= n; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] + 0 > x + 0; j--) v[j + 1] = v[j]; v[j + 1] = x }
                return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            }
            BEGIN { printf "  strip / %s (medians): %.2f\n", name, median(a) / median(b) }'
    done
fi
