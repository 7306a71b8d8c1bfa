#!/usr/bin/env bash
# Makes the .deb with cpack, checks it with lintian, unpacks it with dpkg -x (the machine stays
# as it was), checks the installed desktop entry and metainfo, asks the installed program for
# its help and version without a display, and starts it under Xvfb until its main window shows.
set -euo pipefail
build=${1:?path to the build folder}

here=$(cd "$(dirname "$0")" && pwd)

source "$here/../e2e/prelude.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps file lintian appstreamcli \
    desktop-file-validate Xvfb xauth xdotool

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack did not make the package"
fi
deb=$work/out/pegulon_3.1.0.0_amd64.deb
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-wine qt6-translations-l10n libqt6widgets6 libc6; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
# Without Qt's Wayland plugin the program would run through XWayland on a Wayland desktop.
recommends=$(dpkg-deb --field "$deb" Recommends)
[[ $recommends == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $recommends"

# Lintian's warnings are advice; an error means Debian's tools would refuse or mishandle it.
if ! lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log"
    fail "lintian reports errors"
fi

root=$work/root
dpkg -x "$deb" "$root"
for file in usr/bin/pegulon usr/share/applications/pegulon.desktop \
    usr/share/metainfo/org.example.pegulon.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/pegulon.svg \
    usr/share/icons/hicolor/48x48/apps/pegulon.png usr/share/doc/pegulon/copyright \
    usr/share/doc/pegulon/changelog.gz; do
    [[ -f $root/$file ]] || fail "the package lacks /$file"
done
desktop-file-validate "$root/usr/share/applications/pegulon.desktop" ||
    fail "the desktop entry is not valid"
# The metainfo, and that the desktop entry it names is installed beside it.
appstreamcli validate-tree --no-net "$root" || fail "the metainfo is not valid"

program=$root/usr/bin/pegulon
# Help, version and a wrong option answer on a terminal without a display.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
help=$("${nodisplay[@]}" "$program" --help) || fail "--help failed"
[[ $help == "Aufruf: pegulon [Optionen]"* ]] || fail "--help reads: $help"
version=$("${nodisplay[@]}" "$program" --version) || fail "--version failed"
[[ $version == "Pegulon 3.1" ]] || fail "--version reads: $version"
status=0
"${nodisplay[@]}" "$program" --bogus 2>"$work/bogus.err" || status=$?
[[ $status == 2 ]] || fail "an unknown option ends with $status, not 2"
grep -q "Unbekannte Option „--bogus“" "$work/bogus.err" || fail "unknown option: $(cat "$work/bogus.err")"

cat >"$work/start.sh" <<'START'
set -euo pipefail
program=$1
"$program" -style Windows >"$2" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# Other windows (the info window) may stand in front: the main window is waited for by name.
timeout 30 xdotool search --sync --onlyvisible --name '^Pegulon 3\.1$' >/dev/null
kill -0 $pid
START
if ! on_own_display 45 bash "$work/start.sh" "$program" "$work/program.log"; then
    cat "$work/program.log"
    fail "the installed program did not show its main window"
fi

echo "1 passed, 0 failed"
