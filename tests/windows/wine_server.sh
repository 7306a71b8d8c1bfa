# Sourced by the scripts that drive a Windows program on a virtual X server of their own.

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
