# Sourced by the scripts that drive a Windows program on a virtual X server of their own (after
# tests/e2e/prelude.sh, whose `scaled` it uses).

# The Wine server holds the clipboard and knows the windows of one display: a server left from
# another display, or with another clipboard, is ended, and a new one starts here with the
# prefix's services, away from the test's output, which they would otherwise keep open. A
# program that does nothing starts the services (wineboot --init would start a second set
# beside them). The script that made the prefix's folder ends the server.
#
# Every Wine process runs in German: Wine writes a new prefix's number settings in the locale of
# its first program, and a program started in another one may still read those; the report and
# the windows' texts are the German ones ("0,3 l").
start_wine_server() {
    export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
    wineserver -k 2>/dev/null || true
    wineserver -w
    mkdir -p -- "$WINEPREFIX"
    wineserver -p30 </dev/null >/dev/null 2>&1 || true
    wine cmd /c exit </dev/null >/dev/null 2>&1
}

# Starts PROGRAM in Wine's virtual desktop "pegulon" (1024x768), its output in LOG, which
# activates windows as Windows does. The TOOLS (Windows programs, by their file names) run in the
# same desktop, where they see the program's windows: Wine's setting of a virtual desktop for one
# program, as winecfg writes it. The desktop is one X window, which is given the keyboard as a
# window manager would give it; inside it Wine alone decides which window is active. $desktop
# names that X window.
#   start_virtual_desktop PROGRAM LOG [TOOL.exe...]
start_virtual_desktop() {
    local program=$1 log=$2 tool
    shift 2
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v pegulon /d 1024x768 /f >/dev/null 2>&1
    for tool in "$@"; do
        wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$tool\\Explorer" /v Desktop /d pegulon \
            /f >/dev/null 2>&1
    done
    wine explorer /desktop=pegulon,1024x768 "$program" >"$log" 2>&1 &
    desktop=$(timeout "$(scaled 60)" xdotool search --sync --name '^pegulon - Wine' | head -n1)
    xdotool windowfocus --sync "$desktop"
}
