#!/usr/bin/env bash
# Starts Pegulon natively on a Wayland compositor (weston, on its X11 backend under Xvfb, which
# gives it a seat that xdotool drives) and uses it as a person would. Qt draws the title bars
# there itself, with a maximise button on every window although the windows have fixed sizes;
# weston ends a client that shows a maximised window at another size than the configured one.
# So each window's maximise button is clicked (and weston's own maximise shortcut pressed on the
# info window), and the screen must look the same afterwards, the program still running. Then
# the report copied with "K" is read with wl-paste, a second program, and the main window's
# close button must end the program normally. Each window must have the keyboard as it opens,
# and the main window again when one closes, without a click. What the test relies on is checked
# first and named when it does not hold: that weston's pointer follows xdotool's.
set -euo pipefail
program=${1:?path to the pegulon program}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/prelude.sh"
require_tools Xvfb xauth weston xdotool wl-paste python3
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "SKIP: Qt's Wayland platform plugin is not installed (Debian package qt6-wayland)"
    exit 77
fi

make_workdir

cat >"$workdir/drive.sh" <<'DRIVE'
set -euo pipefail
program=$1
work=$2
here=$3
source "$here/prelude.sh"
source "$here/expected_report.sh"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
fail() {
    echo "FAIL: $*"
    echo "--- the program's output:"
    cat "$work/program.log" 2>/dev/null || true
    echo "--- weston's last lines:"
    tail -n 15 "$work/weston.log" 2>/dev/null || true
    exit 1
}

# A compositor of the test's own, sharing nothing with a desktop that may already run on the machine.
# Without its animations a closed window is gone, and the next one has the keyboard, at once:
# the screens the test compares do not depend on how far a fade has come.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cat >"$work/weston.ini" <<'INI'
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
socket=pegulon-test-$$
weston --backend=x11-backend.so --use-pixman --config="$work/weston.ini" --idle-time=0 \
    --socket="$socket" --width=1024 --height=768 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start"
export WAYLAND_DISPLAY=$socket

# weston's X11 backend learns where the pointer is from the pointer entering its window, which
# fills the top left of a larger X screen: the pointer leaves it and comes back. weston draws the
# pointer into its output, so a pointer that weston follows shows in the screen where it was
# moved to, and nowhere else.
pointer_shot() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    python3 "$here/weston_screen.py" save "$work/$3"
}
xdotool mousemove 1200 1000
sleep 0.2
for _ in $(seq 20); do
    pointer_shot 900 600 pointer-a
    pointer_shot 960 660 pointer-b
    pointer_shot 900 600 pointer-a2
    settled=$(python3 "$here/weston_screen.py" differing "$work/pointer-a" "$work/pointer-a2" 32)
    ((settled == 0)) && break
done
((settled == 0)) || fail "weston's screen does not settle"
# weston's pointer is a sprite of about 20 x 30 pixels below and right of its hot spot.
pointer_seen_at() {
    (($(python3 "$here/weston_screen.py" differing "$work/pointer-a" "$work/pointer-b" \
        "$1" "$2" $(($1 + 32)) $(($2 + 32))) > 0))
}
pointer_seen_at 900 600 && pointer_seen_at 960 660 ||
    fail "weston's pointer does not follow the X pointer"

# Only the Wayland platform: no way back to X11.
env -u DISPLAY QT_QPA_PLATFORM=wayland LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$program" \
    >"$work/program.log" 2>&1 &
pid=$!
pids+=("$pid")

shot=0
# The screen, with the pointer aside in the same place each time.
screen() {
    xdotool mousemove 1010 760
    sleep 0.2
    shot=$((shot + 1))
    python3 "$here/weston_screen.py" save "$work/screen$shot"
}
# Waits until the condition holds for the maximise buttons on the screen, one line each in
# $buttons: the button's middle x y, the brightness of the window's content below it and the
# title bar's state. The window the condition finds ($matched) must then have the keyboard, drawn
# as an active title bar: the test types into it, and compares screens across a click on its
# title bar, which would activate it. Every other window must draw its title bar inactive by
# then: a slow build draws that a while after the new window has taken the keyboard, and a screen
# in between would differ from every later one.
wait_until() {
    local condition=$1 what=$2 found=false
    for _ in $(seq 60); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $what"
        screen
        buttons=$(python3 "$here/weston_screen.py" buttons "$work/screen$shot")
        if "$condition"; then
            found=true
            [[ $matched == *" active" ]] &&
                ! grep -vxF "$matched" <<<"$buttons" | grep -q ' active$' && return 0
        fi
        sleep 0.3
    done
    $found && fail "the $what has no keyboard, or another window still draws itself active;" \
        "maximise buttons seen: $buttons"
    fail "no $what; maximise buttons seen: ${buttons:-none}"
}
info_shown() { matched=$(grep ' dark ' <<<"$buttons"); }
main_alone() {
    matched=$buttons
    [[ -n $buttons && $buttons != *dark* && $(wc -l <<<"$buttons") == 1 ]]
}
formulas_shown() { matched=$(grep -v "^$mx $my " <<<"$buttons"); }

