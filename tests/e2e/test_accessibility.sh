#!/usr/bin/env bash
# The real program through AT-SPI, as a screen reader sees it (a D-Bus session and an accessibility bus of the
# test's own): the strip is a frame named "Velmar Orbisk", the clock a label named by its line, the hidden file-system
# labels are not there, and the About window is a dialog.
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)

# A D-Bus session of our own, which ends with the script.
if [[ -z "${E2E_OWN_DBUS:-}" ]]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (package dbus)" >&2; exit 1; }
    exec env E2E_OWN_DBUS=1 dbus-run-session -- bash "$0" "$@"
fi
source "$here/xvfb.sh"
source "$here/screens.sh"

launcher=/usr/libexec/at-spi-bus-launcher
[[ -x "$launcher" ]] || fail "the accessibility bus is missing (scripts/setup.sh --tests installs at-spi2-core)"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    fail "python3-gi or gir1.2-atspi-2.0 is missing (scripts/setup.sh --tests installs them)"

e2e_start_xvfb
e2e_start_wm
"$launcher" --launch-immediately >"$e2e_tmp/atspi.log" 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; e2e_cleanup' EXIT

e2e_start_app env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary"
e2e_wait_named "Velmar Orbisk" 80 >/dev/null || fail "no main window: $(cat "$e2e_tmp/app.log")"
sleep 1.5  # past the first tick: the clock shows its line
xdotool mousemove 1144 700 click 1  # ABOUT
e2e_wait_named "About Velmar" 30 >/dev/null || fail "no About window"
sleep 0.5

# The program's accessible tree, "role|name" a line, its windows at depth 0 and their children indented.
/usr/bin/python3 - >"$e2e_tmp/tree" <<'PY'
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(i)
    if app is None or app.get_name() != "Velmar Orbisk":
        continue
    def walk(node, depth):
        print("  " * depth + node.get_role_name() + "|" + (node.get_name() or ""))
        for j in range(node.get_child_count()):
            child = node.get_child_at_index(j)
            if child is not None:
                walk(child, depth + 1)
    for j in range(app.get_child_count()):
        walk(app.get_child_at_index(j), 0)
PY
cp "$e2e_tmp/tree" "$out/accessibility-tree.txt"
tree=$(cat "$e2e_tmp/tree")
[[ -n "$tree" ]] || fail "the program is not on the accessibility bus: $(cat "$e2e_tmp/app.log" "$e2e_tmp/atspi.log")"
grep -qx "frame|Velmar Orbisk" <<<"$tree" || fail "the strip is not a frame named Velmar Orbisk: $(grep -v '^ ' <<<"$tree")"
grep -qx "dialog|About Velmar" <<<"$tree" || fail "the About window is not a dialog: $(grep -v '^ ' <<<"$tree")"
clock=$(grep -E '^ +label\|[^ ]+ [^ ]+$' <<<"$tree" | grep -E '[0-9]:[0-9][0-9]' | head -n 1 || true)
[[ -n "$clock" ]] || fail "no label with the clock's line: $(grep '^  ' <<<"$tree" | head -n 40)"
echo "the clock: $clock"
for hidden in "File System" "ext4" "btrfs" "xfs" "overlay"; do
    ! grep -qxE " +label\|$hidden" <<<"$tree" || fail "the hidden label \"$hidden\" is exposed"
done
grep -qxE " +label\|Disk Size" <<<"$tree" || fail "the shown labels are missing: $(grep '^  ' <<<"$tree" | head -n 40)"
echo "accessibility: passed"
