#!/usr/bin/env bash
# Renders app/pegulon.svg into the PNG sizes a desktop's icon theme looks for. The PNGs are
# committed, so that building needs no SVG renderer; run this again after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v rsvg-convert >/dev/null; then
    echo "rsvg-convert is missing: apt-get install --no-install-recommends librsvg2-bin" >&2
    exit 1
fi
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" app/pegulon.svg -o "app/icons/pegulon-$size.png"
done
