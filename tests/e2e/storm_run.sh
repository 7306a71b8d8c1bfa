#!/usr/bin/env bash
# Input the program must survive, on X11 with xdotool. First without a window manager: after a
# message box closed by Enter and by Escape the main window has the keyboard again (Alt+K copies,
# Alt+I opens the Info window). Then a seeded storm under openbox: clicks, double clicks, drags
# that end on every kind of field, wheel, keys, typing, the Alt commands and the round buttons,
# with a probe every 25 actions that the program answers (Alt+I shows the Info window within 5
# seconds, Escape closes it) and never two message boxes at once; at the end Alt+Z and Alt+K give
# the report of the start byte for byte.
#   bash storm_run.sh PROGRAM
# PEGULON_STORM_SECONDS (60) and PEGULON_STORM_SEED (1) run another storm, or a longer one.
set -euo pipefail
program=${1:?path to the pegulon program}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/prelude.sh"
require_tools Xvfb xauth xdotool xclip openbox

make_workdir

cat >"$workdir/drive.sh" <<'DRIVE'
# Not -e: a step that fails is noted in $out.fail and the run goes on to its end.
set -uo pipefail
program=$1
out=$2
here=$3
source "$here/prelude.sh"
seconds=${PEGULON_STORM_SECONDS:-60}
RANDOM=${PEGULON_STORM_SEED:-1}

start_program() {
    start_in_german "$program" "$out.log"
    xdotool mousemove --window "$info" 156 204 click 1 # "Schließen"
    sleep 0.5
}
at() { xdotool mousemove --window "$main" "$1" "$2"; }
alive() { kill -0 "$pid" 2>/dev/null; }
boxes() { { xdotool search --onlyvisible --name '^Pegulon$' 2>/dev/null || true; } | wc -l; }
copy() {
    printf vorher | xclip -selection clipboard
    xdotool key alt+k
    sleep 0.4
    timeout "$(scaled 10)" xclip -o -selection clipboard || true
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
    for i in $(seq 20); do
        if xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1; then
            xdotool key Escape
            for i in $(seq 20); do
                xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1 || return 0
                sleep 0.25
            done
            return 1
        fi
        sleep 0.25
    done
    return 1
}

# Without a window manager nothing but the program gives the keyboard back.
start_program
copy >"$out.start"
[ "$(head -c 28 "$out.start")" = "Berechnete Daten vom Pegulon" ] ||
    echo "after the Info window of the start, Alt+K copied nothing" >>"$out.fail"
for closer in Return Escape; do
    at 196 62
    xdotool click --repeat 2 --delay 40 1 key ctrl+a type 0x
    box=$(timeout "$(scaled 10)" xdotool search --sync --onlyvisible --name '^Pegulon$' | head -n1)
    [ -n "$box" ] || echo "no message box for 0x" >>"$out.fail"
    xdotool key "$closer"
    sleep 0.5
    [ "$(boxes)" = 0 ] || echo "$closer did not close the message box" >>"$out.fail"
    [ -n "$(copy)" ] && [ "$(copy | head -c 28)" = "Berechnete Daten vom Pegulon" ] ||
        echo "after the box closed by $closer, Alt+K copied nothing" >>"$out.fail"
    answers || echo "after the box closed by $closer, Alt+I opened nothing" >>"$out.fail"
done
end_program

# The storm, under a window manager.
openbox >"$out.wm.log" 2>&1 &
wm=$!
sleep 1
start_program
rss_start=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
source "$here/storm_actions.sh"
actions=0 probes=0 answered=0 seen_boxes=0 most_boxes=0
end=$((SECONDS + seconds))
while ((SECONDS < end)); do
    storm_action
    actions=$((actions + 1))
    sleep "0.0$((RANDOM % 9 + 1))"
    if ! alive; then
        echo "the program ended after action $actions: ${log[*]}" >>"$out.fail"
        break
    fi
    shown=$(boxes)
    if ((shown > 0)); then
        seen_boxes=$((seen_boxes + 1))
    fi
    if ((shown > most_boxes)); then
        most_boxes=$shown
    fi
    if ((actions % 25 == 0)); then
        probes=$((probes + 1))
        if ! answers; then
            echo "no answer after action $actions: $(IFS='|'; echo "${log[*]}")" >>"$out.fail"
            break
        fi
        answered=$((answered + 1))
    fi
done
if alive; then
    answers || true
    # The first page, as at the start; its recompute, and the reset's own, may fail on what the
    # storm typed, until the reset has reached every field.
    at 135 19
    xdotool click 1
    for _ in 1 2 3 4; do
        sleep 0.4
        for _ in 1 2 3 4 5; do
            [ "$(boxes)" != 0 ] || break
            xdotool key Escape
            sleep 0.3
        done
        xdotool key alt+z
    done
    sleep 0.4
    copy >"$out.end"
    rss_end=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
fi
((most_boxes <= 1)) || echo "$most_boxes message boxes at once" >>"$out.fail"
echo "storm: seed ${PEGULON_STORM_SEED:-1}, $seconds s, $actions actions, $drags drags," \
    "$copies copies, after $seen_boxes actions a box, $answered of $probes probes answered," \
    "memory ${rss_start:-?} to ${rss_end:-?} kB" >"$out.summary"
end_program
kill "$wm" 2>/dev/null || true
trap - EXIT
DRIVE

drive_on_own_display $((${PEGULON_STORM_SECONDS:-60} + 120)) "$workdir/drive.sh" "$program" \
    "$workdir/report" "$here"
cat "$workdir/report.summary" 2>/dev/null || fail "the storm did not run to its end"
if [ -e "$workdir/report.fail" ]; then
    cat "$workdir/report.log"
    fail "$(cat "$workdir/report.fail")"
fi
if ! cmp -s "$workdir/report.start" "$workdir/report.end"; then
    echo "FAIL: after the storm the report differs from the start's:"
    diff <(od -c "$workdir/report.start") <(od -c "$workdir/report.end") | head -20
    exit 1
fi
echo "1 passed, 0 failed"
