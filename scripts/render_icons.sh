#!/usr/bin/env bash
# Renders app/pegulon.svg into the PNG sizes a desktop's icon theme looks for, and
# app/pegulon-square.svg into the icons of a phone's home screen (Android's maskable one, the
# iPhone's apple-touch-icon). The PNGs are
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
rsvg-convert --width 512 --height 512 app/pegulon-square.svg -o app/icons/pegulon-maskable-512.png
rsvg-convert --width 180 --height 180 app/pegulon-square.svg -o app/icons/pegulon-touch-180.png
