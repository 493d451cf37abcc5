#!/bin/bash
# Fails when a source file differs from the repository's .clang-format, as
# clang-format 14 (the version the test command installs) writes it.
# `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'src/*.h' 'src/*.cc' 'tests/*.h' 'tests/*.cc' 'fuzz/*.cc' \
  'bench/*.cc' 'tools/*.cc')
if [[ ${1:-} == --fix ]]; then
  clang-format-14 -i "${files[@]}"
  exit 0
fi
clang-format-14 --dry-run -Werror "${files[@]}"
echo "format: every file as .clang-format has it"
