#!/usr/bin/env bash
# Checks how scripts/qt.sh names its cached Qt of each target, without building one: the name
# stays the same for the same configuration, changes with the patches, the toolchain file, the
# configure options and what else the target names, and a Qt that is there is found at once.
#   bash tests/platforms/qt_cache_key.sh
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# A copy of the files the name depends on, to change them freely.
mkdir -p "$work/repo/scripts"
cp "$repo/scripts/qt.sh" "$repo/scripts/setup.sh" "$work/repo/scripts/"
cp -r "$repo/platforms" "$work/repo/"
export PEGULON_QT_CACHE=$work/cache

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

target=
where() { bash "$work/repo/scripts/qt.sh" "$target" --print-path 2>/dev/null || true; }
changed_by() { # file, then a sed expression that changes it
    local file=$work/repo/$1
    cp "$file" "$work/saved"
    sed -i "$2" "$file"
    local name
    name=$(where)
    mv "$work/saved" "$file"
    [ -n "$name" ] && [ "$name" != "$first" ]
}
# The name while dpkg answers another version for one package, as after an upgrade of it.
name_with_upgraded() { # package
    mkdir -p "$work/bin"
    cat >"$work/bin/dpkg-query" <<EOF
#!/usr/bin/env bash
for argument; do
    if [ "\$argument" = "$1" ]; then
        echo "99:0-upgraded"
        exit 0
    fi
done
exec $(command -v dpkg-query) "\$@"
EOF
    chmod +x "$work/bin/dpkg-query"
    PATH=$work/bin:$PATH where
    rm "$work/bin/dpkg-query"
}
new_name() { [ -n "$1" ] && [ "$1" != "$first" ]; }
added_patch() { # folder
    local patch=$work/repo/$1/added.patch
    echo "--- a/x" >"$patch"
    local name
    name=$(where)
    rm "$patch"
    [ -n "$name" ] && [ "$name" != "$first" ]
}

target=windows
first=$(where)
check "windows: the name is Qt's version, win64 and 12 hex digits" \
    matches "$first" "^$PEGULON_QT_CACHE/qt-[0-9]+\\.[0-9]+\\.[0-9]+-win64-[0-9a-f]{12}\$"
check "windows: the same configuration, the same name" [ "$(where)" = "$first" ]
check "windows: a changed patch, a new name" \
    changed_by platforms/windows/qt/qwindowsintegration-directwrite.patch '1s/^/Changed: /'
check "windows: a changed toolchain file, a new name" \
    changed_by platforms/windows/toolchain.cmake 's/-posix/-win32/'
check "windows: a changed configure option, a new name" \
    changed_by platforms/windows/qt/options.sh 's/-no-gif/-gif/'
check "windows: another MinGW-w64 compiler, a new name" \
    new_name "$(name_with_upgraded g++-mingw-w64-x86-64-posix)"
check "windows: another emscripten, the same name" \
    [ "$(name_with_upgraded emscripten)" = "$first" ]
check "windows: restored files, the first name again" [ "$(where)" = "$first" ]
windows_name=$first

target=web
first=$(where)
check "web: the name is Qt's version, wasm and 12 hex digits" \
    matches "$first" "^$PEGULON_QT_CACHE/qt-[0-9]+\\.[0-9]+\\.[0-9]+-wasm-[0-9a-f]{12}\$"
check "web: the same configuration, the same name" [ "$(where)" = "$first" ]
check "web: an added patch, a new name" added_patch platforms/web/qt
check "web: a changed configure option, a new name" \
    changed_by platforms/web/qt/options.sh 's/-no-feature-thread/-feature-thread/'
check "web: another emscripten, a new name" new_name "$(name_with_upgraded emscripten)"
check "web: restored files, the first name again" [ "$(where)" = "$first" ]
check "windows: a web option changes nothing of its name" \
    [ "$(target=windows where)" = "$windows_name" ]

check "--print-path fails while the Qt is missing" \
    fails bash "$work/repo/scripts/qt.sh" web --print-path >/dev/null 2>&1
# A Qt that is there: both calls answer with its path, without apt or a build.
mkdir -p "$first"
check "--print-path finds it" [ "$(bash "$work/repo/scripts/qt.sh" web --print-path)" = "$first" ]
check "a build finds it and ends at once" \
    [ "$(timeout 5 bash "$work/repo/scripts/qt.sh" web | tail -n 1)" = "$first" ]

check "a relative cache folder is refused" \
    fails env PEGULON_QT_CACHE=cache bash "$work/repo/scripts/qt.sh" web --print-path 2>/dev/null
check "an unknown target is refused" \
    fails bash "$work/repo/scripts/qt.sh" macos --print-path 2>/dev/null

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
