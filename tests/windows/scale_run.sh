#!/usr/bin/env bash
# Runs a Windows program of the build under Wine at a screen DPI, as a Windows user sets 125 % or
# 150 % in the display settings: the DPI goes where Windows keeps it, LogPixels in the user's
# "Control Panel\Desktop" key, which Wine reads as each program starts.
#
#   scale_run.sh DPI EMULATOR PROGRAM [ARGS...]
#
# EMULATOR is CTest's (platforms/windows/wine_emulator.sh). The prefix ($WINEPREFIX) must be one
# that no other test uses meanwhile: they would see the DPI too. Wine makes it when it is missing,
# with the Wine server and the services, which are kept away from the test's output.
set -euo pipefail
dpi=${1:?DPI, as 96, 120, 144, 168 or 192}
emulator=${2:?the emulator that runs a Windows program}
shift 2
: "${WINEPREFIX:?a Wine prefix of these runs alone}"

if ! wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >/dev/null 2>&1; then
    echo "FAIL: Wine could not set LogPixels to $dpi in $WINEPREFIX"
    exit 1
fi
exec bash "$emulator" "$@"
