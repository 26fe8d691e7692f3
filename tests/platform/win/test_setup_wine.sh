#!/usr/bin/env bash
# The setup program end to end under Wine, on an X server of its own:
# - for all users with "Start Velmar Orbisk when I sign in" (/S /AllUsers /StartAtSignIn): the program under Program
#   Files with its icon and version resources, the Start menu shortcut with the icon, the Uninstall key and the Run
#   value; the installed program shows the strip, a second start brings it forward (over the About window), ends
#   with status 0 and leaves one strip, a click on the opacity slider keeps the tool-window style; the uninstaller run
#   while the program runs leaves the installation whole; after Exit the uninstaller with /S leaves no file, shortcut
#   or registry entry of ours, and takes nothing else;
# - for the current user alone (/S /CurrentUser): the program under the user's programs folder, the key under
#   HKEY_CURRENT_USER, no Run value (off by default); uninstalled as cleanly.
#
#   test_setup_wine.sh <velmar-orbisk-<version>-win64.exe> <desktop_probe.exe> <wine prefix>
#
# The files of drive C: and the registry's keys are compared before the installation and after the uninstallation.
# Wine's menu builder is kept off, so that nothing is written outside the prefix. The prefix's Wine session is ended
# before and after.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
runner="$here/../../../cmake/wine-run.sh"
setup=$(realpath "$1")
probe=$(realpath "$2")
export WINEPREFIX=$(realpath -m "$3")
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C
unset LANG LANGUAGE

product="Velmar Orbisk"
uninstall_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

