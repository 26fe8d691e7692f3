#!/usr/bin/env bash
# What it costs to start and to hold the strip, held against a one-label Qt clock (bench/qt_floor.cpp) started
# alternately in the same run.
#
# Each start has an Xvfb of its own (a display nobody holds, picked by Xvfb itself) and a private mount namespace in
# which a copy of a laptop's power supplies (a fixture) stands over /sys/class/power_supply. bench/first_map starts
# the program inside it and reports, per start:
#   - milliseconds from exec to the first window mapped (the X server's MapNotify: the strip's splash, the floor's
#     window);
#   - CPU time by 5 s after exec, all threads (utime + stime in clock ticks, and the process's CPU-time clock in ns);
# and this script reads, at that moment, resident memory and PSS (/proc/PID/smaps_rollup). For the strip it then
# clicks Shutdown (`Command3`), answers the question box with Escape and reads the resident memory again a second
# later. The program's PATH starts with stand-in systemctl and loginctl that only record their arguments, and the
# script fails if either was started: no start of this benchmark can power anything off.
#
# Usage: bench/startup.sh [path-to-velmar-orbisk] [path-to-qt_floor] [path-to-first_map]
#   STARTUP_RUNS     starts of each program (default 5)
#   STARTUP_FIXTURE  power-supply fixture under tests/fixtures/power (default laptop-discharging-87)
#   STARTUP_KEEP     a folder to keep the logs and smaps of each start in
#   STARTUP_NEIGHBOURS  other Qt programs (one-label clocks, in an Xvfb of their own) left running beside every start
#                    (default 0). PSS divides each shared page among the processes that map it: alone on a bare
#                    machine a Qt program is charged all of Qt's pages it touches; on a desktop, other Qt programs
#                    share them.
#   STARTUP_HOLD     seconds to leave each program running after the 5 s reading (default 55; 0 for none): the
#                    minor page faults over that time (pages brought back from the file cache, /proc/PID/stat) and
#                    resident memory and PSS at its end, once the strip has settled into its steady working set
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
strip=$(realpath "${1:-build/dev/velmar-orbisk}")
floor=$(realpath "${2:-build/dev/bench/qt_floor}")
timer=$(realpath "${3:-build/dev/bench/first_map}")
runs=${STARTUP_RUNS:-5}
fixture=${STARTUP_FIXTURE:-laptop-discharging-87}
cpu_seconds=5
hold=${STARTUP_HOLD:-55}
neighbours=${STARTUP_NEIGHBOURS:-0}

"$root/scripts/install-packages.sh" xvfb x11-utils xdotool
for binary in "$strip" "$floor" "$timer"; do
    [[ -x $binary ]] || { echo "not an executable: $binary" >&2; exit 1; }
done

tmp=$(mktemp -d)
program_pid='' xvfb_pid='' timer_pid='' neighbour_xvfb_pid='' neighbour_pids=()
stop() {
    if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
    [[ -n $timer_pid ]] && { kill "$timer_pid" 2>/dev/null || true; wait "$timer_pid" 2>/dev/null || true; }
    [[ -n $xvfb_pid ]] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    program_pid='' xvfb_pid='' timer_pid=''
    return 0
}
cleanup() {
    stop
    for pid in "${neighbour_pids[@]}" $neighbour_xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    if [[ -n ${STARTUP_KEEP:-} ]]; then
        mkdir -p "$STARTUP_KEEP" && cp -r "$tmp"/. "$STARTUP_KEEP"/ && echo "kept: $STARTUP_KEEP"
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

supplies=$tmp/power_supply
cp -r "$root/tests/fixtures/power/$fixture" "$supplies"

# Stand-ins for the power commands, first on the programs' PATH: each records the line it was started with.
standins=$tmp/standins
record=$tmp/power-commands
mkdir -p "$standins"
: >"$record"
for command in systemctl loginctl shutdown reboot poweroff halt; do
    printf '#!/bin/sh\nprintf "%%s\\n" "%s $*" >>"%s"\n' "$command" "$record" >"$standins/$command"
    chmod +x "$standins/$command"
done

if ((EUID == 0)); then
    namespace=(unshare --mount --propagation private)
else
    namespace=(unshare --map-root-user --mount --propagation private)
fi

# line_of FILE WORD SECONDS: the first line of FILE that starts with WORD, waiting up to SECONDS for it.
line_of() {
    local deadline=$((SECONDS + $3)) line
    while ((SECONDS < deadline)); do
        line=$(grep -m1 "^$2 " "$1" 2>/dev/null || true)
        [[ -n $line ]] && { echo "$line"; return 0; }
        [[ -n $timer_pid ]] && ! kill -0 "$timer_pid" 2>/dev/null && break
        sleep 0.05
    done
    echo "no '$2' from the timer within $3 s:" >&2
    cat "$1" "$tmp/run.log" >&2
    return 1
}

kb() { awk -v f="$2" '$1 == f ":" {print $2}' "/proc/$1/smaps_rollup"; }
resident_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
# The process's minor faults so far: field 10 of its stat, counted after the name in parentheses.
minor_faults() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $8}'; }

