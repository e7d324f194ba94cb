#!/usr/bin/env bash
# Builds the project and opens the wizard on the built-in emulated register.
# Extra arguments go to ecr-wizard (see ecr-wizard --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DECR_BUILD_TESTS=OFF >/dev/null
# The tape view opens beside the wizard on the emulator.
cmake --build build-run --target ecr-wizard ecr-tape
exec build-run/apps/ecr-wizard/ecr-wizard "$@"
