#!/usr/bin/env bash
# Runs a Windows program of the MinGW build under Wine; the cross build's test runner.
#
#   wine-run.sh <prefix> <program.exe> [arguments...]   run it in the Wine prefix (created on first use)
#   wine-run.sh <prefix>                                 only create the prefix
#
# The prefix is given by the toolchain (<build>/wineprefix); WINEPREFIX in the environment takes precedence. No
# display is used unless VELMAR_WINE_DISPLAY names one (the window tests start their own X server for that).
set -euo pipefail

WINEPREFIX="${WINEPREFIX:-$1}"
# Wine takes only an absolute prefix.
export WINEPREFIX="$(realpath -m "$WINEPREFIX")"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or HTML engine: nothing here needs them, and their installers would ask for downloads.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [[ -n "${VELMAR_WINE_DISPLAY:-}" ]]; then
    export DISPLAY="$VELMAR_WINE_DISPLAY"
else
    unset DISPLAY WAYLAND_DISPLAY
fi

wine=""
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then
        wine=$(command -v "$candidate")
        break
    fi
done
if [[ -z "$wine" ]]; then
    echo "wine-run.sh: Wine is not installed (Debian: apt-get install wine64)" >&2
    exit 127
fi
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
            "$wine" wineboot --init >/dev/null 2>&1 || true
            # The registry files are written when the server ends.
            "$wineserver" -w || true
            if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
                echo "wine-run.sh: could not create the Wine prefix $WINEPREFIX" >&2
                exit 1
            fi
        fi
    ) 9>"$WINEPREFIX.lock"
fi

if (($# == 0)); then
    exit 0
fi

# The first program of a Wine session starts the session's own background programs, which keep its standard output
# open for as long as the session lasts: a caller reading the output (CTest) would wait for them. A program of no
# consequence starts them here, with their output going nowhere.
"$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
exec "$wine" "$@"
