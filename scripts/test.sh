#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (warnings as errors) and the
# sanitizer configuration, and runs every test of both.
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
