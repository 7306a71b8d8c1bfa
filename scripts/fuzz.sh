#!/usr/bin/env bash
# scripts/fuzz.sh TARGET SECONDS [RUNS]: runs one fuzz target for longer than the suite does,
# for SECONDS of wall time or, given RUNS, until that many inputs have run, whichever comes
# first (SECONDS 0: no time limit, so that a run count alone decides).
# TARGET is one of str_to_float, number_text, calculate, bmp_reader, button_layout (with or
# without the fuzz_ prefix). New inputs are kept in build/fuzz/corpus/TARGET, so that a later
# run goes on from them; an input that breaks a property is written to build/fuzz/findings/.
# Copy it into tests/fuzz/corpus/TARGET once the fault is mended, as a regression seed.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/fuzz.sh TARGET SECONDS [RUNS]" >&2
    exit 2
}
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    usage
fi
name=${1#fuzz_}
seconds=$2
runs=${3:--1} # libFuzzer's -1: no limit on the runs
[[ $seconds =~ ^[0-9]+$ ]] || usage
[[ $runs =~ ^(-1|[0-9]+)$ ]] || usage
if [ "$seconds" = 0 ] && [ "$runs" = -1 ]; then
    echo "scripts/fuzz.sh: SECONDS 0 needs a RUNS count, or the run would never end" >&2
    exit 2
fi
seeds=tests/fuzz/corpus/$name
if [ ! -d "$seeds" ]; then
    echo "no fuzz target $name; there are: $(ls tests/fuzz/corpus | tr '\n' ' ')" >&2
    exit 2
fi

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$name"

corpus=build/fuzz/corpus/$name
findings=build/fuzz/findings
mkdir -p "$corpus" "$findings"
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1
exec "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -runs="$runs" \
    -max_len=4096 -timeout=20 \
    -dict="tests/fuzz/dict/$name.dict" -artifact_prefix="$findings/$name-" \
    -print_final_stats=1 "$corpus" "$seeds"
