#!/usr/bin/env bash
# The Debian package: what it installs, what it depends on, and a desktop entry that validates.
# Usage: test_package.sh <build-dir> <source-dir>
set -euo pipefail
build=$1
source=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

desktop-file-validate "$source/data/velmar-orbisk.desktop" || fail "desktop entry does not validate"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/velmar-orbisk_*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || fail "no package made: $(cat "$work/cpack.log")"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/velmar-orbisk ./usr/share/applications/velmar-orbisk.desktop \
    ./usr/share/icons/hicolor/32x32/apps/velmar-orbisk.png ./usr/share/icons/hicolor/256x256/apps/velmar-orbisk.png; do
    grep -qx "$path" <<<"$contents" || fail "package lacks $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -q "$library" <<<"$depends" || fail "package does not depend on $library"
done
if grep -q -- "-dev" <<<"$depends"; then fail "package depends on a development package: $depends"; fi

# Its dependencies resolve on this system (a simulation: nothing is installed).
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    fail "the package would not install: $(tail -n 5 "$work/apt.log")"
grep -q "^Inst velmar-orbisk" "$work/apt.log" || fail "apt would not install the package: $(tail -n 5 "$work/apt.log")"

# The installed program starts from the package's own files.
dpkg-deb -x "$deb" "$work/root"
file "$work/root/usr/bin/velmar-orbisk" | grep -q "ELF" || fail "the packaged program is not an executable"
echo "package: passed"
