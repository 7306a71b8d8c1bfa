# Sourced by the scripts that drive a Windows program on a virtual X server of their own.

# The Wine server holds the clipboard and knows the windows of one display: a server left from
# another display, or with another clipboard, is ended; the new one and the services of the
# prefix start here, away from the test's output, which they would otherwise keep open. The
# server ends with the script.
start_wine_server() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p 30 </dev/null >/dev/null 2>&1 || true # a new prefix's server starts with wineboot
    wine wineboot --init </dev/null >/dev/null 2>&1
    trap 'wineserver -k 2>/dev/null || true' EXIT
}
