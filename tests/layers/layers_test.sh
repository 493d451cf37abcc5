#!/bin/bash
# The layer check on a copy of the tree with one slipped include at a time:
# each form of include, in the core and in the tests, must be caught.
set -u
source "$(dirname "$(realpath "$0")")/../support/check.sh"
root=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts"
cp -r "$root/src" "$root/tests" "$work/tree/"
cp "$root/scripts/check-layers.sh" "$work/tree/scripts/"
out=$("$work/tree/scripts/check-layers.sh" 2>&1); code=$?
check "the tree as it is passes" "0 layers: every include looks down" "$code $out"
while IFS='|' read -r file text says; do
  printf '%b\n' "$text" > "$work/tree/$file"
  out=$("$work/tree/scripts/check-layers.sh" 2>&1); code=$?
  check "caught: $file ($text)" "1 1" "$code $(grep -cF "$says" <<<"$out")"
  rm "$work/tree/$file"
done <<'CASES'
src/menu/slip1.cc|#include <csignal>|a system header outside platform/: src/menu/slip1.cc includes <csignal>
src/menu/slip2.cc|#if 1\n  #include "platform/system/process.h"\n#endif|upward include: src/menu/slip2.cc (menu) includes platform/system/process.h (platform)
src/menu/slip3.cc|# include "invocation/run.h"|upward include: src/menu/slip3.cc (menu) includes invocation/run.h (invocation)
src/terminal/slip4.cc|#include <map>|not a terminal-language header: src/terminal/slip4.cc includes <map>
src/checker/slip5.cc|#include <fstream>|a system header outside platform/: src/checker/slip5.cc includes <fstream>
tests/slip6_test.cc|#include "../src/menu/light_bar.cc"|not a header that src/ or the tests offer: tests/slip6_test.cc includes
CASES
finish
