#!/usr/bin/env bash
# Builds the project and runs every test: once in a normal build with warnings
# as errors, then once more under AddressSanitizer, with its leak check at the
# exit of every test (tests/lsan.supp names what Qt and the system libraries
# keep themselves), and UndefinedBehaviorSanitizer.
# ECR_SKIP_SANITIZERS=1 skips the second run. Then the fuzz targets of the
# settings exchange file and the tape file run for a bounded time
# (ECR_SKIP_FUZZ=1 skips them).
# Installs what the build and the tests need first, among it Xvfb and openbox
# for the test on a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --with-xvfb
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DECR_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build-test -DCMAKE_BUILD_TYPE=Debug
if [ "${ECR_SKIP_FUZZ:-0}" != 1 ]; then
    scripts/fuzz.sh
fi
# Last, so that the run closes on CTest's summary.
if [ "${ECR_SKIP_SANITIZERS:-0}" != 1 ]; then
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DECR_SANITIZE=ON -DECR_BUILD_BENCH=OFF
fi
