#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (warnings as errors), the sanitizer
# configuration, the clang build and the fuzz targets, the Windows build and the browser build,
# and runs every test of each.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test

jobs=$(nproc)
for preset in test sanitize; do
    echo "=== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done
for preset in test sanitize; do
    echo "=== $preset: run the tests"
    ctest --preset "$preset" -j "$jobs"
done

# The clang build (every test) and the fuzz targets, each run for a bounded count from its
# seeds (tests/fuzz/README.md).
for preset in clang fuzz; do
    echo "=== $preset: configure, build and run the tests"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

# The Windows program, cross-built with MinGW-w64 against a Qt cross-built once from Debian's
# source and cached outside the clone (scripts/qt.sh windows: about 40 minutes on two idle cores
# the first time), its portable zip and its installer (scripts/windows.sh), and every test that
# makes sense on Windows, under Wine: on Qt's offscreen platform, the clipboard test on a virtual
# X server, and the end-to-end tests of the zip and the installer on servers of their own.
echo "=== windows: cross-build, zip and installer, and the tests under Wine"
bash scripts/windows.sh
PEGULON_WINDOWS_QT=$(bash scripts/qt.sh windows --print-path)
export PEGULON_WINDOWS_QT
cmake --build --preset windows -j "$jobs"
xvfb-run -a ctest --preset windows -j "$jobs"

# The browser build: Qt for WebAssembly built once from Debian's source with Debian's emscripten
# and cached beside the Windows one (scripts/qt.sh web), the program and its site
# (scripts/web.sh), the test programs without windows under node, and the site's end-to-end test
# in headless Chromium, Firefox ESR and WebKitGTK.
echo "=== web: the program for the browser, its site, and the tests under node and in three browsers"
bash scripts/web.sh
PEGULON_WEB_QT=$(bash scripts/qt.sh web --print-path)
export PEGULON_WEB_QT
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"
