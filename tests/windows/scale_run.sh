#!/usr/bin/env bash
# Runs a Windows program of the build under Wine at a screen DPI, as a Windows user sets 125 % or
# 150 % in the display settings: the DPI goes where Windows keeps it, LogPixels in the user's
# "Control Panel\Desktop" key, which Wine reads as each program starts.
#
#   scale_run.sh DPI EMULATOR PROGRAM [ARGS...]
#
# EMULATOR is CTest's (wine_run.sh), which also makes the prefix when it is missing. The prefix
# ($WINEPREFIX) must be one that no other test uses meanwhile: they would see the DPI too.
set -euo pipefail
dpi=${1:?DPI, as 96, 120, 144, 168 or 192}
emulator=${2:?the emulator that runs a Windows program}
shift 2
: "${WINEPREFIX:?a Wine prefix of these runs alone}"

bash "$emulator" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null
exec bash "$emulator" "$@"
