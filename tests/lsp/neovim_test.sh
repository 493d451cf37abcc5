#!/bin/bash
# A real editor as the client: Neovim, headless, shows for
# examples/mistakes.sh the findings that mistakes.check lists, at the same
# lines and columns; a hover on its MENU line shows the screen with the
# entries where the script puts them; the quick fix turns PROMT into PROMPT.
set -u
source "$(dirname "$(realpath "$0")")/../support/check.sh"
qlix=$(realpath "$1")
source_dir=$(realpath "$2")
if ! command -v nvim >/dev/null; then
  echo "skipped: no nvim (scripts/test.sh installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/examples/mistakes.sh" "$work/mistakes.sh"
cd "$work"
HOME=$work QLIX=$qlix QLIX_FILE=mistakes.sh QLIX_OUT=$work/seen.txt \
  timeout 60 nvim --headless --clean -u "$source_dir/tests/lsp/neovim_check.lua" >/dev/null 2>&1
# mistakes.check's lines in the editor's form: a finding without a column at column 1.
expected=$(sed -E 's/^examples\/mistakes\.sh:([0-9]+):([0-9]+): [a-z]+: /diagnostic \1:\2: /; s/^examples\/mistakes\.sh:([0-9]+): [a-z]+: /diagnostic \1:1: /' \
  "$source_dir/examples/mistakes.check" | sort)
check "Neovim shows mistakes.check's findings at their places" "$expected" \
  "$(grep '^diagnostic ' seen.txt | sort)"
check "the hover: 25 rows of the screen" 25 "$(grep -c '^hover ' seen.txt)"
# The first entry, Exit, at column 0 (its row and column lack a comma), two
# rows up after the writes that scrolled: marked with a < after it.
check "the hover on MENU: the entries where the script puts them" \
  "hover 04|Exit<ght |hover 05|Save     " "$(grep -E '^hover 0[45]\|' seen.txt | cut -c1-18 | paste -sd'|')"
check "the quick fix" "fixed @ 4,20 PROMPT 'Edit'" "$(grep '^fixed ' seen.txt)"
finish
