#!/usr/bin/env bash
# Builds Qt for another platform from Debian's qt6-base source, once, into a cache outside the
# clone; every later build of the program for that platform uses it.
#   bash scripts/qt.sh TARGET               build it if it is missing
#   bash scripts/qt.sh TARGET --print-path  only tell where it is, or would be (fails while it
#                                           is not built)
# TARGET is windows (64-bit, cross-built with MinGW-w64) or web (WebAssembly, with emscripten).
# The install path is the last (and only) line on standard output; everything else goes to
# standard error, so `PEGULON_WINDOWS_QT=$(bash scripts/qt.sh windows)` works.
#
# What differs between the targets is in platforms/TARGET/qt: options.sh (the configure options,
# the toolchain file and what else shapes the build) and the patches to Qt's source (*.patch).
# The fetch of the source, the patches, the cache key, the lock and the licences are the same.
#
# The cache folder is ${XDG_CACHE_HOME:-$HOME/.cache}/pegulon, or $PEGULON_QT_CACHE. Each Qt in it
# is named by Qt's version, the target and a hash of everything that shapes it (the Debian source
# version, the configure options, the patches, the toolchain file), so a changed configuration is
# built anew beside the old one. A build happens in a scratch folder and is moved into place only
# when it has been installed completely.
#
# Only Core, Gui, Widgets, Test and the target's platform plugin are built, with the third-party
# libraries Qt bundles (Debian's are Linux libraries); moc, uic and rcc are the host's
# (qt6-base-dev), which must be the same Qt version as the source, so the source is fetched at
# exactly the version of the installed qt6-base-dev.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() {
    echo "usage: $0 windows|web [--print-path]" >&2
    exit 2
}
target=${1:-}
case "$target" in
windows | web) ;;
*) usage ;;
esac
print_only=false
case "${2:-}" in
'') ;;
--print-path) print_only=true ;;
*) usage ;;
esac
platform=$repo/platforms/$target/qt

say() { echo "qt.sh $target: $*" >&2; }

cache=${PEGULON_QT_CACHE:-${XDG_CACHE_HOME:-${HOME:?}/.cache}/pegulon}
# The path ends up in CMake lists and in commands; a relative one would depend on where the script
# was started, and ';' would split it into a list.
if [[ "$cache" != /* || "$cache" == *[\;$'\n']* ]]; then
    say "the cache folder must be an absolute path without ';' or line breaks: '$cache'"
    exit 2
fi

# Reads the target's options (platforms/TARGET/qt/options.sh) and patches, and sets
# debian_version, qt_version, name and prefix for this configuration; fails while qt6-base-dev,
# whose version the source must have, is not installed.
configuration() {
    # shellcheck source=/dev/null
    . "$platform/options.sh"
    qt_patches=()
    local patch
    while IFS= read -r -d '' patch; do
        qt_patches+=("$patch")
    done < <(find "$platform" -maxdepth 1 -name '*.patch' -print0 | LC_ALL=C sort -z)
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
            for patch in "${qt_patches[@]}"; do
                sha256sum <"$patch"
            done
            sha256sum <"$toolchain"
            if ((${#key_lines[@]})); then
                printf '%s\n' "${key_lines[@]}"
            fi
        } | sha256sum | cut -c1-12
    )
    name=qt-$qt_version-$qt_arch-$key
    prefix=$cache/$name
}

if configuration && [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
fi
if $print_only; then
    if [ -n "${prefix:-}" ]; then
        echo "$prefix"
        say "not built yet; run bash scripts/qt.sh $target"
    else
        say "qt6-base-dev is not installed; run bash scripts/qt.sh $target"
    fi
    exit 1
fi

bash "$repo/scripts/setup.sh" "$setup_purpose" >&2
configuration || {
    say "qt6-base-dev did not install"
    exit 1
}
# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

mkdir -p -- "$cache"
# One build of a target at a time: a second run waits, then finds the first one's result.
exec 9>"$cache/.lock-$target"
flock 9
if [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
fi
# Under the lock, the target's scratch folders are left-overs of cut or failed runs; another
# target's may be in use.
rm -rf -- "$cache"/.build-qt-*-"$qt_arch"-*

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
for patch in "${qt_patches[@]}"; do
    (cd "$src" && patch -p1 --forward <"$patch" >&2)
done

staged=$scratch/stage$prefix
mkdir build
(
    cd build
    # What a target's build needs beyond the options, in this subshell (options.sh).
    if declare -F qt_prepare_build >/dev/null; then
        qt_prepare_build
    fi
    "$src/configure" -prefix "$prefix" "${configure_options[@]}" \
        -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${cmake_options[@]}" >&2
    nice -n 19 cmake --build . --parallel "$(nproc)" >&2
    DESTDIR=$scratch/stage cmake --install . >&2
    if declare -F qt_finish_install >/dev/null; then
        qt_finish_install "$staged"
    fi
)

# Qt is LGPL: every artefact made with it carries its licences and where its source is.
# The files a qt_attribution.json names: "LicenseFile": "a", "LicenseFiles": ["a", "b"],
# "CopyrightFile": "c"; public-domain code names none.
attributed_files() {
    grep -oE '"(LicenseFiles?|CopyrightFile)": *(\[[^]]*\]|"[^"]*")' "$1" |
        sed -E 's/^"[A-Za-z]+": *//' | grep -oE '"[^"]+"' | tr -d '"' || true
}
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
if ((${#qt_patches[@]})); then
    cp "${qt_patches[@]}" "$licenses/"
    patch_note="with Debian's patches and these beside this file:"
    for patch in "${qt_patches[@]}"; do
        patch_note+=" $(basename "$patch")"
    done
else
    patch_note="with Debian's patches and no others."
fi
cat >"$licenses/SOURCE.txt" <<EOF
Qt $qt_version (Qt Base: $qt_parts),
built from the Debian 12 ($codename) source package qt6-base, version $debian_version, as
published in Debian's archive (apt-get source qt6-base=$debian_version),
$patch_note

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
