#!/usr/bin/env bash
# Takes docs/main-window.png, the README's picture of the main window: the program as built by
# the default preset, started in German under a virtual X server, with its start values.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh screenshot
cmake --preset default >/dev/null
cmake --build --preset default

cat >build/default/screenshot-drive.sh <<'DRIVE'
set -euo pipefail
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 build/default/app/pegulon &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pegulon 3\.1$' | head -n1)
sleep 1
# The info window shows in front at start; its "Schließen" button closes it.
for info in $(xdotool search --onlyvisible --name '^Info$' 2>/dev/null || true); do
    xdotool mousemove --window "$info" 156 204 click 1
    sleep 0.5
done
xdotool mousemove 0 0
sleep 0.5
maim --hidecursor --window "$window" docs/main-window.png
DRIVE
timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' bash build/default/screenshot-drive.sh
echo "Saved docs/main-window.png"
