#!/bin/bash
# Installs what the benchmarks need when it is missing (the peers dialog and
# whiptail among it), builds for speed and prints the tables. RUNS sets the
# runs per command (11 by default); BEFORE names an earlier build's qlix to
# run beside this one (the menu and the long script).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh cmake g++ libvterm-dev libbenchmark-dev dialog whiptail
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQLIX_TESTS=OFF -DQLIX_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null
echo "machine: $(nproc) cores, $(uname -srm); $(date -u +%Y-%m-%d)"
build-bench/bench/qlix_bench build-bench/qlix build-bench/measure "${RUNS:-11}" ${BEFORE:+"$BEFORE"}
echo
build-bench/bench/qlix_hot_paths_bench --benchmark_min_time=0.2
