#!/usr/bin/env bash
# The seeded storm of tests/e2e/storm_run.sh against the Windows program from the portable zip in
# Wine's virtual desktop: clicks, double clicks, drags that end on every kind of field, wheel,
# keys, typing, the Alt commands, the round buttons and the tabs, with a probe every 25 actions
# that the program answers (Alt+I shows the Info window within 5 seconds, Escape closes it, as
# window_probe sees the window list); at the end Alt+Z and Alt+K give the report of the start
# byte for byte, read by read_clipboard.
#
#   storm_run.sh ZIP WINDOW_PROBE.EXE READ_CLIPBOARD.EXE
#
# PEGULON_STORM_SECONDS (60) and PEGULON_STORM_SEED (1) run another storm, or a longer one.
# PEGULON_TEST_WINEPREFIX names a Wine prefix of the test's own, made when missing and kept.
set -euo pipefail
zip=${1:?path to the portable zip}
probe=${2:?path to window_probe.exe}
reader=${3:?path to read_clipboard.exe}
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../e2e

source "$e2e/prelude.sh"
require_tools --for windows Xvfb xauth xdotool wine wineserver unzip
[ -f "$zip" ] || fail "no $zip: bash scripts/windows.sh makes it"

make_workdir
WINEPREFIX=${PEGULON_TEST_WINEPREFIX:-$workdir/wineprefix}
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$workdir"' EXIT
unset WINEPATH
unzip -q "$zip" -d "$workdir"

cat >"$workdir/drive.sh" <<'DRIVE'
# Not -e: a step that fails is noted in $out.fail and the run goes on to its end.
set -uo pipefail
program=$1
probe=$2
reader=$3
out=$4
e2e=$5
source "$e2e/prelude.sh"
source "$e2e/../windows/wine_server.sh"
source "$e2e/storm_actions.sh"
start_wine_server
seconds=${PEGULON_STORM_SECONDS:-60}
RANDOM=${PEGULON_STORM_SEED:-1}
# The probe and the reader run in the program's desktop, where they see the program's windows.
start_virtual_desktop "$program" "$out.log" window_probe.exe read_clipboard.exe

shown() { wine "$probe" visible "$1" 2>/dev/null; }
within() {
    local tenths=$1
    shift
    for _ in $(seq "$(scaled "$tenths")"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
closed() { ! shown "$1"; }
# The main window's client area, in the desktop's X window, where storm_action points.
at() { xdotool mousemove --window "$desktop" $((ox + $1)) $((oy + $2)); }
# The largest of the processes started for the program: Wine's loader of pegulon.exe and the
# program itself.
memory() {
    local pid
    for pid in $(pgrep -f 'Pegulon.pegulon\.exe'); do
        awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null
    done | sort -n | tail -n1
}
copy() {
    rm -f "$1"
    xdotool key alt+k
    within 50 wine "$reader" "$1" 2>/dev/null
}
# Alt+I shows the Info window within 5 seconds and Escape closes it: the program answers. What
# the storm left open is closed first.
answers() {
    local i
    for i in 1 2 3; do
        xdotool key Escape
        sleep 0.2
    done
    xdotool key alt+i
    within 50 shown Info || return 1
    xdotool key Escape
    within 50 closed Info
}

within 900 shown Info || echo "no Info window at the start" >>"$out.fail"
xdotool key Escape
within 100 closed Info || echo "Escape leaves the Info window of the start open" >>"$out.fail"
read -r ox oy < <(wine "$probe" origin "Pegulon 3.1" 2>/dev/null | tr -d '\r')
: "${ox:=0}" "${oy:=0}"
copy "$out.start" || echo "at the start Alt+K copied nothing" >>"$out.fail"
rss_start=$(memory)

actions=0 probes=0 answered=0 seen_boxes=0
end=$((SECONDS + seconds))
while ((SECONDS < end)); do
    storm_action
    actions=$((actions + 1))
    sleep "0.0$((RANDOM % 9 + 1))"
    if ((actions % 25 == 0)); then
        probes=$((probes + 1))
        shown Pegulon && seen_boxes=$((seen_boxes + 1))
        if ! answers; then
            echo "no answer after action $actions: $(IFS='|'; echo "${log[*]}")" >>"$out.fail"
            break
        fi
        answered=$((answered + 1))
    fi
done
answers || true
# The first page, as at the start; its recompute, and the reset's own, may fail on what the storm
# typed, until the reset has reached every field.
at 135 19
xdotool click 1
for _ in 1 2 3 4; do
    sleep 0.4
    for _ in 1 2 3 4 5; do
        shown Pegulon || break
        xdotool key Escape
        sleep 0.3
    done
    xdotool key alt+z
done
sleep 0.4
copy "$out.end" || echo "after the storm Alt+K copied nothing" >>"$out.fail"
rss_end=$(memory)
echo "storm: seed ${PEGULON_STORM_SEED:-1}, $seconds s, $actions actions, $drags drags," \
    "$copies copies, a box at $seen_boxes of $probes probes, $answered of $probes probes" \
    "answered, memory ${rss_start:-?} to ${rss_end:-?} kB" >"$out.summary"
DRIVE

drive_on_own_display $((${PEGULON_STORM_SECONDS:-60} + 240)) "$workdir/drive.sh" \
    "$workdir/Pegulon/pegulon.exe" "$probe" "$reader" "$workdir/report" "$e2e"
cat "$workdir/report.summary" 2>/dev/null || fail "the storm did not run to its end"
[ ! -e "$workdir/report.fail" ] || fail "$(cat "$workdir/report.fail")"
if ! cmp -s "$workdir/report.start" "$workdir/report.end"; then
    echo "FAIL: after the storm the report differs from the start's:"
    diff <(od -c "$workdir/report.start") <(od -c "$workdir/report.end") | head -20
    exit 1
fi
echo "1 passed, 0 failed"