# Waits up to three seconds for a viewable top-level window titled $1; prints its id.
titled() {
    local id
    for _ in $(seq 30); do
        id=$(xwininfo -root -children 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}' | head -n 1)
        [[ -n $id ]] && xwininfo -id "$id" | grep -q IsViewable && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# Waits up to three seconds until the window $1 is no longer viewable.
gone() {
    for _ in $(seq 30); do
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.1
    done
    return 1
}

# measure NAME BINARY RUN: one start; appends "map cpu cpu rss pss faults rss pss [before after before after]" to
# $tmp/NAME.figures.
measure() {
    local name=$1 binary=$2 run=$3 number=''
    local out=$tmp/$name.$run.out
    rm -f "$tmp/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        number=$(cat "$tmp/display" 2>/dev/null || true)
        [[ -n $number ]] && break
        sleep 0.05
    done
    [[ -n $number ]] || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$number
    rm -rf "${tmp:?}/home" && mkdir -p "$tmp/home/runtime" && chmod 700 "$tmp/home/runtime"
    # shellcheck disable=SC2016  # the inner shell expands its own arguments
    env -i PATH="$standins:$PATH" LANG=C.UTF-8 HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/home/runtime" \
        DISPLAY="$DISPLAY" "${namespace[@]}" \
        sh -c 'mount --bind "$0" /sys/class/power_supply && exec "$@"' "$supplies" \
        "$timer" "$cpu_seconds" "$binary" >"$out" 2>"$tmp/run.log" &
    timer_pid=$!
    program_pid=$(line_of "$out" pid 10 | awk '{print $2}')
    local map cpu
    map=$(line_of "$out" map 60)
    cpu=$(line_of "$out" cpu $((cpu_seconds + 60)))
    local rss pss
    rss=$(kb "$program_pid" Rss)
    pss=$(kb "$program_pid" Pss)
    [[ -n ${STARTUP_KEEP:-} ]] && cp "/proc/$program_pid/smaps" "$tmp/$name.$run.smaps"
    local figures
    figures="$(awk '{print $2}' <<<"$map") $(awk '{print $2, $3}' <<<"$cpu") $rss $pss"
    if ((hold > 0)); then
        local faults_before
        faults_before=$(minor_faults "$program_pid")
        sleep "$hold"
        figures+=" $(($(minor_faults "$program_pid") - faults_before)) $(kb "$program_pid" Rss) $(kb "$program_pid" Pss)"
    else
        figures+=" 0 $rss $pss"
    fi
    local size
    size=$(awk '{print $4}' <<<"$map")
    if [[ $name == strip ]]; then
        [[ $size == 520x323 ]] || { echo "the strip's first window is $size, not the 520x323 splash" >&2; exit 1; }
        titled "Velmar Orbisk" >/dev/null || { echo "no main window" >&2; cat "$tmp/run.log" >&2; exit 1; }
        sleep 0.5
        local before after box anonymous_before anonymous_after
        before=$(resident_kb "$program_pid")
        anonymous_before=$(kb "$program_pid" Anonymous)
        xdotool mousemove 1144 476 click 1  # Shutdown, `Command3`: the main window's corner is at 1012, 0
        box=$(titled "Shutdown warning! - Velmar") || { echo "no question box" >&2; exit 1; }
        sleep 0.3
        xdotool key Escape
        gone "$box" || { echo "Escape did not close the question box" >&2; exit 1; }
        sleep 1
        after=$(resident_kb "$program_pid")
        anonymous_after=$(kb "$program_pid" Anonymous)
        [[ ! -s $record ]] || { echo "a power command was started: $(cat "$record")" >&2; exit 1; }
        figures+=" $before $after $anonymous_before $anonymous_after"
    fi
    kill -0 "$program_pid" 2>/dev/null || { echo "$name ended during its start" >&2; cat "$tmp/run.log" >&2; exit 1; }
    echo "$figures" >>"$tmp/$name.figures"
    stop
}

if ((neighbours > 0)); then
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/neighbour-display" >"$tmp/neighbour-xvfb.log" 2>&1 &
    neighbour_xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $tmp/neighbour-display ]] && break; sleep 0.05; done
    [[ -s $tmp/neighbour-display ]] || { echo "the neighbours' Xvfb did not start" >&2; exit 1; }
    for ((n = 1; n <= neighbours; n++)); do
        DISPLAY=:$(cat "$tmp/neighbour-display") "$floor" >/dev/null 2>&1 &
        neighbour_pids+=($!)
    done
    sleep 2
fi

for ((run = 1; run <= runs; run++)); do
    measure strip "$strip" "$run"
    measure floor "$floor" "$run"
    printf '.' >&2
done
echo >&2
[[ ! -s $record ]] || { echo "a power command was started: $(cat "$record")" >&2; exit 1; }

