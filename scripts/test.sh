#!/bin/bash
# Installs what the tests need when it is missing, builds, and runs every
# test: the unit, process and terminal tests; the Windows build under Wine;
# the same again built with AddressSanitizer and UndefinedBehaviorSanitizer;
# and each fuzz target for QLIX_FUZZ_SECONDS (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-missing.sh cmake g++ libgtest-dev libvterm-dev clang libclang-rt-14-dev g++-mingw-w64-x86-64 wine wine64
jobs=$(nproc)

echo "== layers"
scripts/check-layers.sh

echo "== Windows build"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-windows -j "$jobs"
export QLIX_EXE=$PWD/build-windows/qlix.exe WINEPREFIX=$PWD/build-windows/wineprefix WINEDEBUG=-all
wineboot -i >/dev/null 2>&1 || true  # makes the Wine prefix once, before tests share it

echo "== tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== tests with sanitizers"
cmake -S . -B build-asan -DQLIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
QLIX_SANITIZED=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE windows

echo "== fuzzing"
CXX=clang++ cmake -S . -B build-fuzz -DQLIX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$jobs"
seconds=${QLIX_FUZZ_SECONDS:-60}
for target in interpreter key_decoder renderer; do
  corpus=build-fuzz/corpus-$target
  mkdir -p "$corpus"
  seeds=fuzz/corpus/$target
  [[ $target == key_decoder ]] && seeds=fuzz/corpus/keys
  # A finding makes the fuzzer exit non-zero and leaves its input in build-fuzz.
  build-fuzz/${target}_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "$corpus" "$seeds" 2>&1 | tail -12
done
echo "all tests passed"
