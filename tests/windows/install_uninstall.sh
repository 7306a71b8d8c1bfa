#!/usr/bin/env bash
# What a Windows user gets from scripts/windows.sh, in a new Wine prefix on a virtual X server:
# the installer, run silently, installs exactly the portable zip's folder, a Start-menu entry and
# its entry in Windows' list of programs; the installed program shows its main window; the
# uninstaller, run silently, leaves nothing of the program behind. Then the zip, unpacked into a
# folder whose path has blanks and umlauts, starts from there without WINEPATH: every DLL and
# plugin it needs is in the folder.
set -euo pipefail
build=$(realpath -m "${1:?path to the windows build folder}")
version=${2:?the program version, as 3.1.0.0}

here=$(cd "$(dirname "$0")" && pwd)

source "$here/../e2e/prelude.sh"
require_tools --for windows wine wineserver Xvfb xauth xdotool unzip

setup=$build/pegulon-$version-win64-setup.exe
zip=$build/pegulon-$version-win64.zip
for file in "$setup" "$zip"; do
    [[ -f $file ]] || fail "$file is missing: bash scripts/windows.sh makes it"
done

work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all LC_ALL=C.UTF-8
# No Mono or Gecko to offer, and no menu entries of the Linux desktop for the shortcut.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
# The DLLs must come from the program's folder, and the program must run on Windows' platform.
unset WINEPATH WINEQT_QPA_PLATFORM
cleanup() {
    wineserver -k 2>/dev/null || true
    end_own_display
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
start_own_display -screen 1024x768x24 || exit 1

wine wineboot --init >/dev/null 2>&1 || fail "Wine could not make a prefix"

caption="^Pegulon ${version%.*.*}\$"
caption=${caption//./\\.}
# Starts a pegulon.exe and waits for its main window; the program must still run then. Wine's
# loader names a DLL that is missing.
shows_main_window() {
    local program=$1
    WINEDEBUG=-all,err+module wine "$program" >"$work/program.log" 2>&1 &
    local pid=$!
    if ! timeout "$(scaled 60)" xdotool search --sync --onlyvisible --name "$caption" >/dev/null ||
        ! kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        head -n5 "$work/program.log"
        return 1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# The zip's folder, unpacked first: the installed folder must hold the same files.
unpacked="$work/Mein Ordner/Pegel Ä ü"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
[[ -f $unpacked/Pegulon/pegulon.exe ]] || fail "the zip holds no Pegulon/pegulon.exe"

wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the installer ended with $?: $(cat "$work/setup.log")"
drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/Pegulon
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Pegulon.lnk
[[ -f $installed/uninstall.exe ]] || fail "no uninstall.exe in $installed"
diff -r -x uninstall.exe "$unpacked/Pegulon" "$installed" ||
    fail "the installed folder differs from the zip's"
[[ -f $shortcut ]] || fail "no Start-menu entry Pegulon.lnk"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pegulon'
declare -A value=()
while read -r name type data; do
    [[ $type == REG_* ]] && value[$name]=$data
done < <(wine reg query "$key" | tr -d '\r')
place='C:\Program Files\Pegulon'
declare -A expected=(
    [DisplayName]=Pegulon
    [DisplayVersion]=$version
    [Publisher]=Pegulon-Team
    [DisplayIcon]="$place\\pegulon.exe"
    [InstallLocation]=$place
    [UninstallString]="\"$place\\uninstall.exe\""
    [QuietUninstallString]="\"$place\\uninstall.exe\" /S"
    [NoModify]=0x1
    [NoRepair]=0x1
)
for name in "${!expected[@]}"; do
    [[ ${value[$name]-} == "${expected[$name]}" ]] ||
        fail "$key\\$name is '${value[$name]-}', not '${expected[$name]}'"
done
((${value[EstimatedSize]:-0} > 0)) || fail "EstimatedSize is '${value[EstimatedSize]-}'"

shows_main_window "$place\\pegulon.exe" || fail "the installed program did not show its main window"

# The uninstaller runs as a copy of itself and returns at once: the Wine server ends with the
# copy, when the uninstall is done.
wine "$place\\uninstall.exe" /S || fail "the uninstaller ended with $?"
timeout "$(scaled 60)" wineserver -w || fail "the uninstaller did not end"
[[ ! -e $installed ]] || fail "the uninstaller left $(cd "$installed" && find . | head -n5)"
[[ ! -e $shortcut ]] || fail "the uninstaller left the Start-menu entry"
if wine reg query "$key" >/dev/null 2>&1; then
    fail "the uninstaller left $key"
fi

shows_main_window "$unpacked/Pegulon/pegulon.exe" ||
    fail "pegulon.exe from the unpacked zip did not show its main window"

echo "1 passed, 0 failed"
