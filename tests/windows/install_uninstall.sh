#!/usr/bin/env bash
# What a Windows user gets from scripts/windows.sh, in a new Wine prefix on a virtual X server:
# the installer, run silently, installs exactly the portable zip's folder, a Start-menu entry and
# its entry in Windows' list of programs; the installed program shows its main window; the exe,
# the installer and the uninstaller carry the program's icon and version record. While the
# program runs, the installer and the uninstaller, silent or not, change nothing and say why,
# the installer also when the program is started between its pages; once it is closed the
# installer goes on, and its finish page starts the program. An uninstaller
# that cannot remove a file keeps its entry; run silently once nothing holds the files, it leaves
# nothing of the program behind but a file of the user's own. Then the zip, unpacked into a
# folder whose path has blanks and umlauts, starts from there without WINEPATH: every DLL and
# plugin it needs is in the folder.
set -euo pipefail
build=$(realpath -m "${1:?path to the windows build folder}")
version=${2:?the program version, as 3.1.0.0}

here=$(cd "$(dirname "$0")" && pwd)

source "$here/../e2e/prelude.sh"
require_tools --for windows wine wineserver Xvfb xauth xdotool unzip wrestool

setup=$build/pegulon-$version-win64-setup.exe
zip=$build/pegulon-$version-win64.zip
for file in "$setup" "$zip"; do
    [[ -f $file ]] || fail "$file is missing: bash scripts/windows.sh makes it"
done
manifest=$here/../../platforms/windows/package/pegulon.exe.manifest
# A person's look at a window of the installer and a press of its buttons; a program that keeps a
# file in use.
window_text=$build/tests/windows/window_text.exe
hold_file=$build/tests/windows/hold_file.exe
for file in "$window_text" "$hold_file"; do
    [[ -f $file ]] || fail "$file is missing: cmake --build --preset windows builds it"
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

# The exe, the installer and the uninstaller carry the program's icon and version record, and the
# exe its application manifest.
resource() { wrestool -x --raw --type="$2" "$1"; }
icon() { wrestool -x --type=14 "$1"; }
version_record() { resource "$1" 16 | strings -e l | paste -sd'|'; }
for file in "$setup" "$installed/uninstall.exe"; do
    cmp -s <(icon "$installed/pegulon.exe") <(icon "$file") ||
        fail "$(basename "$file") does not carry the program's icon"
    record=$(version_record "$file")
    for field in "ProductName|Pegulon" "ProductVersion|$version" "CompanyName|Pegulon-Team"; do
        [[ $record == *"|$field|"* ]] ||
            fail "the version record of $(basename "$file") lacks $field: $record"
    done
done
cmp -s <(resource "$installed/pegulon.exe" 24) "$manifest" ||
    fail "pegulon.exe does not carry the application manifest $manifest"

# While Pegulon runs, the installer and the uninstaller touch nothing: they say so in German with
# "Wiederholen" and "Abbrechen", and silently they end with exit code 2. What they could change:
# the installed files (with their times), the Start-menu entry and the list of programs' entry.
state() {
    (cd "$drive_c" && find "Program Files/Pegulon" "${shortcut#"$drive_c/"}" \
        -printf '%p %s %T@ %C@\n' | LC_ALL=C sort)
    wine reg query "$key" | tr -d '\r'
}
# Wine's own buttons in German, as a German Windows labels them.
german=(env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)
# The uninstaller reports its exit code only when it runs in place (_?=FOLDER); otherwise it hands
# over to a copy of itself and returns at once. The folder's short name has no blank, which Wine
# would quote.
short_place=$(winepath -s "$place")
uninstall_in_place() { "${german[@]}" wine "$short_place\\uninstall.exe" "$@" "_?=$short_place"; }
# window TITLE [--press LABEL]: what the window shows, one text a line, once it shows (with that
# button), and the press of the button.
window() { "${german[@]}" wine "$window_text" "$@" | tr -d '\r'; }
# shows_refusal TITLE: the window says that Pegulon runs and offers to retry or to cancel.
shows_refusal() {
    local title=$1 text
    text=$(window "$title" --showing Wiederholen) || fail "no window '$title' offers to retry"
    local message="Pegulon läuft gerade. Bitte schließen Sie Pegulon und wählen Sie dann „Wiederholen“."
    for line in "$message" Wiederholen Abbrechen; do
        grep -qxF "$line" <<<"$text" || fail "'$title' does not show '$line' but: $text"
    done
}
ended_with() { # PID CODE WHAT
    local status=0
    timeout "$(scaled 60)" tail --pid="$1" -f /dev/null || fail "$3 did not end"
    wait "$1" || status=$?
    ((status == $2)) || fail "$3 ended with $status, not $2"
}

# start_installed: the installed Pegulon, running once its main window shows.
start_installed() {
    "${german[@]}" wine "$place\\pegulon.exe" >"$work/running.log" 2>&1 &
    running=$!
    timeout "$(scaled 60)" xdotool search --sync --onlyvisible --name "$caption" >/dev/null ||
        fail "the installed program did not show its main window"
}
end_installed() {
    kill "$running"
    wait "$running" 2>/dev/null || true
}