tmp=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    if [[ -n "$app_pid" ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# An X server on the first display of :70 to :79 that nobody holds; Xvfb itself refuses one that is taken.
for n in $(seq 70 79); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n" VELMAR_WINE_DISPLAY=":$n"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
[[ -n "$xvfb_pid" ]] || fail "no free display from :70 to :79"

wine() { bash "$runner" "$WINEPREFIX" "$@"; }
probe() { wine "$probe" "$@" | tr -d '\r'; }
# The Linux path of a Windows path on drive C:.
unix_path() { echo "$WINEPREFIX/drive_c/$(sed 's/^[Cc]:\\//; s/\\/\//g' <<<"$1")"; }
# The data of the registry value $2 of the key $1 ("" if there is none).
reg_value() {
    { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
        awk -v name="$2" '{ line = $0; sub(/^ +/, "", line) }
            index(line, name "    ") == 1 { sub(/^[^ ]+( [^ ]+)*    REG_[A-Z_]+    /, "", line); print line; exit }'
}
# What the prefix holds once its Wine session has ended (the registry is written then):
# - the files of drive C:, but not the system's folder (where Wine itself adds files as it finds devices), nor the
#   users' Temp folders (the uninstaller goes on from a copy of itself there, which the system is asked to take away
#   at the next restart, as always on Windows), nor an empty folder for the user's own programs (the system's known
#   folder, which a per-user setup makes when it is missing);
# - the values in the keys the setup writes to, the Uninstall keys and the Run keys (elsewhere Wine itself adds and
#   drops keys from one session to the next; a key of ours left empty would still name the program).
snapshot() {
    "$wineserver" -w
    (cd "$WINEPREFIX/drive_c" && find . \( -path ./windows -o -path './users/*/Temp/*' -o \
        -path './users/*/AppData/Local/Programs' -empty \) -prune -o -print | LC_ALL=C sort) >"$tmp/$1.files"
    for hive in system user; do
        awk -v hive="$hive" '/^\[/ { sub(/\] .*/, "]"); key = $0 }
            /^\[/ { shown = /\\\\Uninstall[]\\]|\\\\CurrentVersion\\\\Run\]/ }
            shown && /^["@]/ { print hive, key, $0 }' "$WINEPREFIX/$hive.reg"
    done >"$tmp/$1.keys"
}
# Nothing of ours and nothing else changed since the snapshot "before".
check_clean() {
    snapshot "$1"
    diff "$tmp/before.files" "$tmp/$1.files" >&2 || fail "$1: the files of drive C: differ from before the setup"
    diff "$tmp/before.keys" "$tmp/$1.keys" >&2 || fail "$1: the Uninstall or Run keys differ from before the setup"
    ! grep -il velmar "$WINEPREFIX"/*.reg >&2 || fail "$1: the registry still names the program"
}

wait_window() {
    for _ in $(seq "$2"); do
        [[ "$(probe windows "$1")" == 1 ]] && return 0
        sleep 0.2
    done
    return 1
}

"$wineserver" -k 2>/dev/null || true
bash "$runner" "$WINEPREFIX"
snapshot before
grep -il velmar "$WINEPREFIX"/*.reg && fail "the prefix names the program before the setup"

# For all users, with the start at sign-in.
started=$SECONDS
wine "$setup" /S /AllUsers /StartAtSignIn || fail "the setup ended with status $?"
echo "setup for all users: $((SECONDS - started)) s"
folder='C:\Program Files\Velmar Orbisk'
exe="$folder\\velmar-orbisk.exe"
[[ -f "$(unix_path "$exe")" && -f "$(unix_path "$folder\\Uninstall.exe")" ]] || fail "nothing installed in $folder"
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Velmar Orbisk.lnk'
mapfile -t link < <(probe shortcut "$shortcut")
[[ "${link[0]:-}" == "$exe" && "${link[1]:-}" == "$exe,0" ]] || fail "Start menu shortcut: ${link[*]:-none}"

key="HKLM\\$uninstall_key"
for expected in "DisplayName=$product" "DisplayVersion=2.0.0" "Publisher=Velmar Software" "DisplayIcon=$exe,0" \
    "InstallLocation=$folder" "UninstallString=\"$folder\\Uninstall.exe\" /AllUsers"; do
    name=${expected%%=*}
    [[ "$(reg_value "$key" "$name")" == "${expected#*=}" ]] || fail "$name: '$(reg_value "$key" "$name")'"
done
# In kilobytes: at least the program's size.
size=$(reg_value "$key" EstimatedSize)
(($(stat -c %s "$(unix_path "$exe")") / 1024 <= size)) || fail "EstimatedSize $size"
[[ "$(reg_value "$run_key" "$product")" == "\"$exe\"" ]] || fail "Run value: '$(reg_value "$run_key" "$product")'"

# The installed program as Explorer shows it.
probe version "$(unix_path "$exe")" >"$tmp/version"
for line in "FileVersion 2.0.0.0" "ProductVersion 2.0.0.0" "FileVersion=2.0.0" "ProductVersion=2.0.0" \
    "ProductName=$product" "CompanyName=Velmar Software" "FileDescription=$product"; do
    grep -qxF "$line" "$tmp/version" || fail "version resource without '$line': $(cat "$tmp/version")"
done
icons=$(probe icons "$(unix_path "$exe")")
[[ "$icons" == "16 24 32 48 256" ]] || fail "icon sizes: '$icons'"

# The installed program shows the strip; a second start, made while the About window is in the foreground, brings
# the strip forward and ends with status 0.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
wine "$exe" >"$tmp/app.log" 2>&1 &
app_pid=$!
wait_window "$product" 100 || fail "the installed program shows no strip"
read -r -a place < <(probe window "$product")
xdotool mousemove $((place[4] + 132)) $((place[5] + 700)) click 1
wait_window "About Velmar" 50 || fail "no About window"
[[ "$(probe foreground)" == "About Velmar" ]] || fail "the About window is not in the foreground: $(probe foreground)"
status=0
timeout 60 bash "$runner" "$WINEPREFIX" "$exe" >/dev/null 2>&1 || status=$?
((status == 0)) || fail "a second start ended with status $status"
sleep 2
[[ "$(probe windows "$product")" == 1 ]] || fail "$(probe windows "$product") strips after a second start"
[[ "$(probe foreground)" == "$product" ]] || fail "after a second start the foreground is '$(probe foreground)'"
kill -0 "$app_pid" 2>/dev/null || fail "the first start ended after the second"

# A click on the opacity slider (a page to the left of its handle) changes the opacity and keeps the tool window.
read -r -a before < <(probe window "$product")
((before[8] & 0x80)) || fail "the strip is no tool window: ${before[*]:8}"
xdotool mousemove $((before[4] + 20)) $((before[5] + 188)) click 1
for _ in $(seq 50); do
    read -r -a after < <(probe window "$product")
    [[ "${after[9]}" != "${before[9]}" ]] && break
    sleep 0.1
done
[[ "${after[9]}" != "${before[9]}" ]] || fail "the slider click left the opacity at ${after[9]}"
((after[8] & 0x80 && after[8] & 0x80000)) || fail "after the opacity change the extended style is ${after[8]}"
echo "opacity ${before[9]} -> ${after[9]}, extended style ${before[8]} -> ${after[8]}"

# The uninstaller (here in its folder, so that it is waited for) leaves a running program's installation whole.
wine "$folder\\Uninstall.exe" /S "_?=$folder" || true
[[ -f "$(unix_path "$exe")" && -n "$(reg_value "$key" DisplayName)" && -f "$(unix_path "$shortcut")" ]] ||
    fail "the uninstaller took part of the installation while the program ran"

# Exit (Command1) ends the program with status 0.
xdotool mousemove $((before[4] + 132)) $((before[5] + 744)) click 1
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || fail "Exit ended the program with status $status"

# The uninstaller as Apps & features starts it (it goes on from a copy of itself, so the session is waited for).
uninstall=$(reg_value "$key" UninstallString)
[[ "$uninstall" =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "UninstallString '$uninstall'"
wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} /S
check_clean "after uninstalling for all users"

# For the current user alone, without the start at sign-in.
wine "$setup" /S /CurrentUser || fail "the setup for the current user ended with status $?"
key="HKCU\\$uninstall_key"
folder=$(reg_value "$key" InstallLocation)
[[ "${folder,,}" == 'c:\users\'*'\appdata\local\programs\velmar orbisk' ]] || fail "per-user folder '$folder'"
[[ -f "$(unix_path "$folder\\velmar-orbisk.exe")" ]] || fail "no program in $folder"
[[ -z "$(reg_value "HKLM\\$uninstall_key" DisplayName)" ]] || fail "a per-user setup wrote the machine's key"
[[ -z "$(reg_value "$run_key" "$product")" ]] || fail "a Run value without /StartAtSignIn"
[[ "$(reg_value "$key" UninstallString)" == "\"$folder\\Uninstall.exe\" /CurrentUser" ]] ||
    fail "UninstallString '$(reg_value "$key" UninstallString)'"
user_shortcut=$(find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Velmar Orbisk.lnk')
[[ -n "$user_shortcut" ]] || fail "no Start menu shortcut of the user's"
wine "$folder\\Uninstall.exe" /CurrentUser /S
check_clean "after uninstalling for the current user"
echo "setup under Wine: passed ($((SECONDS - started)) s)"
