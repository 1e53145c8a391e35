#!/usr/bin/env bash
# The Debian package as a shop's PC gets it: made by CPack from this build, it holds exactly the
# program, the tool, the desktop entry, the icon, the AppStream data and the udev rule; it
# depends on Debian's own libraries and bundles none; its desktop entry and metainfo validate;
# and unpacked into a scratch root (never the real one) its binaries find every library and run.
#   debian_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps)"; exit 1; }
done
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null 2>&1) ||
    { echo "cpack failed"; exit 1; }
deb=$(ls "$work"/out/tolvane_*.deb)
echo "== $(basename "$deb")"

# The files, and nothing else: no library that Debian already has.
expected=$(cat <<'LIST'
./usr/bin/tolvane
./usr/bin/tolvane-tool
./usr/lib/udev/rules.d/70-tolvane-black-box.rules
./usr/share/applications/org.tolvane.Tolvane.desktop
./usr/share/icons/hicolor/scalable/apps/org.tolvane.Tolvane.svg
./usr/share/metainfo/org.tolvane.Tolvane.metainfo.xml
LIST
)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$expected" ] || fail "the package holds
$files
instead of
$expected"
dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/tolvane" || $6 == "./usr/bin/tolvane-tool" { if ($1 != "-rwxr-xr-x") exit 1 }' ||
    fail "a binary is not executable"

# Depends: the Debian runtime package of every library the binaries link.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended=$(echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
depends_on() { echo "$depended" | grep -qxF "$1"; }
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqcustomplot2.1-qt6 libjpeg62-turbo libusb-1.0-0; do
    depends_on "$p" || fail "Depends lacks $p"
done
[ "$(dpkg-deb -f "$deb" Package)" = tolvane ] || fail "the package is not named tolvane"
dpkg-deb --ctrl-tarfile "$deb" | tar -tvf - ./postinst | grep -q '^-rwxr-xr-x' || fail "postinst is not executable"

root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.tolvane.Tolvane.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.tolvane.Tolvane.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"
grep -q '^Icon=org.tolvane.Tolvane$' "$root/usr/share/applications/org.tolvane.Tolvane.desktop" ||
    fail "the desktop entry does not name the installed icon"
grep -Eq 'ATTR\{idVendor\}=="10c4", ATTR\{idProduct\}=="ea61".*GROUP="plugdev", MODE="0660", TAG\+="uaccess"' \
    "$root/usr/lib/udev/rules.d/70-tolvane-black-box.rules" || fail "the udev rule does not open the unit to plugdev"

# The installed binaries: every library found on this system and named in Depends by its
# package, none from the build folder.
for bin in tolvane tolvane-tool; do
    for lib in $(readelf -d "$root/usr/bin/$bin" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
        owners=$(dpkg -S "*/$lib" 2>/dev/null | sed 's/: .*//; s/, /\n/g' | sed 's/:.*//' | sort -u)
        found=0
        for owner in $owners; do depends_on "$owner" && found=1; done
        [ $found -eq 1 ] || fail "$bin links $lib, whose package ($owners) is not in Depends"
    done
    if ldd "$root/usr/bin/$bin" | grep -q 'not found'; then fail "$bin misses a library"; fi
    if readelf -d "$root/usr/bin/$bin" | grep -Eq 'R(UN)?PATH'; then fail "$bin keeps a run path"; fi
done
export QT_QPA_PLATFORM=offscreen
version=$("$root/usr/bin/tolvane" --version) || fail "tolvane --version"
echo "tolvane --version: $version"
echo "$version" | grep -q "$(dpkg-deb -f "$deb" Version)" || fail "the program's version is not the package's"
"$root/usr/bin/tolvane-tool" help | grep -q '^  simulate ' || fail "tolvane-tool help"
data="$work/data"
"$root/usr/bin/tolvane-tool" simulate sweep --data-dir "$data" --out "$data/dynoruns/Demo/run.SWP" >/dev/null ||
    fail "tolvane-tool simulate"
[ -s "$data/dynoruns/Demo/run.SWP" ] || fail "the installed tool wrote no test file"
[ $failed -eq 0 ] && echo "package OK"
exit $failed