# Columns of the figures: 1 map ms, 2 CPU ms (ticks, 10 ms grain), 3 CPU ms (the process's CPU-time clock),
# 4 Rss kB, 5 Pss kB, 6 minor faults over the hold, 7 Rss kB and 8 Pss kB at its end, 9/10 Rss kB before and after
# the question box, 11/12 anonymous memory (private: heap and pictures, not the libraries' pages) before and after it
# (strip only).
awk -v runs="$runs" -v fixture="$fixture" -v neighbours="$neighbours" -v cs="$cpu_seconds" -v at=$((cpu_seconds + hold)) '
    function median(list, n,    v, i, j, x) {
        for (i = 1; i <= n; i++) v[i] = list[i]
        for (i = 2; i <= n; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
        lo = v[1]; hi = v[n]
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    # column COLUMN PROGRAM SCALE: median, lo and hi of that column.
    function column(c, who, scale,    list, i) {
        for (i = 1; i <= count[who]; i++) list[i] = figure[who, i, c] * scale
        m = median(list, count[who])
        return m
    }
    FNR == 1 { who = (FILENAME ~ /strip/) ? "strip" : "floor" }
    { count[who]++; for (c = 1; c <= NF; c++) figure[who, count[who], c] = $c }
    function row(label, c, scale, format, goal,    sm, sl, sh, fm) {
        sm = column(c, "strip", scale); sl = lo; sh = hi
        fm = column(c, "floor", scale)
        printf "%-36s " format " (" format "-" format ")  " format " (" format "-" format ")  %5.2f   %s\n", \
            label, sm, sl, sh, fm, lo, hi, fm ? sm / fm : 0, goal
        ratio[c] = fm ? sm / fm : 0; strip_median[c] = sm; floor_median[c] = fm
    }
    function verdict(ok) { return ok ? "met" : "NOT met" }
    END {
        printf "Start-up over %d starts of each, alternating (power supplies: %s; %d other Qt programs running); medians (lowest-highest)\n", runs, fixture, neighbours
        printf "%-36s %-22s  %-22s  %5s   %s\n", "", "strip", "Qt floor", "ratio", "goal"
        row("exec to the first window mapped, ms", 1, 1, "%6.1f", "")
        row("CPU by " cs " s after exec, ms (ticks)", 2, 1, "%6.0f", "")
        row("CPU by " cs " s after exec, ms (clock)", 3, 1, "%6.1f", "")
        row("resident after start, MB", 4, 1 / 1024, "%6.1f", "")
        row("proportional set size (PSS), MB", 5, 1 / 1024, "%6.1f", "")
        if (at > cs) {
            row("minor page faults from " cs " s to " at " s", 6, 1, "%6d", "")
            row("resident " at " s after exec, MB", 7, 1 / 1024, "%6.1f", "")
            row("PSS " at " s after exec, MB", 8, 1 / 1024, "%6.1f", "")
        }
        for (i = 1; i <= count["strip"]; i++) grown[i] = (figure["strip", i, 10] - figure["strip", i, 9]) / 1024
        g = median(grown, count["strip"]); gl = lo; gh = hi
        for (i = 1; i <= count["strip"]; i++) held[i] = figure["strip", i, 10] / 1024
        h = median(held, count["strip"])
        printf "%-36s %6.1f MB, %+.2f MB (%+.2f to %+.2f) against just before it\n", \
            "resident after a question box", h, g, gl, gh
        for (i = 1; i <= count["strip"]; i++) anon[i] = (figure["strip", i, 12] - figure["strip", i, 11]) / 1024
        a = median(anon, count["strip"]); al = lo; ah = hi
        printf "%-36s %+.2f MB (%+.2f to %+.2f)\n", "  of it anonymous (heap, pictures)", a, al, ah
        print ""
        print "Goals:"
        printf "  exec to the splash mapped at most 1.3 x the floor'"'"'s first map    %5.2f x   %s\n", ratio[1], verdict(ratio[1] <= 1.3)
        printf "  CPU by %d s at most 1.5 x the floor'"'"'s (process clock; ticks)     %5.2f x (%.2f x)   %s\n", \
            cs, ratio[3], ratio[2], verdict(ratio[3] <= 1.5)
        printf "  resident at %2d s at most the floor'"'"'s                            %5.1f / %.1f MB   %s\n", \
            cs, strip_median[4], floor_median[4], verdict(strip_median[4] <= floor_median[4])
        if (at > cs)
            printf "  resident at %2d s at most the floor'"'"'s                            %5.1f / %.1f MB   %s\n", \
                at, strip_median[7], floor_median[7], verdict(strip_median[7] <= floor_median[7])
        # PSS shares each page of a library among the processes that map it: on a desktop where other Qt programs run,
        # the floor reads about 10 MB; alone on a bare machine, over 20.
        printf "  PSS at most 11 MB (floor %.1f MB in the same runs)                %5.1f MB   %s\n", \
            floor_median[5], strip_median[5], verdict(strip_median[5] <= 11)
        if (at > cs)
            printf "  PSS at %2d s at most 11 MB (floor %.1f MB)                         %5.1f MB   %s\n", \
                at, floor_median[8], strip_median[8], verdict(strip_median[8] <= 11)
        printf "  after a question box, resident within 0.5 MB of before          %+5.2f MB   %s\n", g, verdict(g <= 0.5)
    }' "$tmp/strip.figures" "$tmp/floor.figures"

