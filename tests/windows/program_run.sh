#!/usr/bin/env bash
# Starts the Windows program under Wine on a virtual X server of its own and uses it as a person
# would, with xdotool: closes the info window that greets every start with Escape, steps the beer
# up three times, presses Alt+K and has read_clipboard, a second Windows program, read the report
# byte for byte; then closes the main window with Alt+F4, which must end the program normally,
# and reads the clipboard once more: the report outlives the program.
#
#   program_run.sh PROGRAM READ_CLIPBOARD.EXE [DLL_FOLDER...]
#
# PROGRAM is the portable zip, unpacked here into a folder whose path has blanks and umlauts and
# started from there with nothing but its own DLLs, or a pegulon.exe, which finds its DLLs in the
# DLL folders (Unix paths). A zip older than the program it was made from (BUILT_EXE, when set)
# is not what was built. PEGULON_TEST_WINEPREFIX names a Wine prefix of the test's own, made
# when missing and kept, whose Wine server this script ends before and after; without it the
# test makes a fresh prefix in a scratch folder (about 20 seconds more).
set -euo pipefail
program=${1:?path to pegulon.exe}
reader=${2:?path to read_clipboard.exe}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../e2e

source "$e2e/prelude.sh"
require_tools --for windows Xvfb xauth xdotool wine wineserver unzip

make_workdir
WINEPREFIX=${PEGULON_TEST_WINEPREFIX:-$workdir/wineprefix}
export WINEPREFIX
# However the test ends, nothing of Wine stays behind in the prefix.
trap 'wineserver -k 2>/dev/null || true; rm -rf "$workdir"' EXIT
export WINEDEBUG=-all
if [[ $program == *.zip ]]; then
    [ -f "$program" ] || {
        echo "FAIL: no $program: bash scripts/windows.sh makes it"
        exit 1
    }
    if [[ -n ${BUILT_EXE:-} && $BUILT_EXE -nt $program ]]; then
        echo "FAIL: $program is older than $BUILT_EXE: bash scripts/windows.sh makes it anew"
        exit 1
    fi
    folder="$workdir/Mein Ordner/Pegel Ä ü"
    mkdir -p "$folder"
    unzip -q "$program" -d "$folder"
    program=$folder/Pegulon/pegulon.exe
fi
# Without folders the program must find every DLL beside itself.
if (($#)); then
    WINEPATH=$(IFS=';' && printf '%s' "${*/#/Z:}")
    export WINEPATH
else
    unset WINEPATH
fi

cat >"$workdir/drive.sh" <<'DRIVE'
set -euo pipefail
program=$1
reader=$2
out=$3
e2e=$4
source "$e2e/prelude.sh"
source "$e2e/../windows/wine_server.sh"
start_wine_server

if wine "$reader" "$out.before" 2>/dev/null; then
    echo "the clipboard held a text before the program ran" >"$out.fail"
fi

wine "$program" >"$out.log" 2>&1 &
pid=$!
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
# Without a window manager no window gets the keyboard: a click brings the program to the front,
# and each window is given the keyboard as a window manager would.
keys() {
    xdotool windowfocus --sync "$1"
    xdotool key "$2"
}
# Under Wine without a window manager a key is now and then lost (the first Escape regularly): it
# is pressed again, as a person would, once a press has shown no effect.
keys_until() {
    local window=$1 key=$2 done=$3 _attempt
    for _attempt in $(seq "$(scaled 10)"); do
        keys "$window" "$key" 2>/dev/null || true
        for _ in 1 2 3 4; do
            "$done" && return 0
            sleep 0.5
        done
    done
    return 1
}
info_closed() { ! xdotool search --onlyvisible --name '^Info$' >/dev/null; }
copied() { wine "$reader" "$out.copied" 2>/dev/null; }
program_ended() { ! kill -0 "$pid" 2>/dev/null; }

# Every start begins with the info window in front of the main window.
info=$(timeout "$(scaled 90)" xdotool search --sync --onlyvisible --name '^Info$' | head -n1)
main=$(timeout "$(scaled 10)" xdotool search --sync --onlyvisible --name '^Pegulon 3\.1$' | head -n1)
click "$info" 20 20 # the window's background
keys_until "$info" Escape info_closed || echo "Escape leaves the info window open" >"$out.fail"

for _ in 1 2 3; do
    click "$main" 219 62 # the beer stepper's up arrow
done
# The copy is done when the clipboard holds a text; a wrong one is left for the comparison.
keys_until "$main" alt+k copied || true

keys_until "$main" alt+F4 program_ended || kill "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
echo "$status" >"$out.status"
wine "$reader" "$out.after" || true
DRIVE

drive_on_own_display 150 "$workdir/drive.sh" "$program" "$reader" "$workdir/report" "$e2e"
[ ! -e "$workdir/report.fail" ] || fail "$(cat "$workdir/report.fail")"

source "$e2e/expected_report.sh"
printf '%s' "$expected_report" >"$workdir/expected"
for copy in copied after; do
    when="after Alt+K"
    [[ $copy == copied ]] || when="after the program ended"
    [ -e "$workdir/report.$copy" ] || fail "no text on the clipboard $when"
    if ! cmp -s "$workdir/expected" "$workdir/report.$copy"; then
        echo "FAIL: $when the clipboard holds $(wc -c <"$workdir/report.$copy") bytes," \
            "not the $(wc -c <"$workdir/expected") of the report:"
        diff <(od -c "$workdir/expected") <(od -c "$workdir/report.$copy") | head -40
        exit 1
    fi
done
status=$(cat "$workdir/report.status")
[[ "$status" == 0 ]] || fail "Alt+F4 ended the program with status $status"
echo "1 passed, 0 failed"
