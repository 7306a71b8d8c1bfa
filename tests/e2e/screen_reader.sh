#!/usr/bin/env bash
# Starts Pegulon under Xvfb on its own session bus with the accessibility bus, closes the info
# window with Escape, and lets screen_reader.py read the main window's names, roles, keys and the
# chart's description from outside the program over AT-SPI, as a screen reader does. Skipped
# when the accessibility packages are missing.
set -euo pipefail
program=${1:?path to the pegulon program}
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
# pyatspi comes with Debian's Python, whatever other python3 comes first in the PATH.
python=/usr/bin/python3

source "$here/prelude.sh"
require_tools Xvfb xauth xdotool dbus-run-session
if [ ! -x "$launcher" ] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: at-spi2-core or python3-pyatspi is not installed"
    exit 77
fi

make_workdir

cat >"$workdir/drive.sh" <<'DRIVE'
set -euo pipefail
program=$1
here=$2
source "$here/prelude.sh"
launcher=$3
out=$4
python=$5
"$launcher" --launch-immediately >"$out.bus.log" 2>&1 &
bus=$!
# Qt speaks to the accessibility bus when a screen reader is running; here none is.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$program" >"$out.log" 2>&1 &
pid=$!
trap 'kill $pid $bus 2>/dev/null || true' EXIT
info=$(timeout "$(scaled 30)" xdotool search --sync --onlyvisible --name '^Info$' | head -n1)
sleep 0.5
xdotool key Escape
sleep 0.5
if xdotool search --onlyvisible --name '^Info$' >/dev/null; then
    echo "Escape did not close the info window" >"$out.fail"
fi
status=0
timeout "$(scaled 60)" "$python" "$here/screen_reader.py" >"$out.reader" 2>&1 || status=$?
echo "$status" >"$out.status"
DRIVE

if ! on_own_display 150 dbus-run-session -- bash "$workdir/drive.sh" "$program" "$here" \
    "$launcher" "$workdir/report" "$python"; then
    echo "FAIL: driving the program did not finish"
    cat "$workdir/report.log" "$workdir/report.bus.log" 2>/dev/null || true
    exit 1
fi
if [ -e "$workdir/report.fail" ]; then
    echo "FAIL: $(cat "$workdir/report.fail")"
    exit 1
fi
if [ "$(cat "$workdir/report.status")" != 0 ]; then
    echo "FAIL: what a screen reader reads:"
    cat "$workdir/report.reader"
    exit 1
fi
echo "PASS"