start_installed
before=$(state)

status=0
"${german[@]}" wine "$setup" /S >"$work/setup.log" 2>&1 || status=$?
((status == 2)) || fail "the silent installer ended with $status while Pegulon ran, not 2"
[[ $(state) == "$before" ]] ||
    fail "the silent installer changed the installation while Pegulon ran"

status=0
uninstall_in_place /S || status=$?
((status == 2)) || fail "the silent uninstaller ended with $status while Pegulon ran, not 2"
[[ $(state) == "$before" ]] ||
    fail "the silent uninstaller changed the installation while Pegulon ran"

uninstall_in_place >/dev/null 2>&1 &
uninstaller=$!
shows_refusal "Deinstallation von Pegulon"
window "Deinstallation von Pegulon" --press Abbrechen >/dev/null
ended_with "$uninstaller" 2 "the uninstaller, cancelled while Pegulon ran,"
[[ $(state) == "$before" ]] || fail "the cancelled uninstaller changed the installation"

# The installer asked while Pegulon runs; the user closes it and retries. Between the pages
# Pegulon is started again: the installer asks once more right before the first file, and
# writes nothing. Closed again, the installer installs, and the finish page starts the program.
"${german[@]}" wine "$setup" >/dev/null 2>&1 &
installer=$!
shows_refusal "Installation von Pegulon"
end_installed
press() {
    window "Installation von Pegulon" --press "$1" >/dev/null ||
        fail "the installer shows no button $1"
}
press Wiederholen
press "Weiter >"
start_installed
press Installieren
shows_refusal "Installation von Pegulon"
[[ $(state) == "$before" ]] ||
    fail "the installer changed the installation while Pegulon, started between its pages, ran"
end_installed
press Wiederholen
finish=$(window "Installation von Pegulon" --showing "Pegulon ausführen" --press Fertigstellen) ||
    fail "the installer shows no finish page"
grep -qxF "[x] Pegulon ausführen" <<<"$finish" ||
    fail "the finish page does not offer to start Pegulon, ticked: $finish"
ended_with "$installer" 0 "the installer"
started=$(timeout "$(scaled 60)" xdotool search --sync --onlyvisible --name "$caption") ||
    fail "the finish page did not start Pegulon"
started=$(xdotool getwindowpid "${started%%$'\n'*}")
kill "$started"
timeout "$(scaled 60)" tail --pid="$started" -f /dev/null || fail "Pegulon did not end"

# An uninstaller that cannot remove a file (another program has it open) says so, ends with exit
# code 2 silently and keeps what it needs to be run again: itself, the Start-menu entry and the
# entry in the list of programs.
"${german[@]}" wine "$hold_file" "$place\\LICENSE.txt" >"$work/hold.log" 2>&1 &
holder=$!
for _ in $(seq "$(scaled 100)"); do
    grep -q held "$work/hold.log" && break
    sleep 0.1
done
status=0
uninstall_in_place /S || status=$?
kill "$holder"
((status == 2)) || fail "the silent uninstaller ended with $status though a file stayed, not 2"
[[ ! -e $installed/pegulon.exe ]] || fail "the uninstaller did not remove what it could"
[[ -f $installed/LICENSE.txt && -f $installed/uninstall.exe && -f $shortcut ]] ||
    fail "the uninstaller that could not remove LICENSE.txt took itself or its shortcut away"
wine reg query "$key" >/dev/null 2>&1 ||
    fail "the uninstaller that could not remove LICENSE.txt dropped $key"

# The uninstaller runs as a copy of itself and returns at once: the Wine server ends with the
# copy, when the uninstall is done. A file of the user's own in the folder stays, and the folders
# it is in.
mkdir -p "$installed/licenses/Notizen"
echo "meine Notizen" >"$installed/licenses/Notizen/Pegel.txt"
wine "$place\\uninstall.exe" /S || fail "the uninstaller ended with $?"
timeout "$(scaled 60)" wineserver -w || fail "the uninstaller did not end"
[[ -f $installed/licenses/Notizen/Pegel.txt ]] || fail "the uninstaller removed the user's own file"
left=$(cd "$installed" && find . | LC_ALL=C sort | paste -sd' ')
[[ $left == ". ./licenses ./licenses/Notizen ./licenses/Notizen/Pegel.txt" ]] ||
    fail "the uninstaller left '$left', not only the user's own file"
[[ ! -e $shortcut ]] || fail "the uninstaller left the Start-menu entry"
if wine reg query "$key" >/dev/null 2>&1; then
    fail "the uninstaller left $key"
fi

shows_main_window "$unpacked/Pegulon/pegulon.exe" ||
    fail "pegulon.exe from the unpacked zip did not show its main window"

echo "1 passed, 0 failed"
