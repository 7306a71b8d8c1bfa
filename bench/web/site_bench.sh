#!/usr/bin/env bash
# The site's bytes and first frames against a bare Qt Widgets program's built with the same Qt and
# options, in one run: each file of the start raw, gzipped and as brotli (as the site carries
# them), and the time from the page's request to the first frame in headless Chromium
# (site_bench.js: locally and through a slow line, with and without the service worker, a
# phone's CPU, a repeat visit).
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
compressing=()
for bare in bare_widgets; do
    cp -r "$site" "$work/$bare"
    rm -f "$work/$bare"/pegulon.js* "$work/$bare"/pegulon.wasm* "$work/$bare"/sw.js.* \
        "$work/$bare"/files.json.*
    cp "$build/$bare/pegulon.js" "$build/$bare/pegulon.wasm" "$work/$bare/"
    for file in pegulon.js pegulon.wasm; do
        brotli -q 11 -o "$work/$bare/$file.br" "$work/$bare/$file" &
        compressing+=($!)
        gzip -9 -n -k "$work/$bare/$file" &
        compressing+=($!)
    done
done
for job in "${compressing[@]}"; do
    wait "$job"
done
for name in pegulon bare_widgets; do
    python3 "$repo/platforms/web/file_list.py" "$work/$name" >/dev/null
done

modules=$build/modules
if ! cmp -s "$repo/tests/web/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
    mkdir -p "$modules"
    cp "$repo/tests/web/package.json" "$repo/tests/web/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

# Bytes on the wire: what a first visit fetches (every file but the licences), and the whole site.
sizes() { # DIR FILE...
    local dir=$1 file raw=0 gz=0 br=0 r g b
    shift
    for file in "$@"; do
        r=$(stat -c %s "$dir/$file")
        if [ -e "$dir/$file.br" ]; then
            g=$(stat -c %s "$dir/$file.gz")
            b=$(stat -c %s "$dir/$file.br")
        else
            g=$r
            b=$r
        fi
        raw=$((raw + r)) gz=$((gz + g)) br=$((br + b))
        printf '  %-34s %12d %12d %12d\n' "$file" "$r" "$g" "$b"
    done
    printf '  %-34s %12d %12d %12d\n' "together" "$raw" "$gz" "$br"
}
start_files() {
    (cd "$1" && find . -type f ! -path './licenses/*' ! -name '*.br' ! -name '*.gz' | sed 's|^\./||' | LC_ALL=C sort)
}
echo "bytes of a first visit, each file (raw, gzip -9, brotli -q 11; files without a compressed"
echo "copy go out as they are):"
for name in pegulon bare_widgets; do
    echo "$name:"
    # shellcheck disable=SC2046
    sizes "$work/$name" $(start_files "$work/$name")
done
echo "the licences (fetched only when opened): $(du -sb --exclude='*.br' --exclude='*.gz' "$work/pegulon/licenses" | cut -f1) bytes"
printf '%-32s %12s %12s %12s\n' "pegulon.wasm of" "bytes" "gzip -9" "brotli -q 11"
for name in pegulon bare_widgets; do
    wasm=$work/$name/pegulon.wasm
    printf '%-32s %12d %12d %12d\n' "$name" "$(stat -c %s "$wasm")" "$(stat -c %s "$wasm.gz")" \
        "$(stat -c %s "$wasm.br")"
done

NODE_PATH=$modules/node_modules node "$here/site_bench.js" "$work" pegulon bare_widgets
