#!/usr/bin/env bash
# The program writes no file anywhere: run it past the splash with a read-only home and fresh XDG folders, and
# trace every call that could create or change a file.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/xvfb.sh"

e2e_start_xvfb
home="$e2e_tmp/home"
mkdir -p "$home" "$e2e_tmp/config" "$e2e_tmp/cache" "$e2e_tmp/data" "$e2e_tmp/state"
chmod 555 "$home"
touch "$e2e_tmp/marker"

e2e_start_app env XDG_CONFIG_HOME="$e2e_tmp/config" XDG_CACHE_HOME="$e2e_tmp/cache" XDG_DATA_HOME="$e2e_tmp/data" \
    XDG_STATE_HOME="$e2e_tmp/state" strace -ff -qq -o "$e2e_tmp/trace" \
    -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate,ftruncate \
    "$binary"
e2e_wait_window "Velmar Orbisk" 265x800 80 >/dev/null || fail "no main window: $(cat "$e2e_tmp/app.log")"
sleep 2
kill -0 "$e2e_app_pid" || fail "the program ended: $(cat "$e2e_tmp/app.log")"
# End the program itself; the tracer then ends with it.
pkill -TERM -P "$e2e_app_pid" || true
wait "$e2e_app_pid" 2>/dev/null || true
e2e_app_pid=""

created=$(find "$home" "$e2e_tmp/config" "$e2e_tmp/cache" "$e2e_tmp/data" "$e2e_tmp/state" -newer "$e2e_tmp/marker" \
    -mindepth 1 2>/dev/null || true)
[[ -z "$created" ]] || fail "the program created files: $created"

# Opens for writing or creating, and calls that make, move or remove files; devices and sockets are no files (the
# one-strip guard's socket in the runtime folder is removed as the program ends). One trace a thread (-ff), so that
# no call is cut in two by another thread's and each line holds its result.
traces=("$e2e_tmp"/trace.*)
[[ -s ${traces[0]} ]] && grep -q 'openat(.*O_RDONLY' "${traces[@]}" ||
    fail "no trace of the program's opening files: ${traces[*]}"
writes=$(cat "${traces[@]}" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|mkdir|rename|unlink|truncate' |
    grep -v -E '"/dev/|"/proc/|= -1 E' | grep -v -F "unlink(\"$e2e_tmp/runtime/velmar-orbisk." || true)
[[ -z "$writes" ]] || fail "the program wrote to files:
$writes"
echo "no writes: passed"
