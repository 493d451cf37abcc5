#!/bin/bash
# The examples run as a user runs them, with qlix on the PATH and the keys
# from a pipe: Down and Enter pick the second entry, Esc cancels. Each
# language's example runs where its interpreter is installed; the README's
# shell example is the one in examples/.
set -u
qlix=$(realpath "$1")
source_dir=$(realpath "$2")
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$qlix" "$bin/qlix"
export PATH=$bin:$PATH
passed=0
failed=0

check() {  # name, expected, actual
  if [[ "$2" == "$3" ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
  fi
}

for example in menu.sh menu.py menu.pl menu.rb; do
  case $example in
    *.py) interpreter=python3 ;;
    *.pl) interpreter=perl ;;
    *.rb) interpreter=ruby ;;
    *) interpreter=sh ;;
  esac
  if ! command -v "$interpreter" >/dev/null; then
    echo "skipped $example: no $interpreter"
    continue
  fi
  # Without a terminal the prompts' text goes to standard output first.
  out=$(printf '\033[B\r' | setsid -w "$interpreter" "$source_dir/examples/$example" 2>&1)
  check "$example: Down, Enter" "EditPrintPrint" "$out"
  out=$(printf '\033\033' | setsid -w "$interpreter" "$source_dir/examples/$example" 2>&1)
  check "$example: Esc" "EditPrintCancelled" "$out"
done

readme_example=$(sed -n '/^A shell script (`examples\/menu.sh`):$/,/^```$/p' "$source_dir/README.md" | sed '1,3d;$d')
check "the README's shell example is examples/menu.sh" "$(cat "$source_dir/examples/menu.sh")" "$readme_example"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
