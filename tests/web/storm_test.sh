#!/usr/bin/env bash
# The program's robustness test in the page (storm_test.js) with puppeteer-core at the version
# package-lock.json pins, installed by npm beside the build.
#   bash tests/web/storm_test.sh SITE_DIR WORK_DIR
# PEGULON_STORM_SECONDS (60) and PEGULON_STORM_SEED (1) run another storm, or a longer one.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
site=$1
work=$2

mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
NODE_PATH=$work/node_modules exec node "$here/storm_test.js" "$site" "$repo/docs/main-window.png"
