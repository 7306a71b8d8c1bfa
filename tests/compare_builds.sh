#!/usr/bin/env bash
# Runs the cases of the build machine's build and of the WebAssembly build (under node) with the
# same seed, each writing a line a case, and hands both files to COMPARE_LINES.py, which compares
# them and says what differs (model_differential, extended_differential). PEGULON_DIFFERENTIAL_SEED
# runs another seed than the test's own.
#   bash compare_builds.sh HOST_PROGRAM WASM_PROGRAM_JS COUNT SEED WORK_DIR COMPARE_LINES.py
#   python3 COMPARE_LINES.py HOST_LINES WASM_LINES COUNT   (exit status 0: the lines agree)
set -euo pipefail
host=$1
wasm=$2
count=$3
seed=${PEGULON_DIFFERENTIAL_SEED:-$4}
work=$5
compare=$6

mkdir -p "$work"
"$host" "$count" "$seed" >"$work/host.txt" &
host_pid=$!
node --no-experimental-fetch "$wasm" "$count" "$seed" >"$work/wasm.txt"
wait "$host_pid"

python3 "$compare" "$work/host.txt" "$work/wasm.txt" "$count"
# The lines (up to some 200 MB each) stay for a look only when they differ.
rm -f -- "$work/host.txt" "$work/wasm.txt"
