#!/usr/bin/env bash
# Cross-builds Qt for 64-bit Windows from Debian's qt6-base source, once, into a cache outside the
# clone; every later Windows build of the program uses it.
#   bash scripts/windows_qt.sh               build it if it is missing
#   bash scripts/windows_qt.sh --print-path  only tell where it is, or would be (fails while it
#                                            is not built)
# The install path is the last (and only) line on standard output; everything else goes to
# standard error, so `PEGULON_WINDOWS_QT=$(bash scripts/windows_qt.sh)` works.
#
# The cache folder is ${XDG_CACHE_HOME:-$HOME/.cache}/pegulon, or $PEGULON_WINDOWS_QT_CACHE. Each
# Qt in it is named by Qt's version and a hash of everything that shapes it (the Debian source
# version, the configure options, the patch, the toolchain file), so a changed configuration is
# built anew beside the old one. A build happens in a scratch folder and is moved into place only
# when it has been installed completely.
#
# Only Core, Gui, Widgets, Test and the Windows platform plugin are built, with the third-party
# libraries Qt bundles (Debian's are Linux libraries); moc, uic and rcc are the host's
# (qt6-base-dev), which must be the same Qt version as the source, so the source is fetched at
# exactly the version of the installed qt6-base-dev. Building takes about an hour of CPU time.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain=$repo/windows/mingw-w64-x86_64.cmake
qt_patch=$repo/windows/qt/qwindowsintegration-directwrite.patch

print_only=false
case "${1:-}" in
'') ;;
--print-path) print_only=true ;;
*)
    echo "usage: $0 [--print-path]" >&2
    exit 2
    ;;
esac

say() { echo "windows_qt.sh: $*" >&2; }

