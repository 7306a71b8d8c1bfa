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

# The Wine server and the services of a new prefix would otherwise start inside the first test
# and keep its output open; started here, away from it, they serve every test. One test at a time
# does this, so that no program starts in a prefix that another test's wineboot is still making.
prefix=${WINEPREFIX:-${HOME:?}/.wine}
mkdir -p -- "$(dirname -- "$prefix")"
exec 8<"$(dirname -- "$prefix")"
flock 8
# The server and the services outlive this script: they must not hold the lock.
wineserver -p 30 </dev/null >/dev/null 2>&1 8<&- || true
wine wineboot --init </dev/null >/dev/null 2>&1 8<&- || true
exec 8<&-

exec wine "$@"
