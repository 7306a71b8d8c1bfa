#!/usr/bin/env bash
# Starts Pegulon under Xvfb and uses it as a person would, with xdotool: closes the info window
# that greets every start, steps the beer up three times, clicks the round "K" button and reads
# the report from the clipboard with xclip, a second program; opens and closes the formula
# window, right-clicks "urücksetzen" (which must change nothing), and closes the main window as a
# window manager does, which must end the program normally.
set -euo pipefail
program=${1:?path to the pegulon program}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/prelude.sh"
require_tools Xvfb xauth xdotool xclip python3

make_workdir

cat >"$workdir/drive.sh" <<'DRIVE'
set -euo pipefail
program=$1
out=$2
here=$3
source "$here/prelude.sh"
click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; sleep 0.3; }

# Every start begins with the info window in front of the main window.
start_in_german "$program" "$out.log"
xdotool getwindowname "$main" >"$out.title"
click "$info" 156 204 # "Schließen"
if xdotool search --onlyvisible --name '^Info$' >/dev/null; then
    echo "the info window is still open" >"$out.fail"
fi

for _ in 1 2 3; do
    click "$main" 219 62 # the beer stepper's up arrow
done
click "$main" 540 254 # the round "K" button itself
timeout "$(scaled 10)" xclip -o -selection clipboard >"$out.first"

click "$main" 540 306 # the round "F" button
formulas=$(timeout "$(scaled 10)" xdotool search --sync --onlyvisible --name '^F.* die Schlaumeier\.\.\.$' | head -n1)
xdotool getwindowname "$formulas" >"$out.formulas"
click "$formulas" 475 319 # "Schließen"
if xdotool search --onlyvisible --name 'Schlaumeier' >/dev/null; then
    echo "the formula window is still open" >"$out.fail"
fi

click "$main" 570 279 3 # a right click on "urücksetzen"
xclip -selection clipboard </dev/null
click "$main" 540 254
timeout "$(scaled 10)" xclip -o -selection clipboard >"$out.second"

python3 "$here/wm_close.py" "$main"
status=0
timeout "$(scaled 10)" tail --pid="$pid" -f /dev/null || status=124
wait "$pid" || status=$?
echo "$status" >"$out.status"
trap - EXIT
DRIVE

drive_on_own_display 45 "$workdir/drive.sh" "$program" "$workdir/report" "$here"
[ ! -e "$workdir/report.fail" ] || fail "$(cat "$workdir/report.fail")"
title=$(cat "$workdir/report.title")
[[ "$title" == "Pegulon 3.1" ]] || fail "the title bar reads '$title'"
formulas=$(cat "$workdir/report.formulas")
[[ "$formulas" == "Für die Schlaumeier..." ]] || fail "the formula window is named '$formulas'"

for copy in first second; do
    check_report "$workdir/report.$copy" "the $copy report"
done
status=$(cat "$workdir/report.status")
[[ "$status" == 0 ]] || fail "closing the main window ended the program with status $status"
echo "1 passed, 0 failed"