cache=${PEGULON_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-${HOME:?}/.cache}/pegulon}
# The path ends up in CMake lists and in commands; a relative one would depend on where the script
# was started, and ';' would split it into a list.
if [[ "$cache" != /* || "$cache" == *[\;$'\n']* ]]; then
    say "the cache folder must be an absolute path without ';' or line breaks: '$cache'"
    exit 2
fi

# Qt's own feature switches. Everything not needed by Core, Gui, Widgets and Test is off, so that
# nothing of the build machine is looked for; pkg-config off keeps its Linux libraries out.
# Tablet events need wintab, which Debian's source does not ship. androiddeployqt is built even
# when cross-compiling in Debian's source, and would need the host's libraries.
configure_options=(
    -release -shared
    -xplatform win32-g++
    -nomake examples -nomake tests
    -no-pkg-config -no-feature-androiddeployqt
    -no-opengl -no-feature-direct2d -no-feature-vulkan -no-dbus
    -no-feature-concurrent -no-feature-network -no-feature-printsupport -no-feature-sql
    -no-feature-xml
    -no-feature-tabletevent
    -qt-zlib -qt-pcre -qt-doubleconversion -qt-harfbuzz -qt-freetype -qt-libpng
    -no-libjpeg -no-gif -no-icu -no-zstd
)
# CMake variables of the configure run: the compiler, and the host's Qt for the tools.
cmake_options=(
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

# Sets debian_version, qt_version, name and prefix for this configuration; fails while
# qt6-base-dev, whose version the source must have, is not installed.
configuration() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status} ${Version}' qt6-base-dev 2>/dev/null) || return 1
    [[ "$status" == "installed "* ]] || return 1
    debian_version=${status#installed }
    # 6.4.2+dfsg-10 -> 6.4.2
    qt_version=${debian_version%%[+-]*}
    local key
    key=$(
        {
            echo "qt6-base $debian_version"
            printf '%s\n' "${configure_options[@]}" "${cmake_options[@]}"
            sha256sum <"$qt_patch"
            sha256sum <"$toolchain"
        } | sha256sum | cut -c1-12
    )
    name=qt-$qt_version-win64-$key
    prefix=$cache/$name
}

if configuration && [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
fi
if $print_only; then
    if [ -n "${prefix:-}" ]; then
        echo "$prefix"
        say "not built yet; run bash scripts/windows_qt.sh"
    else
        say "qt6-base-dev is not installed; run bash scripts/windows_qt.sh"
    fi
    exit 1
fi

bash "$repo/scripts/setup.sh" windows >&2
configuration || { say "qt6-base-dev did not install"; exit 1; }
# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

mkdir -p -- "$cache"
# One build at a time: a second run waits, then finds the first one's result.
exec 9>"$cache/.lock"
flock 9
if [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
fi
# Under the lock, scratch folders are left-overs of cut or failed runs.
rm -rf -- "$cache"/.build-*

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

# apt-get source needs a deb-src entry; add one for the mirror the machine already uses, in the
# same format as its own list (deb822 .sources or one-line .list).
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $debian_version"; then
    # The $(...) are apt's own format fields.
    # shellcheck disable=SC2016
    mirror=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' \
                 'Identifier: Packages' | awk -v c="$codename" '$2 == c { print $1; exit }')
    if [ -z "$mirror" ]; then
        say "no Debian mirror for $codename among apt's sources"
        exit 1
    fi
    if [ -e /etc/apt/sources.list.d/debian.sources ]; then
        list=/etc/apt/sources.list.d/pegulon-deb-src.sources
        entry="Types: deb-src
URIs: $mirror
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    else
        list=/etc/apt/sources.list.d/pegulon-deb-src.list
        entry="deb-src $mirror $codename main"
    fi
    say "adding $list for apt-get source"
    printf '%s\n' "$entry" | "${sudo_cmd[@]}" tee "$list" >/dev/null
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=1200 update -qq >&2
fi

scratch=$(mktemp -d "$cache/.build-$name.XXXXXX")
say "building $name in $scratch"
cd "$scratch"

mkdir source
(cd source && apt-get source -qq "qt6-base=$debian_version" >&2)
src=$(find "$scratch/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' -print -quit)
(cd "$src" && patch -p1 --forward <"$qt_patch" >&2)

mkdir build
(
    cd build
    "$src/configure" -prefix "$prefix" "${configure_options[@]}" \
        -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${cmake_options[@]}" >&2
    nice -n 19 cmake --build . --parallel "$(nproc)" >&2
    DESTDIR=$scratch/stage cmake --install . >&2
)

# Qt is LGPL: every Windows artefact made with it carries its licences and where its source is.
# The files a qt_attribution.json names: "LicenseFile": "a", "LicenseFiles": ["a", "b"],
# "CopyrightFile": "c"; public-domain code names none.
attributed_files() {
    grep -oE '"(LicenseFiles?|CopyrightFile)": *(\[[^]]*\]|"[^"]*")' "$1" |
        sed -E 's/^"[A-Za-z]+": *//' | grep -oE '"[^"]+"' | tr -d '"' || true
}
staged=$scratch/stage$prefix
licenses=$staged/licenses
mkdir -p "$licenses/3rdparty"
cp "$src"/LICENSES/*.txt "$src/debian/copyright" "$licenses/"
(
    cd "$src"
    find src -name qt_attribution.json -print0 | while IFS= read -r -d '' attribution; do
        dir=$(dirname "$attribution")
        mkdir -p "$licenses/3rdparty/$dir"
        cp "$attribution" "$licenses/3rdparty/$dir/"
        attributed_files "$attribution" |
            while IFS= read -r file; do
                if [ -f "$dir/$file" ]; then
                    cp "$dir/$file" "$licenses/3rdparty/$dir/"
                fi
            done
    done
)
cp "$qt_patch" "$licenses/"
cat >"$licenses/SOURCE.txt" <<EOF
Qt $qt_version (Qt Base: Core, Gui, Widgets, Test and the Windows platform plugin), built from the
Debian 12 ($codename) source package qt6-base, version $debian_version, as published in
Debian's archive (apt-get source qt6-base=$debian_version), with Debian's patches and one more,
$(basename "$qt_patch") beside this file.

Qt is licensed under the GNU Lesser General Public License version 3 (LGPL-3.0-only.txt) or the
GNU General Public License version 2 or 3 (GPL-2.0-only.txt, GPL-3.0-only.txt); copyright holders
and the licence of each file are listed in copyright (Debian's summary). 3rdparty/ holds the
licences of the third-party code in Qt Base's source, with Qt's notes (qt_attribution.json) of
what it is; zlib, PCRE2, double-conversion, HarfBuzz, FreeType and libpng are built into these
libraries.

Configured with:
  configure -prefix $prefix ${configure_options[*]} -- -DCMAKE_TOOLCHAIN_FILE=$(basename "$toolchain") ${cmake_options[*]}
EOF

mv -T -- "$staged" "$prefix"
cd /
rm -rf -- "$scratch"
say "installed $name"
echo "$prefix"
