#!/usr/bin/env bash
# Builds the fuzz target of the settings exchange file (the INI reader and the
# import's reading of a file) with clang and libFuzzer, and runs it from the
# seed corpus for a bounded time: ECR_FUZZ_SECONDS, 20 by default.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ECR_FUZZ_SECONDS:-20}

cmake -S tests/exchange_fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz

# New inputs go to a scratch copy; the committed corpus stays the seed.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/exchange_fuzz/corpus/* "$corpus"/
build-fuzz/fuzz_exchange -max_total_time="$seconds" -max_len=16384 -timeout=10 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
