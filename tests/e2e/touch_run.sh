#!/usr/bin/env bash
# Starts Pegulon under Xvfb on a phone's screen, 1170 x 2532 pixels at a scale factor of 3 (an
# iPhone 13's 390 x 844), where the desktop window does not fit: the program must choose the
# touch form by itself. Taps as a finger would (xdotool's clicks): closes the info window, steps
# the beer up three times, scrolls down, taps the round "K" button and reads the report with
# xclip, which must be the desktop's; opens and closes the formula window. The screen after the
# info window closed is compared with the reference picture docs/screenshots/touch-390x844.png
# (PEGULON_UPDATE_PICTURE=1 writes it afresh).
set -euo pipefail
program=${1:?path to the pegulon program}
here=$(cd "$(dirname "$0")" && pwd)
reference="$here/../../docs/screenshots/touch-390x844.png"

source "$here/prelude.sh"
require_tools Xvfb xauth xdotool xclip python3

make_workdir

cat >"$workdir/drive.sh" <<'DRIVE'
set -euo pipefail
program=$1
out=$2
here=$3
source "$here/prelude.sh"
# Places in device pixels: the layout's at 390 x 844, three times.
tap() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

start_in_german "$program" "$out.log" QT_SCALE_FACTOR=3
xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p' >"$out.size"
tap "$info" 536 802 # "Schließen", a finger's height, below the lines
if xdotool search --onlyvisible --name '^Info$' >/dev/null; then
    echo "the info window is still open" >"$out.fail"
fi
sleep 0.5
python3 "$here/screen_png.py" save "$out.png"

for _ in 1 2 3; do
    tap "$main" 507 435 # the beer stepper's upper half
done
xdotool mousemove --window "$main" 585 1800
for _ in $(seq 10); do # to the end of the page
    xdotool click 5
    sleep 0.1
done
sleep 0.3
tap "$main" 99 1401 # the round "K" button
timeout "$(scaled 10)" xclip -o -selection clipboard >"$out.report"

tap "$main" 99 1725 # the round "F" button
formulas=$(timeout "$(scaled 10)" xdotool search --sync --onlyvisible --name 'Schlaumeier' | head -n1)
xdotool getwindowgeometry "$formulas" | sed -n 's/.*Geometry: //p' >"$out.formulas"
tap "$formulas" 573 1002 # "Schließen", below the formulas that scroll
if xdotool search --onlyvisible --name 'Schlaumeier' >/dev/null; then
    echo "the formula window is still open" >"$out.fail"
fi
kill "$pid"
wait "$pid" || true
trap - EXIT
DRIVE

drive_on_own_display -screen 1170x2532x24 60 "$workdir/drive.sh" "$program" "$workdir/report" "$here"
[ ! -e "$workdir/report.fail" ] || fail "$(cat "$workdir/report.fail")"
size=$(cat "$workdir/report.size")
[[ "$size" == 1170x2532 ]] || fail "the main window is $size, not the screen's 1170x2532"
formulas=$(cat "$workdir/report.formulas")
[[ "$formulas" == 1146x1080 ]] || fail "the formula window is $formulas, not 1146x1080"

check_report "$workdir/report.report" "the report"

if [[ ${PEGULON_UPDATE_PICTURE:-} == 1 ]]; then
    cp "$workdir/report.png" "$reference"
fi
# The text cursor in the maximum's field blinks: a few pixels may differ.
differing=$(python3 "$here/screen_png.py" differing "$workdir/report.png" "$reference")
if ((differing > 200)); then
    cp "$workdir/report.png" "${TMPDIR:-/tmp}/pegulon-touch-390x844.png"
    fail "$differing pixels differ from $reference (the screen: ${TMPDIR:-/tmp}/pegulon-touch-390x844.png)"
fi
# The same form on a screen of 480 x 844 at 3, the smallest phone-sized window WebKitGTK's
# browser makes: its picture once the info window closed, which the site test compares WebKitGTK's
# with (docs/screenshots/touch-480x844.png).
cat >"$workdir/picture.sh" <<'PICTURE'
set -euo pipefail
program=$1
out=$2
here=$3
source "$here/prelude.sh"
QT_SCALE_FACTOR=3 LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$program" >"$out.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
info=$(timeout "$(scaled 30)" xdotool search --sync --onlyvisible --name '^Info$' | head -n1)
timeout "$(scaled 10)" xdotool search --sync --onlyvisible --name '^Pegulon 3\.1$' >/dev/null
xdotool mousemove --window "$info" 536 802 click 1 # "Schließen"
sleep 0.8
python3 "$here/screen_png.py" save "$out.png"
kill "$pid"
wait "$pid" || true
trap - EXIT
PICTURE
if ! on_own_display -screen 1440x2532x24 60 \
    bash "$workdir/picture.sh" "$program" "$workdir/wide" "$here"; then
    echo "FAIL: the picture at 480 x 844 was not taken"
    cat "$workdir/wide.log" 2>/dev/null || true
    exit 1
fi
wide_reference="$here/../../docs/screenshots/touch-480x844.png"
if [[ ${PEGULON_UPDATE_PICTURE:-} == 1 ]]; then
    cp "$workdir/wide.png" "$wide_reference"
fi
differing=$(python3 "$here/screen_png.py" differing "$workdir/wide.png" "$wide_reference")
if ((differing > 200)); then
    cp "$workdir/wide.png" "${TMPDIR:-/tmp}/pegulon-touch-480x844.png"
    fail "$differing pixels differ from $wide_reference (the screen: ${TMPDIR:-/tmp}/pegulon-touch-480x844.png)"
fi
echo "1 passed, 0 failed"
