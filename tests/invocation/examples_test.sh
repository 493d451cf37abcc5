#!/bin/bash
# The examples run as a user runs them, with qlix on the PATH and the keys
# from a pipe: Down and Enter pick the second entry, Esc cancels. Each
# language's example runs where its interpreter is installed; the README's
# shell example is the one in examples/.
set -u
source "$(dirname "$(realpath "$0")")/../support/check.sh"
qlix=$(realpath "$1")
source_dir=$(realpath "$2")
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$qlix" "$bin/qlix"
export PATH=$bin:$PATH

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
  # Without a terminal each row's text goes to standard output as a line first.
  out=$(printf '\033[B\r' | setsid -w "$interpreter" "$source_dir/examples/$example" 2>&1)
  check "$example: Down, Enter" $'Edit\nPrint\nPrint' "$out"
  out=$(printf '\033\033' | setsid -w "$interpreter" "$source_dir/examples/$example" 2>&1)
  check "$example: Esc" $'Edit\nPrint\nCancelled' "$out"
done

# The list example over a folder of logs: typing finds, End reaches the last.
mkdir "$bin/logs" && (cd "$bin/logs" && for i in $(seq -w 1 40); do : > "app$i.log"; done; : > report.log)
out=$(cd "$bin/logs" && QLIX_KEYS='r e p Enter' setsid -w sh "$source_dir/examples/list.sh" </dev/null | tail -1)
check "list.sh: typing rep finds report.log" "You picked: report.log" "$out"
out=$(cd "$bin/logs" && QLIX_KEYS='End Up Enter' setsid -w sh "$source_dir/examples/list.sh" </dev/null | tail -1)
check "list.sh: End Up" "You picked: app40.log" "$out"
# Its menu, as the script makes it, has no finding.
out=$(cd "$bin/logs" && sed 's/| qlix \/dev\/stdin/> menu.txt/' "$source_dir/examples/list.sh" | sh >/dev/null; qlix --check menu.txt 2>&1)
check "list.sh: the menu it makes is clean" "" "$out"

# The checker: nothing in the examples, exactly the listed findings in the mistakes file.
cd "$source_dir"
out=$(qlix --check examples/demo.sh examples/demo.bat examples/menu.sh examples/menu.py \
  examples/menu.pl examples/menu.rb examples/menu.ps1 2>&1); code=$?
check "--check on the examples: notes only" "" "$(grep -v ': note: \|: 0 errors, 0 warnings, 1 note$' <<<"$out")"
check "--check on the examples: status" 0 "$code"
out=$(qlix --check examples/mistakes.sh 2>"$bin/err"); code=$?
check "--check on the mistakes: the listed findings" "$(cat examples/mistakes.check)" "$out"
readme_check=$(awk '/mistakes.check` holds\):$/ {on = 1; next} on && /^```$/ {if (inside) exit; inside = 1; next} inside' docs/REFERENCE.md)
check "--check on the mistakes: the reference shows them" "$(cat examples/mistakes.check)" "$readme_check"
check "--check on the mistakes: summary" "examples/mistakes.sh: 8 errors, 22 warnings, 1 note" "$(cat "$bin/err")"
check "--check on the mistakes: status" 1 "$code"
out=$(qlix --check -q examples/mistakes.sh 2>&1); code=$?
check "--check -q: nothing printed" "" "$out"; check "--check -q: status" 1 "$code"
out=$(qlix --check --quiet examples/demo.sh missing 2>&1); code=$?
check "--check of a missing file: status" 2 "$code"; check "--check --quiet: silent" "" "$out"
out=$(qlix --check missing 2>&1); code=$?
check "--check of a missing file: message" "missing: cannot be read (tried missing.BAT, missing and missingBAT)" "$out"
out=$(qlix --check 2>&1); code=$?
check "--check without files: usage" "usage: qlix --check [--quiet] [--format=gcc|github|json] [--severity=error|warning|note] [--menus-only] FILE..." "$out"; check "--check without files: status" 2 "$code"
out=$(qlix --check --format=xml examples/demo.sh 2>&1); code=$?
check "--check --format=xml: a usage error" "2 usage: qlix --check [--quiet] [--format=gcc|github|json] [--severity=error|warning|note] [--menus-only] FILE..." "$code $out"
if command -v python3 >/dev/null; then  # JSON that parses, over every file
  json=$(qlix --check --format=json examples/mistakes.sh missing 2>/dev/null)
  check "--check --format=json parses" "32 error null" "$(python3 -c 'import json,sys; d=json.load(sys.stdin); print(len(d), d[-1]["severity"], d[-1]["line"])' <<<"$json" | sed 's/None/null/')"
fi
readme_bat=$(sed -n '/^```bat$/,/^```$/p' README.md | sed '1d;$d')
printf '%s\n' "$readme_bat" > "$bin/MENU.BAT"
out=$(qlix --check "$bin/MENU" 2>&1); code=$?
check "--check on the README's batch file" "0 " "$code $out"
cd - >/dev/null

