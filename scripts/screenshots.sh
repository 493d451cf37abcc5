#!/bin/bash
# Makes the pictures in docs/ with the built program: the demo as the user
# first sees it (the menu before any key, left with Esc). With --check, makes
# them in a scratch folder and fails when they differ from the committed ones.
set -euo pipefail
cd "$(dirname "$0")/.."
qlix=${QLIX:-$PWD/build/qlix}
out=docs
if [[ ${1:-} == --check ]]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
QLIX=$qlix QLIX_SCREENSHOT=$out/demo.svg setsid -w examples/demo.sh </dev/null >/dev/null
if [[ ${1:-} == --check ]]; then
  cmp "$out/demo.svg" docs/demo.svg || { echo "docs/demo.svg is not what this build makes: run scripts/screenshots.sh"; exit 1; }
  echo "docs/demo.svg is current"
fi
