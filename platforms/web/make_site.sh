#!/usr/bin/env bash
# Makes the site, a folder of static files, from the web build: the page (platforms/web/site),
# the program's pegulon.js and pegulon.wasm, its icons and the licences. The web build runs it
# (the target web_site); a finished site replaces the old one at once.
#   bash platforms/web/make_site.sh BUILD_DIR WEB_QT SITE_DIR
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$1
web_qt=$2
site=$3
cd "$repo"

stage=$site.new
rm -rf "$stage"
mkdir -p "$stage/icons" "$stage/licenses"

cp platforms/web/site/* "$stage/"
cp "$build/app/pegulon.js" "$build/app/pegulon.wasm" "$stage/"
cp app/icons/pegulon-*.png app/pegulon.svg "$stage/icons/"

# The licences travel with the site as with the zip: the program's, Qt's with where its source
# comes from, and the copyright files of the Debian packages whose code or data the program holds:
# emscripten's C and C++ libraries (musl, libc++, libc++abi, compiler-rt) linked into the wasm,
# and the fonts the pixel fonts are made from.
licenses=$stage/licenses
cp LICENSE "$licenses/LICENSE.txt"
cp -r "$web_qt/licenses" "$licenses/Qt"
shipped=(emscripten fonts-wine)
{
    # shellcheck source=/dev/null
    debian=$(. /etc/os-release && echo "$PRETTY_NAME")
    echo "Pegulon is licensed under the GNU General Public License version 3 (LICENSE.txt)."
    echo "Qt/ holds the licences of Qt and where its source comes from (Qt/SOURCE.txt)."
    echo
    echo "pegulon.wasm also holds code and data of these packages of $debian; each folder of a"
    echo "package's name holds its copyright file. The source of each is in Debian's archive"
    echo "(apt-get source PACKAGE=VERSION)."
    echo
    echo "emscripten: the C and C++ runtime libraries (musl, libc++, libc++abi, compiler-rt) and"
    echo "  the JavaScript runtime in pegulon.js"
    echo "fonts-wine: the fonts MS Sans Serif and Small Fonts, from which the program's pixel fonts"
    echo "  are made"
    for package in "${shipped[@]}"; do
        mkdir "$licenses/$package"
        cp -L "/usr/share/doc/$package/copyright" "$licenses/$package/"
        dpkg-query -W -f='  source package of ${Package}: ${source:Package}=${source:Version}\n' "$package"
    done
} >"$licenses/SOURCE.txt"
# A list of the files, for servers that show no folder's content.
(
    cd "$licenses"
    echo '<!doctype html><html lang="de"><head><meta charset="utf-8"><title>Pegulon 3.1: Lizenzen</title></head><body>'
    echo '<h1>Lizenzen und Quellen</h1><ul>'
    find . -type f ! -name index.html | LC_ALL=C sort | sed 's|^\./||' |
        while IFS= read -r file; do echo "<li><a href=\"$file\">$file</a></li>"; done
    echo '</ul></body></html>'
) >"$stage/licenses.html.part"
mv "$stage/licenses.html.part" "$licenses/index.html"

# The list of the site's files with their sizes and hashes (files.json), which the service worker
# checks each file against, and the worker's version, named after the list.
python3 platforms/web/file_list.py "$stage" >/dev/null

# The files of the start also travel precompressed, for servers that send a file's .br or .gz in
# its place (scripts/web.sh --serve does, and docs/web.md says how other hosts do): brotli at its
# best quality, gzip at its best beside it for browsers without brotli. The list leaves them out:
# a browser receives the file itself.
compressing=()
for file in pegulon.wasm pegulon.js loader.js index.html page.css sw.js files.json; do
    brotli -q 11 -f -o "$stage/$file.br" "$stage/$file" &
    compressing+=($!)
    gzip -9 -n -k -f "$stage/$file" &
    compressing+=($!)
done
for job in "${compressing[@]}"; do
    wait "$job"
done

rm -rf "$site"
mv "$stage" "$site"