heredoc=$(awk '/<!-- here-document example -->/ {on = 1; next} on && /^```sh$/ {inside = 1; next} inside && /^```$/ {exit} inside' "$source_dir/docs/REFERENCE.md")
printf '%s\n' "$heredoc" > "$bin/logs.sh"
out=$(qlix --check "$bin/logs.sh" 2>&1); code=$?
check "--check on the reference's here-document menu: one note" "0 1" "$code $(grep -c ': note: this menu is made at run time by the shell' <<<"$out")"
# QLIX_CHECK on the same example over two logs: a clean menu adds nothing, and
# the run ends as a cancel, so nothing is picked.
(cd "$bin" && : > a.log && : > b.log)
out=$(cd "$bin" && QLIX_CHECK=findings.txt setsid -w sh logs.sh </dev/null; echo "status $?")
check "QLIX_CHECK on the reference's here-document menu" "status 1 0" "$out $(if [[ -e $bin/findings.txt ]]; then wc -c < "$bin/findings.txt"; else echo 0; fi)"
readme_example=$(sed -n '/^A shell script (`examples\/menu.sh`):$/,/^```$/p' "$source_dir/README.md" | sed '1,3d;$d')
check "the README's shell example is examples/menu.sh" "$(cat "$source_dir/examples/menu.sh")" "$readme_example"

# --menus-only over a repository's scripts: plain ones are skipped, a clean
# menu passes, a broken one fails with its codes; --severity filters.
mkdir "$bin/repo"
printf '#!/bin/sh\nfor f in *.log; do\n  process_log "$f"\ndone\n' > "$bin/repo/plain.sh"
printf '@ECHO OFF\r\nECHO no menu here\r\n' > "$bin/repo/plain.bat"
cp "$source_dir/examples/menu.sh" "$bin/repo/menu.sh"
out=$(cd "$bin/repo" && qlix --check --menus-only plain.sh plain.bat menu.sh 2>&1); code=$?
check "--menus-only: plain scripts skipped, a clean menu passes" "0 " "$code $out"
printf '#!/bin/sh\nqlix "$0"; exit\nPROC\n@ 4 20 PROMPT "x"\n@ 5,20 PROMT "y"\nMENU\n' > "$bin/repo/broken.sh"
out=$(cd "$bin/repo" && qlix --check --menus-only plain.sh broken.sh 2>/dev/null); code=$?
check "--menus-only: a broken menu fails with its codes" "1 [Q203] [Q109]" "$code $(grep -o '\[Q[0-9]*\]' <<<"$out" | paste -sd' ')"
out=$(cd "$bin/repo" && qlix --check --severity=error broken.sh 2>&1); code=$?
check "--severity=error: warnings neither show nor fail" "0 " "$code $out"
out=$(cd "$bin/repo" && qlix --check --severity note broken.sh 2>/dev/null | wc -l)
check "--severity note: everything" "2" "$out"
check "--severity=loud: a usage error" "2" "$(qlix --check --severity=loud broken.sh >/dev/null 2>&1; echo $?)"

# The reference's table of codes is the checker's own, and every code explains itself.
codes=$(qlix --explain | awk '{id = $1; severity = $2; $1 = ""; $2 = ""; sub(/^ +/, ""); print "| " id " | " severity " | " $0 " |"}')
check "the reference's table of finding codes" "$codes" "$(grep -E '^\| Q[0-9]{3} \|' "$source_dir/docs/REFERENCE.md")"
for id in $(qlix --explain | cut -d' ' -f1); do
  out=$(qlix --explain "$id")
  [[ $out == "$id "*Fix:* ]] || check "--explain $id: the form, the explanation and the fix" "" "$out"
done
check "--explain: a code that is none" "2" "$(qlix --explain Q999 2>/dev/null; echo $?)"

# The test recipes of the README and the manual page run as written beside
# menu.sh, and fail when the keys pick another entry.
readme_recipe=$(sed -n '/^<!-- test recipe -->$/,/^<!-- end of test recipe -->$/p' "$source_dir/docs/REFERENCE.md" | sed '1,2d;$d' | sed '$d')
man_recipe=$(sed -n '/^A test of a menu script/,/^\.fi$/p' "$source_dir/docs/qlix.1.in" | sed -n '/^\.nf$/,/^\.fi$/p' | sed '1d;$d' |
  sed -e "s/\\\\(aq/'/g" -e 's/\\e/\\/g' -e 's/\\-/-/g')
cp "$source_dir/examples/menu.sh" "$bin/menu.sh"
for recipe in readme man; do
  text=${recipe}_recipe
  code=0; out=$(cd "$bin" && setsid -w sh -c "${!text}" 2>&1) || code=$?
  check "the $recipe test recipe passes" "0 " "$code $out"
  code=0; out=$(cd "$bin" && setsid -w sh -c "${!text//Down /}" 2>&1) || code=$?
  check "the $recipe test recipe fails for a wrong pick" "1 picked 1, not 2" "$code $out"
done

# README blocks run only in temporary folders: none writes into the tree.
check "nothing written beside the sources" "" "$(find "$source_dir" -maxdepth 2 -name "*%*" -not -path "*/build*")"

finish
