#!/bin/bash
# The developer's quick loop: the include layers, the format, a build with
# warnings as errors, and the unit, process and terminal tests, in a minute
# or two. Installs nothing (scripts/test.sh, the full run, installs what the
# tests need) and skips Wine, the sanitizers, the packages and fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/check-layers.sh
scripts/check-format.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLIX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -LE windows
echo "quick tests passed"
