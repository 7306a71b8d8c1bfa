#!/usr/bin/env bash
# Starts Pegulon under Xvfb on a screen of 150 % (Xft.dpi 144) with scale factors it must not
# take as they are, and with ones it must keep: each time the main window must show at the size
# of a whole factor and close normally when the window manager asks it to.
set -euo pipefail
program=${1:?path to the pegulon program}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/prelude.sh"
require_tools Xvfb xauth xdotool python3

make_workdir

cat >"$workdir/drive.sh" <<'DRIVE'
set -euo pipefail
program=$1
workdir=$2
here=$3
source "$here/prelude.sh"

# What a desktop at 150 % tells its X programs. No xrdb: a few lines of Xlib do.
python3 - <<'XFT'
import ctypes
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
resources = b"Xft.dpi:\t144\n"
x11.XChangeProperty(display, x11.XDefaultRootWindow(display),
                    x11.XInternAtom(display, b"RESOURCE_MANAGER", 0),
                    x11.XInternAtom(display, b"STRING", 0), 8, 0, resources, len(resources))
x11.XCloseDisplay(display)
XFT

# QT_SCALE_FACTOR ("-" for none), the window's size, and whether a warning is due.
while read -r factor size warns; do
    log="$workdir/log"
    if [[ "$factor" == - ]]; then
        env -u QT_SCALE_FACTOR "$program" >"$log" 2>&1 &
    else
        QT_SCALE_FACTOR=$factor "$program" >"$log" 2>&1 &
    fi
    pid=$!
    main=$(timeout "$(scaled 20)" xdotool search --sync --onlyvisible --name '^Pegulon 3\.1$' | head -n1 || true)
    if [[ -z "$main" ]]; then
        echo "QT_SCALE_FACTOR=$factor: no main window"
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    shown=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
    [[ "$shown" == "$size" ]] || echo "QT_SCALE_FACTOR=$factor: the window is $shown, not $size"
    if [[ "$warns" == yes ]] && ! grep -q "^Pegulon: QT_SCALE_FACTOR=$factor " "$log"; then
        echo "QT_SCALE_FACTOR=$factor: no warning"
    fi
    # The info window greets every start; then the main window, as a window manager closes it.
    for window in $(xdotool search --onlyvisible --name '^Info$') "$main"; do
        python3 "$here/wm_close.py" "$window"
        sleep 0.3
    done
    status=0
    timeout "$(scaled 10)" tail --pid="$pid" -f /dev/null || status=124
    wait "$pid" || status=$?
    [[ "$status" == 0 ]] || echo "QT_SCALE_FACTOR=$factor: the program ended with status $status"
done <<'CASES'
- 626x387 no
0 626x387 yes
nan 626x387 yes
1000 626x387 yes
1.5 626x387 yes
2 1252x774 no
CASES
DRIVE

# The server must keep the root window's resources between the program's starts.
if ! on_own_display -screen 1920x1080x24 -noreset 150 \
    bash "$workdir/drive.sh" "$program" "$workdir" "$here" >"$workdir/report" 2>&1; then
    echo "FAIL: driving the program stopped early"
    cat "$workdir/report"
    exit 1
fi
if [[ -s "$workdir/report" ]]; then
    echo "FAIL:"
    cat "$workdir/report"
    exit 1
fi
echo "1 passed, 0 failed"
