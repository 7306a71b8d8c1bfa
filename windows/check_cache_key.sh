#!/usr/bin/env bash
# Checks how scripts/windows_qt.sh names its cached Qt, without building one: the name stays the
# same for the same configuration, changes with the patch, the toolchain file and the configure
# options, and a Qt that is there is found at once.
#   bash windows/check_cache_key.sh
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# A copy of the files the name depends on, to change them freely.
mkdir -p "$work/repo/scripts"
cp "$repo/scripts/windows_qt.sh" "$repo/scripts/setup.sh" "$work/repo/scripts/"
cp -r "$repo/windows" "$work/repo/"
export PEGULON_WINDOWS_QT_CACHE=$work/cache

passes=0
failures=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
        passes=$((passes + 1))
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
fails() { ! "$@"; }
matches() { [[ "$1" =~ $2 ]]; }

where() { bash "$work/repo/scripts/windows_qt.sh" --print-path 2>/dev/null || true; }

first=$(where)
check "the name is Qt's version and 12 hex digits" \
    matches "$first" "^$PEGULON_WINDOWS_QT_CACHE/qt-[0-9]+\\.[0-9]+\\.[0-9]+-win64-[0-9a-f]{12}\$"
check "the same configuration, the same name" [ "$(where)" = "$first" ]

changed_by() { # file, then a sed expression that changes it
    local file=$work/repo/$1
    cp "$file" "$work/saved"
    sed -i "$2" "$file"
    local name
    name=$(where)
    mv "$work/saved" "$file"
    [ -n "$name" ] && [ "$name" != "$first" ]
}
check "a changed patch, a new name" \
    changed_by windows/qt/qwindowsintegration-directwrite.patch '1s/^/Changed: /'
check "a changed toolchain file, a new name" \
    changed_by windows/mingw-w64-x86_64.cmake 's/-posix/-win32/'
check "a changed configure option, a new name" \
    changed_by scripts/windows_qt.sh 's/-no-gif/-gif/'
check "restored files, the first name again" [ "$(where)" = "$first" ]

check "--print-path fails while the Qt is missing" \
    fails bash "$work/repo/scripts/windows_qt.sh" --print-path >/dev/null 2>&1
# A Qt that is there: both calls answer with its path, without apt or a build.
mkdir -p "$first"
check "--print-path finds it" [ "$(bash "$work/repo/scripts/windows_qt.sh" --print-path)" = "$first" ]
check "a build finds it and ends at once" \
    [ "$(timeout 5 bash "$work/repo/scripts/windows_qt.sh" | tail -n 1)" = "$first" ]

check "a relative cache folder is refused" \
    fails env PEGULON_WINDOWS_QT_CACHE=cache bash "$work/repo/scripts/windows_qt.sh" --print-path 2>/dev/null

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
