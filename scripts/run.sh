#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset default >/dev/null
cmake --build --preset default

program=build/default/app/pegulon
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built $program, but there is no display to show its window on."
    echo "Start it under a virtual X server instead:"
    if ! command -v xvfb-run >/dev/null; then
        echo "    apt-get install --no-install-recommends xvfb xauth"
    fi
    echo "    xvfb-run -a $program"
    exit 0
fi
exec "$program" "$@"
