#!/usr/bin/env bash
# The site's end-to-end test (site_test.js) with what it needs: puppeteer-core at the version
# package-lock.json pins, installed by npm beside the build, and the report the clipboard must
# hold (tests/e2e/expected_report.sh, as for the Linux and Windows runs). With PROGRAM_DIR, the
# pegulon.js and pegulon.wasm there take the program's place in a copy of the site. With --fonts,
# fonts_test.js compares the site's pictures with those of that copy instead. With --touch,
# touch_test.js drives the touch form on phones and tablets instead.
#   bash tests/web/site_test.sh [--fonts|--touch] SITE_DIR WORK_DIR [PROGRAM_DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
fonts=false
touch=false
if [ "$1" = --fonts ]; then
    fonts=true
    shift
elif [ "$1" = --touch ]; then
    touch=true
    shift
fi
site=$1
site_given=$1
work=$2
program=${3:-}

mkdir -p "$work"
if [ -n "$program" ]; then
    rm -rf "$work/site"
    cp -r "$site" "$work/site"
    cp "$program/pegulon.js" "$program/pegulon.wasm" "$work/site/"
    # The program changed: no stale compressed copies, and the list made anew.
    rm -f "$work/site/pegulon.js".* "$work/site/pegulon.wasm".* "$work/site/sw.js".* \
        "$work/site/files.json".*
    python3 "$repo/platforms/web/file_list.py" "$work/site" >/dev/null
fi
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

# shellcheck source=../e2e/expected_report.sh
source "$repo/tests/e2e/expected_report.sh"
printf '%s' "$expected_report" >"$work/expected_report.txt"

if $touch; then
    # The touch test steps the weight up once as well: the same report with 81 kg.
    printf '%s' "${expected_report/Körpergewicht:          80 kg/Körpergewicht:          81 kg}" \
        >"$work/expected_touch_report.txt"
    # Firefox and WebKitGTK (PEGULON_ENGINE) on a virtual X server of the test's own, tall enough
    # for a phone's window at 3.
    touch_display=()
    if [ "${PEGULON_ENGINE:-chromium}" != chromium ]; then
        touch_display=(xvfb-run -a -s "-screen 0 1400x2800x24")
    fi
    NODE_PATH=$work/node_modules exec "${touch_display[@]}" node "$here/touch_test.js" "$site" \
        "$repo/docs/screenshots" "$work/expected_touch_report.txt"
fi
if $fonts; then
    cd "$work"
    NODE_PATH=$work/node_modules exec node "$here/fonts_test.js" "$site_given" "$work/site" \
        "$repo/docs/main-window.png"
fi
# Firefox (PEGULON_ENGINE=firefox) runs with a window, on a virtual X server of the test's own.
display=()
if [ "${PEGULON_ENGINE:-chromium}" != chromium ]; then
    display=(xvfb-run -a -s "-screen 0 1600x1200x24")
fi
NODE_PATH=$work/node_modules exec "${display[@]}" node "$here/site_test.js" "$site" \
    "$repo/docs/main-window.png" "$work/expected_report.txt"
