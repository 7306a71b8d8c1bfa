#!/usr/bin/env bash
# The site's size and first frame against a bare Qt Widgets program's built with the same Qt and
# options, in one run: pegulon.wasm as served and gzipped, and the time from the page's request
# to the first frame in headless Chromium (the median of several fresh starts, alternating).
#   bash bench/web/site_bench.sh SITE_DIR BENCH_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
site=$1
build=$2

work=$build/sites
rm -rf "$work"
mkdir -p "$work"
cp -r "$site" "$work/pegulon"
for bare in bare_widgets bare_widgets_full_asyncify bare_widgets_without_asyncify; do
    cp -r "$site" "$work/$bare"
    rm "$work/$bare/sw.js"
    cp "$build/$bare/pegulon.js" "$build/$bare/pegulon.wasm" "$work/$bare/"
done
rm "$work/pegulon/sw.js"

modules=$build/modules
if ! cmp -s "$repo/tests/web/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
    mkdir -p "$modules"
    cp "$repo/tests/web/package.json" "$repo/tests/web/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

printf '%-32s %12s %12s\n' "pegulon.wasm of" "bytes" "gzip -9"
for name in pegulon bare_widgets bare_widgets_full_asyncify bare_widgets_without_asyncify; do
    wasm=$work/$name/pegulon.wasm
    printf '%-32s %12d %12d\n' "$name" "$(stat -c %s "$wasm")" "$(gzip -9 -c "$wasm" | wc -c)"
done
size() { gzip -9 -c "$work/$1/pegulon.wasm" | wc -c; }
awk -v p="$(size pegulon)" -v b="$(size bare_widgets)" \
    'BEGIN { printf "gzipped size, pegulon / bare_widgets: %.3f (at most 1.15)\n", p / b }'

NODE_PATH=$modules/node_modules node "$here/site_bench.js" "$work" pegulon bare_widgets \
    bare_widgets_full_asyncify bare_widgets_without_asyncify
