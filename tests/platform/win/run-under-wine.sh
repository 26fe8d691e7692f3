#!/usr/bin/env bash
# Runs one Windows test program of the cross build under Wine (CTest's command for the tests in this folder).
#
#   run-under-wine.sh [--xvfb] <prefix> <program.exe> [arguments...]
#
# Just before the run it measures, with statvfs on the Linux side, the folder that Wine uses as drive C: and hands the
# figures to the program in VELMAR_HOST_DRIVE_C ("<fragment size> <blocks> <blocks available>"). With --xvfb the
# program gets an X server of its own on the first free display of :62 to :64, stopped afterwards.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
runner="$here/../../../cmake/wine-run.sh"

with_xvfb=0
if [[ "${1:-}" == "--xvfb" ]]; then
    with_xvfb=1
    shift
fi
export WINEPREFIX="$(realpath -m "${WINEPREFIX:-$1}")"
shift

"$runner" "$WINEPREFIX"  # creates the prefix on first use
read -r fragment blocks available < <(stat -L -f -c '%S %b %a' "$WINEPREFIX/dosdevices/c:/")
export VELMAR_HOST_DRIVE_C="$fragment $blocks $available"

xvfb_pid=""
stop_xvfb() {
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap stop_xvfb EXIT

if ((with_xvfb)); then
    display=""
    for n in 62 63 64; do
        if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then
            display=$n
            break
        fi
    done
    if [[ -z "$display" ]]; then
        echo "run-under-wine.sh: displays :62 to :64 are all taken" >&2
        exit 1
    fi
    Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -S /tmp/.X11-unix/X$display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "run-under-wine.sh: Xvfb :$display did not start" >&2; exit 1; }
        sleep 0.1
    done
    export VELMAR_WINE_DISPLAY=":$display"
fi

"$runner" "$WINEPREFIX" "$@"