# Takes screens until two in a row differ below weston's panel by no more than a blinking text
# cursor: a slow build (the sanitizer's, on two busy cores) may still be drawing a button let go
# or a title bar's state when a fast one has long finished.
settled_screen() {
    local previous
    screen
    for _ in $(seq "$(scaled 10)"); do
        previous=$shot
        sleep 0.3
        screen
        (($(python3 "$here/weston_screen.py" differing "$work/screen$previous" \
            "$work/screen$shot" 32) <= 30)) && return 0
    done
}

# Asks to maximise a window, then checks that the program runs on and that the screen below
# weston's panel looks as before (but for a blinking text cursor).
survives() {
    local what=$1
    shift
    screen
    local before=$shot
    "$@"
    sleep 1.5
    kill -0 "$pid" 2>/dev/null || fail "maximising $what ended the program"
    settled_screen
    local changed
    changed=$(python3 "$here/weston_screen.py" differing "$work/screen$before" "$work/screen$shot" 32)
    ((changed < 100)) || fail "maximising $what changed $changed pixels of the screen"
}

# Makes a window draw itself again: a button pressed, the pointer taken off it before it is let
# go. A window that took a maximised state at its own size is ended by weston at its next frame.
redraw() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.3
    xdotool mousemove 1010 760 mouseup 1
}
# Clicks the maximise button at $1 $2, then redraws by the button at $3 $4.
maximise_by_button() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.5
    redraw "$3" "$4"
}
# Weston's own shortcut maximises the window that has the keyboard.
maximise_by_shortcut() {
    xdotool key super+shift+m
    sleep 0.5
    redraw "$1" "$2"
}

# Every start begins with the info window in front of the main window; its content below the
# title bar is dark.
wait_until info_shown "info window at the start"
read -r x y _ <<<"$matched"
# "Schließen" lies 105 pixels left of and 219 below the maximise button's middle.
survives "the info window by its title bar" maximise_by_button "$x" "$y" $((x - 105)) $((y + 219))
survives "the info window by weston's shortcut" maximise_by_shortcut $((x - 105)) $((y + 219))
xdotool key Escape

wait_until main_alone "main window after the info window closed"
read -r mx my _ <<<"$buttons"
survives "the main window by its title bar" xdotool mousemove "$mx" "$my" click 1

# A click in the main window's client area, which starts 589 pixels left of and 15 below the
# maximise button's middle.
click() {
    xdotool mousemove $((mx - 589 + $1)) $((my + 15 + $2)) click 1
    sleep 0.3
}
for _ in 1 2 3; do
    click 219 62 # the beer stepper's up arrow
done
# The window draws on: frozen, it would show the old count.
after_maximise=$shot
screen
changed=$(python3 "$here/weston_screen.py" differing "$work/screen$after_maximise" "$work/screen$shot" 32)
((changed > 20)) || fail "the main window no longer draws itself after being maximised"
click 540 254 # the round "K" button
timeout "$(scaled 10)" wl-paste --no-newline >"$work/report" || fail "wl-paste read nothing"
report=$(cat "$work/report"; printf x)
report=${report%x}
if [[ "$report" != "$expected_report" ]]; then
    echo "the report differs from the expected one:"
    diff <(printf '%s' "$expected_report" | od -c) <(printf '%s' "$report" | od -c) | head -40
    fail "wrong report"
fi

# wl-paste took the keyboard for a moment: a click, not a key.
click 540 306 # the round "F" button
wait_until formulas_shown "formula window"
read -r fx fy _ <<<"$matched"
# "Schließen" lies 5 pixels left of and 334 below the maximise button's middle.
survives "the formula window by its title bar" \
    maximise_by_button "$fx" "$fy" $((fx - 5)) $((fy + 334))
xdotool key Escape
wait_until main_alone "main window after the formula window closed"

# The main window's close button, 23 pixels right of the maximise button's middle.
xdotool mousemove $((mx + 23)) "$my" click 1
status=0
timeout "$(scaled 10)" tail --pid="$pid" -f /dev/null || fail "closing the main window did not end the program"
wait "$pid" || status=$?
[[ $status == 0 ]] || fail "closing the main window ended the program with status $status"
DRIVE

# weston's output takes the top left of a larger virtual screen, which the pointer can leave.
status=0
on_own_display -screen 1280x1024x24 300 bash "$workdir/drive.sh" "$program" "$workdir" "$here" ||
    status=$?
if ((status != 0)); then
    ((status != 124)) || echo "FAIL: driving the program did not finish"
    exit 1
fi
echo "1 passed, 0 failed"
