#!/usr/bin/env bash
# Starts the Windows program from the portable zip in Wine's virtual desktop, which activates
# windows as Windows does, and uses it by the keyboard alone: the info window that greets every
# start must have the keyboard at once, so that Escape closes it; the main window must have it
# back then, so that Alt+F opens the formula window, which must have it too, and Escape closes
# that. window_probe, a second Windows program, tells which window is shown and which is active.
#
#   virtual_desktop.sh ZIP WINDOW_PROBE.EXE
#
# PEGULON_TEST_WINEPREFIX names a Wine prefix of the test's own, made when missing and kept.
set -euo pipefail
zip=${1:?path to the portable zip}
probe=${2:?path to window_probe.exe}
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
set -euo pipefail
program=$1
probe=$2
work=$3
e2e=$4
source "$e2e/prelude.sh"
source "$e2e/../windows/wine_server.sh"
start_wine_server
# The probe runs in the program's desktop, where it sees the program's windows.
start_virtual_desktop "$program" "$work/program.log" window_probe.exe

foreground() { wine "$probe" foreground 2>/dev/null | tr -d '\r'; }
shown() { wine "$probe" visible "$1" 2>/dev/null; }
# Polls for up to SECONDS (scaled) until the command succeeds.
within() {
    local seconds=$1
    shift
    for _ in $(seq $(($(scaled "$seconds") * 2))); do
        "$@" && return 0
        sleep 0.5
    done
    return 1
}
active() { [[ $(foreground) == "$1" ]]; }
closed() { ! shown "$1"; }

info=Info
main="Pegulon 3.1"
formulas="Für die Schlaumeier..."
within 90 shown "$info" || fail "no info window at the start"
within 10 active "$info" || fail "the info window at the start has no keyboard: '$(foreground)' has it"
xdotool key Escape
within 10 closed "$info" || fail "Escape leaves the info window open"
within 10 active "$main" || fail "the main window has no keyboard after the info window closed: '$(foreground)' has it"
xdotool key alt+f
within 10 shown "$formulas" || fail "Alt+F opens no formula window"
within 10 active "$formulas" || fail "the formula window has no keyboard: '$(foreground)' has it"
xdotool key Escape
within 10 closed "$formulas" || fail "Escape leaves the formula window open"
within 10 active "$main" || fail "the main window has no keyboard after the formula window closed: '$(foreground)' has it"
DRIVE

drive_on_own_display 180 "$workdir/drive.sh" "$workdir/Pegulon/pegulon.exe" "$probe" "$workdir" "$e2e"
echo "1 passed, 0 failed"
