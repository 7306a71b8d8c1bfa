#!/bin/sh
# run_bounded.sh FUZZER RUNS SEEDS DICT WORKDIR
# One bounded, repeatable fuzzing run for the suite: a fixed seed, new inputs kept in a fresh
# WORKDIR (the committed seeds are only read), a crashing input written there as well.
set -eu
fuzzer=$1 runs=$2 seeds=$3 dict=$4 work=$5
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
exec "$fuzzer" -runs="$runs" -seed=1 -max_len=4096 -timeout=20 -max_total_time=300 \
    -dict="$dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
    "$work/corpus" "$seeds"
