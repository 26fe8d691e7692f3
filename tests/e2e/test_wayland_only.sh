#!/usr/bin/env bash
# A Wayland session without XWayland (only WAYLAND_DISPLAY set) and without Qt's Wayland platform plug-in: the
# program says in one line what is missing and ends with status 2, instead of aborting inside Qt.
set -euo pipefail
binary=$1
source "$(dirname "$0")/xvfb.sh"  # its helpers; no X server is started

# Qt also searches its own plug-in folder whatever the environment says, so an installed plug-in cannot be hidden.
platforms=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/platforms
if compgen -G "$platforms/libqwayland*.so" >/dev/null; then
    echo "SKIP: Qt's Wayland platform plug-in (package qt6-wayland) is installed in $platforms; this test needs it absent"
    exit 77
fi

for setting in "WAYLAND_DISPLAY=wayland-velmar-test" \
    "WAYLAND_DISPLAY=wayland-velmar-test DISPLAY=:0 QT_QPA_PLATFORM=wayland"; do
    # shellcheck disable=SC2086 # the settings are split on purpose
    e2e_run_app env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE $setting "$binary"
    ((e2e_status == 2)) || fail "$setting: status $e2e_status, not 2: $(cat "$e2e_tmp/err")"
    (($(wc -l <"$e2e_tmp/err") == 1)) || fail "$setting: not one line: $(cat "$e2e_tmp/err")"
    grep -q "Wayland platform plug-in is not installed (Debian package qt6-wayland)" "$e2e_tmp/err" ||
        fail "$setting: said: $(cat "$e2e_tmp/err")"
    echo "$setting: $(cat "$e2e_tmp/err")"
done
echo "wayland only: passed"
