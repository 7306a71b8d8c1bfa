#!/usr/bin/env bash
# The browser build makes the site and nothing else a user installs: it has no install rules, so
# neither `cmake --install` nor cpack has anything of the Linux package (the program, its desktop
# entry, icons and manual pages as Debian installs them) to install or pack.
#   bash tests/platforms/web_packs_nothing.sh WEB_BUILD_FOLDER
set -euo pipefail
build=${1:?path to the web build folder}

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

if ! cmake --install "$build" --prefix "$work/root" >"$work/install.log" 2>&1; then
    echo "FAILED: cmake --install of the web build did not run:"
    cat "$work/install.log"
    exit 1
fi
mkdir -p "$work/root"
installed=$(cd "$work" && find root -type f | LC_ALL=C sort)
if [ -n "$installed" ]; then
    echo "FAILED: the web build installs files:"
    sed 's/^/  /' <<<"$installed"
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
