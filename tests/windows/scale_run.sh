#!/usr/bin/env bash
# Runs a Windows program of the build under Wine at a screen DPI, as a Windows user sets 125 % or
# 150 % in the display settings: the DPI goes where Windows keeps it, LogPixels in the user's
# "Control Panel\Desktop" key, which Wine 8 reads as each program starts (and, when the user has
# none, "HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts").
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

# Through the emulator, which makes a new prefix the way it makes every test's: the server and
# the services started apart from the program, and under the lock on the prefix's folder.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! bash "$emulator" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >"$log" 2>&1; then
    echo "FAIL: Wine could not set LogPixels to $dpi in $WINEPREFIX:"
    grep -v -e '^it looks like wine32 is missing' -e 'multiarch needs' -e 'dpkg --add-architecture' \
        -e 'apt-get install wine32' "$log" | tail -n 15
    exit 1
fi
rm -f "$log"
trap - EXIT
exec bash "$emulator" "$@"
