#!/usr/bin/env bash
# Builds Pegulon for the browser and makes the site in build/web/site: the page
# (platforms/web/site), the program's pegulon.js and pegulon.wasm, its icons and the licences
# (platforms/web/make_site.sh, the web build's target web_site).
#   bash scripts/web.sh                 install what is missing, build, make the site
#   bash scripts/web.sh --serve [PORT]  ... and serve it on http://127.0.0.1:PORT/ (8080)
# The site is a folder of static files: any web server serves it, given the MIME type
# application/wasm for .wasm; one that sends the precompressed files (FILE.br, FILE.gz) in their
# place saves two thirds of the bytes (docs/web.md). The web Qt is built the first time
# (scripts/qt.sh web).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

serve=false
port=8080
case "${1:-}" in
'') ;;
--serve)
    serve=true
    port=${2:-8080}
    ;;
*)
    echo "usage: $0 [--serve [PORT]]" >&2
    exit 2
    ;;
esac

say() { echo "web.sh: $*" >&2; }

bash scripts/setup.sh web
PEGULON_WEB_QT=$(bash scripts/qt.sh web)
export PEGULON_WEB_QT
# A build folder made with another web Qt is configured anew (platforms/web/toolchain.cmake).
fresh=()
cache_file=build/web/CMakeCache.txt
if [ -f "$cache_file" ] && ! grep -qF "Qt6_DIR:PATH=$PEGULON_WEB_QT/" "$cache_file"; then
    fresh=(--fresh)
fi
cmake --preset web "${fresh[@]}" >/dev/null
cmake --build --preset web --target web_site

site=$repo/build/web/site
say "$site ($(du -sh "$site" | cut -f1); pegulon.wasm $(du -h --apparent-size "$site/pegulon.wasm" | cut -f1))"

if $serve; then
    # The precompressed files with Content-Encoding, which Python's own server does not send;
    # only this machine reaches it.
    say "serving on http://127.0.0.1:$port/ (Ctrl+C ends it)"
    exec python3 platforms/web/serve.py "$site" "$port"
fi
