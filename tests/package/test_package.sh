#!/usr/bin/env bash
# The Debian package: what it installs and how, what it depends on, its documents, lintian's verdict, and a
# desktop entry that validates.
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

listing=$(dpkg-deb -c "$deb")
contents=$(awk '{print $6}' <<<"$listing")
for path in ./usr/bin/velmar-orbisk ./usr/share/applications/velmar-orbisk.desktop \
    ./usr/share/icons/hicolor/32x32/apps/velmar-orbisk.png ./usr/share/icons/hicolor/256x256/apps/velmar-orbisk.png \
    ./usr/share/doc/velmar-orbisk/copyright ./usr/share/doc/velmar-orbisk/changelog.Debian.gz \
    ./usr/share/man/man1/velmar-orbisk.1.gz; do
    grep -qx "$path" <<<"$contents" || fail "package lacks $path"
done

# Owned by root; folders 0755, the program 0755, every other file 0644.
while read -r mode owner _ _ _ path; do
    [[ "$owner" == root/root ]] || fail "$path is owned by $owner"
    case "$mode:$path" in
    d*) expected=drwxr-xr-x ;;
    *:./usr/bin/velmar-orbisk) expected=-rwxr-xr-x ;;
    *) expected=-rw-r--r-- ;;
    esac
    [[ "$mode" == "$expected" ]] || fail "$path has mode $mode, not $expected"
done <<<"$listing"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -q "$library" <<<"$depends" || fail "package does not depend on $library"
done
if grep -q -- "-dev" <<<"$depends"; then fail "package depends on a development package: $depends"; fi
# The fixed-pixel layout needs the metric-compatible fonts; native Wayland needs Qt's Wayland plug-in.
for font in fonts-liberation2 fonts-liberation; do
    grep -qE "(^|, )$font(,|$)" <<<"$depends" || fail "package does not depend on $font: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE "(^|, )qt6-wayland(,|$)" <<<"$recommends" || fail "package does not recommend qt6-wayland: $recommends"

# Debian policy: no lintian error. Its other remarks are shown, not counted.
lintian --fail-on none --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian did not run: $(cat "$work/lintian.log")"
cat "$work/lintian.log"
! grep -q "^E: " "$work/lintian.log" || fail "lintian reports errors"

# Its dependencies resolve on this system (a simulation: nothing is installed).
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    fail "the package would not install: $(tail -n 5 "$work/apt.log")"
grep -q "^Inst velmar-orbisk" "$work/apt.log" || fail "apt would not install the package: $(tail -n 5 "$work/apt.log")"

# The installed program starts from the package's own files.
dpkg-deb -x "$deb" "$work/root"
kind=$(file "$work/root/usr/bin/velmar-orbisk")
grep -q "ELF" <<<"$kind" || fail "the packaged program is not an executable"
grep -q ", stripped" <<<"$kind" || fail "the packaged program is not stripped: $kind"
bash "$source/scripts/check-runpath.sh" "$work/root/usr/bin/velmar-orbisk" || fail "the packaged program's RUNPATH"
"$work/root/usr/bin/velmar-orbisk" --version | grep -qx "velmar-orbisk 2.0.0" || fail "the packaged program's version"

# Gzipped at level 9 with no name and no time stamp: flags (byte 4) 0, time (bytes 5 to 8) 0, extra flags (byte 9) 2.
doc="$work/root/usr/share/doc/velmar-orbisk"
man_page="$work/root/usr/share/man/man1/velmar-orbisk.1.gz"
for gz in "$doc/changelog.Debian.gz" "$man_page"; do
    header=$(od -An -tu1 -N10 "$gz" | tr -s ' ')
    [[ "$header" == " 31 139 8 0 0 0 0 0 2 "* ]] || fail "$gz is not gzipped -9n: header$header"
done
zcat "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^velmar-orbisk (2.0.0-1) " || fail "changelog is not of 2.0.0-1"
head -n 1 "$doc/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "copyright is not machine-readable"

# The manual page renders without a warning and tells the options, the figures' sources and the power commands.
rendered=$(MANWIDTH=80 man --warnings -l "$man_page" 2>"$work/man.err") || fail "man failed: $(cat "$work/man.err")"
[[ ! -s "$work/man.err" ]] || fail "the manual page has warnings: $(cat "$work/man.err")"
for text in "--help" "--version" "statvfs" "/sys/class/power_supply" "systemctl poweroff -i --no-ask-password" \
    "loginctl --no-ask-password terminate-session" "systemctl reboot -i --no-ask-password" "qt6-wayland"; do
    grep -qF -- "$text" <<<"$rendered" || fail "the manual page does not mention $text"
done
echo "package: passed"
