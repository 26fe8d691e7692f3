#!/usr/bin/env bash
# The real program's command line, on a display where it could start: --help and --version print and end at once
# with status 0; an unknown option or a stray argument says so in one line and ends with status 2.
set -euo pipefail
binary=$1
source "$(dirname "$0")/xvfb.sh"

e2e_start_xvfb

# Runs the program with the arguments; checks its status and that it printed to the named stream only.
expect_end() {
    local status=$1 stream=$2
    shift 2
    e2e_run_app "$binary" "$@"
    ((e2e_status == status)) || fail "$*: status $e2e_status, not $status: $(cat "$e2e_tmp/out" "$e2e_tmp/err")"
    local other=err
    [[ $stream == err ]] && other=out
    [[ ! -s "$e2e_tmp/$other" ]] || fail "$*: wrote to standard $other: $(cat "$e2e_tmp/$other")"
}

for option in --help -h; do
    expect_end 0 out "$option"
    grep -qx "Usage: velmar-orbisk \[options\]" "$e2e_tmp/out" || fail "$option: no usage line: $(cat "$e2e_tmp/out")"
    grep -q -- "-v, --version" "$e2e_tmp/out" || fail "$option: --version not listed: $(cat "$e2e_tmp/out")"
done

for option in --version -v; do
    expect_end 0 out "$option"
    [[ "$(cat "$e2e_tmp/out")" == "velmar-orbisk 2.0.0" ]] || fail "$option printed: $(cat "$e2e_tmp/out")"
done

for arguments in "--frob" "-x" "-platform xcb" "strip"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    expect_end 2 err $arguments
    (($(wc -l <"$e2e_tmp/err") == 1)) || fail "$arguments: not one line: $(cat "$e2e_tmp/err")"
    said="^velmar-orbisk: (Unknown option|unexpected argument) '(frob|x|platform|strip)'\. Try 'velmar-orbisk --help'\.$"
    grep -qE "$said" "$e2e_tmp/err" || fail "$arguments: said: $(cat "$e2e_tmp/err")"
done

# None of them showed a window.
! xwininfo -root -tree | grep -qE '"(Velmar Orbisk|Loading...)":' || fail "a window was shown"
echo "command line: passed"
