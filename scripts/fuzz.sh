#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, and runs each from its
# seed corpus for a bounded time: ECR_FUZZ_SECONDS each, 20 by default. The
# targets: the settings exchange file (the INI reader and the import's
# reading of a file), and the tape file (its reader and the drawing of what
# it reads).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ECR_FUZZ_SECONDS:-20}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# fuzz NAME SOURCE-DIR MAX-LEN: builds and runs one target, leaks checked
# with the tests' suppressions of what the system libraries keep; a crashing
# input is kept in build-fuzz/NAME/.
fuzz() {
    local name=$1 dir=$2 max_len=$3
    cmake -S "$dir" -B "build-fuzz/$name" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "build-fuzz/$name"
    # New inputs go to a scratch copy; the committed corpus stays the seed.
    local corpus=$scratch/$name
    mkdir "$corpus"
    cp "$dir"/corpus/* "$corpus"/
    echo "== $name"
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp QT_QPA_PLATFORM=offscreen "build-fuzz/$name/$name" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/$name/" "$corpus" 2>&1 | tail -n 12
}

fuzz fuzz_exchange tests/exchange_fuzz 16384
fuzz fuzz_tape tests/tape_fuzz 16384
