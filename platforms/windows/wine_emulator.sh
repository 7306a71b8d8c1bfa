#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: CTest's emulator in the windows preset.
# Wine hands no QT_* variable of the Unix environment to a Windows program; it does hand on a
# WINEQT_* one under the name without WINE, so every QT_* setting of a test goes that way.
# QtTest writes to the Windows debug channel unless told to use the standard error.
set -euo pipefail

export QT_FORCE_STDERR_LOGGING=1
while IFS='=' read -r name _; do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)

# The Wine server and the services of the prefix would otherwise start inside the first test and
# keep its output open. The first run that finds no server for the prefix starts one here, away
# from it, and a program that does nothing, with which Wine starts the services (and makes a new
# prefix); every later run uses them. The server ends 30 seconds after the last program, and the
# services with it (-p30: a separate "-p 30" would keep it for ever). One run at a time looks, so
# that no program starts in a prefix that another run is still making.
prefix=${WINEPREFIX:-${HOME:?}/.wine}
mkdir -p -- "$prefix"
exec 8<"$(dirname -- "$prefix")"
flock 8
# The server and the services outlive this script: they must not hold the lock.
if wineserver -p30 </dev/null >/dev/null 2>&1 8<&-; then
    wine cmd /c exit </dev/null >/dev/null 2>&1 8<&- || true
fi
exec 8<&-

exec wine "$@"
