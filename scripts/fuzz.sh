#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time on a copy of its seed corpus.
# Fails when a target finds a crash, a leak, undefined behaviour or a broken check; the input that did it is kept in
# build/fuzz/findings/<target>/.
#
# Usage: scripts/fuzz.sh [seconds per target]     (default 60; VELMAR_FUZZ_SECONDS also sets it)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${VELMAR_FUZZ_SECONDS:-60}}
build=build/fuzz

# target, its seed corpus in fuzz/corpus/, its dictionary in fuzz/ (or none)
targets=(
    "fuzz_power_supplies power_supplies power_supplies.dict"
    "fuzz_power_supply_tree power_supplies power_supplies.dict"
    "fuzz_mountinfo mountinfo mountinfo.dict"
    "fuzz_udev_name udev_name udev_name.dict"
    "fuzz_login_session login_session login_session.dict"
    "fuzz_power_command power_command -"
)

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMAR_BUILD_UI=OFF -DVELMAR_BUILD_TESTS=OFF -DVELMAR_BUILD_BENCH=OFF -DVELMAR_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" -j 2
bash scripts/check-runpath.sh "$build"

# The tree target writes a small folder per input: memory is quicker than disk where there is some.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi

failed=()
for entry in "${targets[@]}"; do
    read -r target corpus dict <<<"$entry"
    binary="$build/fuzz/$target"
    if [[ ! -x $binary ]]; then
        echo "fuzz: $target was not built" >&2
        failed+=("$target")
        continue
    fi
    work="$build/corpus/$target"
    findings="$build/findings/$target"
    rm -rf "$work" "$findings"
    mkdir -p "$work" "$findings"
    cp fuzz/corpus/"$corpus"/* "$work"/
    options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$findings/")
    if [[ -f fuzz/$dict ]]; then
        options+=(-dict="fuzz/$dict")
    fi
    echo "== $target: $seconds s"
    if ! "$binary" "${options[@]}" "$work" 2>"$build/$target.log"; then
        tail -n 60 "$build/$target.log" >&2
        echo "fuzz: $target failed; the input is in $findings/" >&2
        failed+=("$target")
        continue
    fi
    grep -E "^stat::number_of_executed_units|DONE +cov:" "$build/$target.log" || true
done

if ((${#failed[@]})); then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: every target ran $seconds s without a finding"
