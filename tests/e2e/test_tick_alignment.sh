#!/usr/bin/env bash
# The real program's refreshes land just after each second of the wall clock, so the clock shows the second that has
# begun: over 30 s each tick (seen as the drive panel's statfs of the root file system, the first thing a tick does)
# comes within 20 ms after the second turns. A virtual or busy machine wakes every program late now and then: a
# reference sleeper aimed at the same moment runs beside the strip, and what it was held back in a second is forgiven
# the strip's tick of that second; one tick in ten may still be late. Both are printed. A window spoilt by the machine
# beyond that is followed by a second one, and the strip passes when either shows its ticks on time: a strip that aims
# its ticks wrong fails both. When the machine held the reference sleeper itself back by more than 20 ms in more than
# three seconds of each window, it is too busy to judge, and the test says so (status 77, skipped).
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/xvfb.sh"

e2e_start_xvfb
# Traced from its start with a filter in the kernel (seccomp), so that only the statfs calls stop the program: a
# tracer that stops it at every call would itself hold the ticks back.
trace=$e2e_tmp/ticks.strace
e2e_start_app strace -f --seccomp-bpf -ttt -e trace=statfs -o "$trace" "$binary"
e2e_wait_window "Velmar Orbisk" 265x800 70 >/dev/null || fail "no main window within 7 s: $(cat "$e2e_tmp/app.log")"
sleep 2 # past the first tick, which brings the later ones to the second
# judge_window N: 30 s of ticks beside the reference sleeper; true when they were on time.
judge_window() {
    local from count late median worst offsets
    from=$(date +%s.%N)
    "${WAKE_REFERENCE:?the reference sleeper (tests/e2e/helpers/wake_reference.cpp)}" 30 >"$e2e_tmp/reference"
    cp "$trace" "$out/tick-alignment-$1.strace"
    # Milliseconds after the second of each tick in the 30 s (a line: [pid] seconds.micros statfs("/", ...) = 0),
    # and whether it was on time: within 20 ms after the second, or, where the machine woke the reference sleeper
    # late in that second, within 20 ms of when it could first have run.
    read -r count late median worst offsets < <(awk -v from="$from" '
        FILENAME == reference { machine[$1] = $2; next }
        {
            for (i = 2; i <= NF; i++) {
                if (index($i, "statfs(\"/\"") == 1 && $(i - 1) + 0 >= from) { t = $(i - 1); second[++n] = int(t); ms[n] = (t - int(t)) * 1000 }
            }
        }
        END {
            for (i = 1; i <= n; i++) {
                held = (second[i] in machine) ? machine[second[i]] - 2 : 0
                if (held < 0) held = 0
                if (ms[i] > 20 + held) late++
                v[i] = ms[i]; if (ms[i] > worst) worst = ms[i]
                list = list sprintf("%.1f(%.1f),", ms[i], (second[i] in machine) ? machine[second[i]] : -1)
            }
            for (i = 2; i <= n; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
            printf "%d %d %.1f %.1f %s\n", n, late + 0, n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2, worst, list
        }' reference="$e2e_tmp/reference" "$e2e_tmp/reference" "$trace")
    echo "window $1: ticks: $count, ms after the second: median $median, worst $worst; late beyond what the machine held back: $late"
    echo "each tick, ms after the second (the reference sleeper's in brackets): $offsets"
    ((count >= 27)) || fail "only $count ticks in 30 s"
    ((late * 10 <= count)) && return 0
    local busy
    busy=$(awk '$2 > 20 {n++} END {print n + 0}' "$e2e_tmp/reference")
    echo "the machine held the reference sleeper back by more than 20 ms in $busy of 30 seconds"
    ((busy > 3)) && return 2
    return 1
}

verdicts=()
for window in 1 2; do
    status=0
    judge_window "$window" || status=$?
    ((status == 0)) && { echo "PASS: the ticks land just after each second"; exit 0; }
    verdicts+=("$status")
done
if [[ ${verdicts[*]} == "2 2" ]]; then
    echo "SKIP: the machine is too busy to judge when the ticks land"
    exit 77
fi
fail "in both windows more than one tick in ten came later than 20 ms after the second, beyond the machine's delay"
