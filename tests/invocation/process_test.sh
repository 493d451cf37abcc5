#!/bin/bash
# Runs the built program as a process, without a terminal: exit codes, the
# not-found message, the run-time error text and menus driven through the
# plain console's standard input.
set -u
source "$(dirname "$(realpath "$0")")/../support/check.sh"
qlix=$(realpath "$1")
version=$2  # the project's version, from the build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Runs qlix detached from any terminal; sets out and code.
run() {  # input, arguments...
  local input=$1
  shift
  out=$(printf "$input" | setsid -w "$qlix" "$@" 2>&1)
  code=$?
}

printf 'PROC\r\n@ 1,1 PROMPT "Edit"\r\n@ 2,1 PROMPT "Print"\r\n@ 3,1 PROMPT "Exit"\r\nMENU\r\n' > menu.BAT
printf '#!/bin/sh\nqlix "$0"\nexit\nPROC\n?? "hello"\nQUIT\n' > hello.sh

run '' hello.sh;                  check "quit exit code" 0 "$code"; check "quit text" "hello" "$out"
run '\r' menu;                    check "menu enter" 1 "$code"
run '\033[B\r' menu;              check "menu down enter" 2 "$code"
run '\033[B\033[B\r' menu.BAT;    check "menu down down enter" 3 "$code"
run '\033' menu;                  check "menu esc" 255 "$code"
run '' menu;                      check "menu input ended" 255 "$code"
run 'E' menu;                     check "menu initial" 1 "$code"
run 'x\r' menu;                   check "menu initial miss" 1 "$code"
run 'p' menu.;                    check "menu candidate 3" 2 "$code"
printf 'PROC\r\n@ 1,1 PROMPT "Edit"\r\n@ 2,1 PROMPT "Print"\r\n@ 3,1 PROMPT " xit"\r\nMENU\r\n' > xmenu.BAT
run 'x' xmenu;                    check "menu initial x" 3 "$code"
run '' missing;                   check "not found code" 0 "$code"
check "not found text" $'\r\nQlix error:\t\t\tQlix 1.10 (c) The Qlix developers\r\nmissing.BAT not found...\r' "$out"
run '' "";                        check "empty command line" $'\r\nQlix error:\t\t\tQlix 1.10 (c) The Qlix developers\r\n.BAT not found...\r\nusage: qlix SCRIPT (qlix --help for more)' "$out"
mkdir dir.BAT dir
run '' dir;                       check "directory code" 0 "$code"; check "directory text" $'dir.BAT not found...\r' "${out##*$'\n'}"
# A run-time error: its text on standard output, and a line on standard error
# that says which error, and at which line.
printf 'PROC\r\nMENU\r\n' > noprompt.BAT
{
  printf 'PROC\r\n'
  for i in $(seq 20); do printf '@ %d,1 PROMPT "%070d"\r\n' "$i" "$i"; done  # 80 bytes each
  printf 'MENU\r\n'
} > full.BAT
while IFS='|' read -r script text line; do
  out=$(setsid -w "$qlix" "$script" </dev/null 2>"$work/error.txt"); code=$?
  check "run-time error in $script: text" "$text" "$(printf %s "$out" | tr -d '\r' | grep -o 'BRIXT.*')"
  check "run-time error in $script: status and line" "255 $line" "$code $(cat "$work/error.txt")"
done <<'EOF'
noprompt|BRIXT Runtime: Error #000310|qlix: run-time error 310: MENU without any PROMPT (line 2)
full|BRIXT Runtime: Error #000271|qlix: run-time error 271: the prompt area is full (line 15)
/proc/self/mem|BRIXT Runtime: Error #000005|qlix: run-time error 5: cannot read the script: Input/output error
EOF
check "no prompt text" $'\r\nBRIXT Runtime: Error #000310\r\n\r' "$(setsid -w "$qlix" noprompt </dev/null 2>/dev/null)"
printf 'PROC\r\nECHO OFF\r\n?? "after"\r\n' > syntax.BAT
run 'k' syntax;                   check "syntax error" $'\a\r\n Qlix syntax error at line:   2after' "$out"
printf 'PROC\r\nSET SCREENIO TO DOS\r\n?? "\xe2\x95\x94 to file"\r\n' > dos.BAT
setsid -w "$qlix" dos </dev/null >dos.out; code=$?
check "dos path code" 0 "$code"; check "dos path text" "╔ to file" "$(cat dos.out)"
run '' ../"$(basename "$work")"/hello.sh; check "relative path" 0 "$code"
deep=$work/$(printf 'deployment-tools/%.0s' {1..18})scripts
mkdir -p "$deep"
printf 'PROC\n@ 1,1 PROMPT "Edit"\n@ 2,1 PROMPT "Print"\nMENU\n' > "$deep/main-menu.sh"
run '\033[B\r' "$deep/main-menu.sh"; check "script at a ${#deep}-byte path" 2 "$code"
# Enter as a line feed: a terminal in line mode, or keys from printf with \n.
run '\033[B\n' menu;             check "menu down, line feed" 2 "$code"
printf 'PROC\r\nECHO\r\n@ 1,1 PROMPT "a"\r\n@ 2,1 PROMPT "b"\r\nMENU\r\n' > wait.BAT
run '\r\n\033[B\n' wait;          check "CR LF is one Enter" 2 "$code"
# Without a terminal each row's text is a line; text on one row is joined,
# and text on the DOS path is written as it stands.
printf 'PROC\r\n?? "a"\r\n?? "b"\r\n@ 3,0 SAY "c"\r\n@ 5,0 SAY "d"\r\nSET SCREENIO TO DOS\r\n?? "e"\r\n' > rows.BAT
run '' rows;                      check "rows as lines" $'ab\nc\nde' "$out"
printf 'PROC\r\n@ 3,0 SAY "c"\r\nQUIT\r\n' > one.BAT
check "the last row's line ended" $'c\n.' "$(setsid -w "$qlix" one </dev/null; printf .)"
# Keys for a test: QLIX_KEYS, or a line a run of QLIX_KEYS_FILE.
code=0; QLIX_KEYS='Down Down Enter' setsid -w "$qlix" menu </dev/null >/dev/null || code=$?
check "QLIX_KEYS without a terminal" 3 "$code"
code=0; err=$(QLIX_KEYS='Down Dwn Enter' setsid -w "$qlix" menu </dev/null 2>&1 >"$work/keys.out") || code=$?
check "QLIX_KEYS: an unknown key" "255 qlix: QLIX_KEYS: unknown key 'Dwn'" "$code $err"
check "QLIX_KEYS: nothing drawn before the error" "" "$(cat "$work/keys.out")"
printf 'PROC\r\nSET TIMEOUT TO 30\r\nSET DEFAULT TO 2\r\n@ 1,1 PROMPT "a"\r\n@ 2,1 PROMPT "b"\r\nMENU\r\n' > timed.BAT
code=0; QLIX_KEYS='Wait 30' setsid -w "$qlix" timed </dev/null >/dev/null || code=$?
check "QLIX_KEYS: Wait fires the timeout on the run's own clock" 2 "$code"
code=0; out=$(printf '\033[B\r' | QLIX_KEYS='Down Enter' setsid -w "$qlix" menu 2>&1) || code=$?
check "QLIX_KEYS: standard input is no keyboard" 2 "$code"
code=0
out=$(QLIX_KEYS='"b" Enter' setsid -w sh -c 'printf "PROC\n@ 1,1 PROMPT \"A\"\n@ 2,1 PROMPT \"B\"\nMENU\n" | "$0" /dev/stdin' "$qlix") || code=$?
check "QLIX_KEYS: a menu on /dev/stdin" 2 "$code"
# A script that runs qlix three times, one line of the keys file each.
printf '#!/bin/sh\nfor i in 1 2 3; do\n  "$QLIX" "$0"\n  echo "picked $?"\ndone\nexit\nPROC\n@ 1,1 PROMPT "one"\n@ 2,1 PROMPT "two"\n@ 3,1 PROMPT "three"\nMENU\n' > loop.sh
printf 'Down Enter\r\nEnter\n3\n' > keys.txt; chmod 640 keys.txt
out=$(QLIX="$qlix" QLIX_KEYS_FILE=keys.txt setsid -w sh loop.sh </dev/null | grep picked | tr '\n' ' ')
check "QLIX_KEYS_FILE: the picks in order" "picked 2 picked 1 picked 3 " "$out"
check "QLIX_KEYS_FILE: empty at the end, its mode kept" "0 640" "$(stat -c '%s %a' keys.txt)"
code=0; QLIX_KEYS_FILE=keys.txt setsid -w "$qlix" menu </dev/null >/dev/null || code=$?
check "QLIX_KEYS_FILE: an empty file is an ended keyboard" 255 "$code"
printf 'Dwn\nEnter\n' > bad-keys.txt
code=0; err=$(QLIX_KEYS_FILE=bad-keys.txt setsid -w "$qlix" menu </dev/null 2>&1 >/dev/null) || code=$?
check "QLIX_KEYS_FILE: an unknown key, the file as it was" "255 qlix: QLIX_KEYS_FILE bad-keys.txt, line 1: unknown key 'Dwn'|Dwn Enter" "$code $err|$(tr '\n' ' ' < bad-keys.txt | sed 's/ $//')"
printf 'Enter\nEnter\n' > splash-keys.txt
QLIX_KEYS_FILE=splash-keys.txt setsid -w "$qlix" hello.sh </dev/null >/dev/null
check "QLIX_KEYS_FILE: a run that reads no key leaves it alone" 2 "$(wc -l < splash-keys.txt)"
code=0; err=$(QLIX_KEYS_FILE=no-such-file setsid -w "$qlix" menu </dev/null 2>&1 >/dev/null) || code=$?
check "QLIX_KEYS_FILE: a missing file" "255 qlix: QLIX_KEYS_FILE: cannot read no-such-file: No such file or directory" "$code $err"
code=0; QLIX_KEYS='Enter' QLIX_KEYS_FILE=no-such-file setsid -w "$qlix" menu </dev/null >/dev/null || code=$?
check "QLIX_KEYS wins over QLIX_KEYS_FILE" 1 "$code"
# A table of test runs in a while-read loop: the runs leave standard input to the loop.
out=$(printf 'Down Enter|2\nEnter|1\nEsc|255\n' | while IFS='|' read -r keys want; do
  got=0; QLIX_KEYS=$keys setsid -w "$qlix" menu >/dev/null || got=$?; echo "$keys -> $got ($want)"
done)
check "QLIX_KEYS: a while-read table runs every case" $'Down Enter -> 2 (2)\nEnter -> 1 (1)\nEsc -> 255 (255)' "$out"
# Keys files that are no regular file, or too long, are refused at once.
mkdir keys-folder; mkfifo keys-fifo; printf 'a %.0s' $(seq 2500) > long-keys.txt
for case in "keys-folder|cannot read keys-folder: Is a directory" \
            "keys-fifo|cannot read keys-fifo: not a regular file" \
            "/dev/zero|cannot read /dev/zero: not a regular file" \
            "long-keys.txt|QLIX_KEYS_FILE long-keys.txt, line 1: longer than 4096 bytes"; do
  file=${case%%|*}; want=${case#*|}
  code=0; err=$(QLIX_KEYS_FILE=$file timeout 5 setsid -w "$qlix" menu </dev/null 2>&1 >/dev/null) || code=$?
  check "QLIX_KEYS_FILE $file" "255 qlix: ${want/#cannot/QLIX_KEYS_FILE: cannot}" "$code $err"
done
# A byte-order mark, CR LF, and a line in the scripts' code page (82h: é in 437).
printf '\xef\xbb\xbfDown Enter\r\nEsc\r\n' > bom-keys.txt
code=0; QLIX_KEYS_FILE=bom-keys.txt setsid -w "$qlix" menu </dev/null >/dev/null || code=$?
check "QLIX_KEYS_FILE: a byte-order mark and CR LF" "2 Esc" "$code $(tr -d '\r\n' < bom-keys.txt)"
printf 'PROC\r\n@ 1,1 PROMPT "abc"\r\n@ 2,1 PROMPT "\x82cran"\r\nMENU\r\n' > oem.BAT
printf '\x82\r\n' > oem-keys.txt
code=0; QLIX_KEYS_FILE=oem-keys.txt setsid -w "$qlix" oem </dev/null >/dev/null || code=$?
check "QLIX_KEYS_FILE: a line in code page 437" 2 "$code"
# A Japanese batch file in code page 932: a lead byte and its trail are one
# character, so the trails | \\ h A of ポ表ドア are no delimiter or letter.
python3 -c 'import sys; sys.stdout.buffer.write("PROC\r\n@ 1,1 PROMPT \"ポスト\"  && ポ\r\n@ 2,1 PROMPT \"表示\"\r\n@ 3,1 PROMPT \"ドア\"\r\nMENU\r\n".encode("cp932"))' > sjis.BAT
for case in "表|2" "ド|3" "ポ|1"; do
  code=0; QLIX_KEYS=${case%|*} QLIX_CODEPAGE=932 setsid -w "$qlix" sjis.BAT </dev/null >/dev/null || code=$?
  check "code page 932: ${case%|*} picks its entry" "${case#*|}" "$code"
done
QLIX_CODEPAGE=932 QLIX_SCREENSHOT=sjis.txt run '\r' sjis.BAT
check "code page 932: the entries shown" " ポスト| 表示| ドア" "$(sed -n '2,4p' sjis.txt | sed 's/ *$//' | paste -sd'|')"
# A list of 40 entries in a window of 6 rows, walked with test keys.
{ printf 'PROC\n@ 1,3 TO 8,30\n@ 2,4 LIST 7,29\n'
  for i in $(seq 1 40); do printf '@ %d,4 PROMPT "log%02d.txt"\n' $((i + 1)) "$i"; done
  printf 'MENU\n'; } > list.sh
for case in "End Enter|40" "PgDn Enter|7" "End PgUp Enter|34" "l o g 3 5 Enter|35" "1 7 Enter|17" \
            "Up Enter|1" "End Down Enter|40"; do
  code=0; QLIX_KEYS=${case%|*} setsid -w "$qlix" list.sh </dev/null >/dev/null || code=$?
  check "a list walked with '${case%|*}'" "${case#*|}" "$code"
done
said=$(QLIX_ACCESSIBLE=1 QLIX_KEYS='"40" Enter' setsid -w "$qlix" list.sh </dev/null)
check "the line mode reads a list after its heading" "40 entries:|  1. log01.txt (default)|  40. log40.txt" \
  "$(grep -E '^(40 entries:|  1\. |  40\. )' <<<"$said" | paste -sd'|')"
QLIX_KEYS='End Enter' QLIX_SCREENSHOT=list.txt setsid -w "$qlix" list.sh </dev/null >/dev/null
check "a list's last page in the screenshot" "   │log35.txt                 ▲|   │log40.txt                 │" \
  "$(sed -n '3p;8p' list.txt | paste -sd'|')"
# QLIX_CHECK: a run checks what it was handed instead, adds its findings to
# the file (nothing for a clean menu) and ends as a cancel, over test keys too.
printf '#!/bin/sh\nchoice=0\nqlix /dev/stdin <<END || choice=$?\nPROC\n@ 4 20 PROMPT "x"\nMENU\nEND\necho "choice $choice"\n' > pick.sh
mkdir -p path && ln -sf "$qlix" path/qlix
out=$(PATH=$PWD/path:$PATH QLIX_CHECK=found.txt QLIX_KEYS=Enter QLIX_SCREENSHOT=never.txt setsid -w sh ./pick.sh </dev/null)
check "QLIX_CHECK: the cancel branch" "choice 255" "$out"
check "QLIX_CHECK: the finding, named with its caller" \
  "/dev/stdin (from ./pick.sh):2:5: warning: the row and the column are not separated by a comma: the column reads as 0 [Q203]" \
  "$(cat found.txt)"
check "QLIX_CHECK: no screenshot, the file's mode" "absent 644" "$([[ -e never.txt ]] && echo there || echo absent) $(stat -c %a found.txt)"
code=0; QLIX_CHECK=found.txt setsid -w "$qlix" menu </dev/null >/dev/null || code=$?
check "QLIX_CHECK: a clean menu adds nothing" "255 1" "$code $(wc -l < found.txt)"
printf 'PROC\r\n@ 4 20 PROMPT "x"\r\nMENU\r\n' > self.BAT; cp self.BAT self.before
code=0; err=$(QLIX_CHECK=self.BAT setsid -w "$qlix" self.BAT </dev/null 2>&1 >/dev/null) || code=$?
check "QLIX_CHECK: never the script" "255 qlix: cannot write QLIX_CHECK self.BAT: it is the script being run same" \
  "$code $err $(cmp -s self.BAT self.before && echo same)"
# Control characters in an unknown item are written as escapes, never raw.
code=0; err=$(QLIX_KEYS=$'\e[31mRED\e]0;title\a' setsid -w "$qlix" menu </dev/null 2>&1 >/dev/null) || code=$?
check "QLIX_KEYS: control characters escaped" "255 qlix: QLIX_KEYS: unknown key '\\x1b[31mRED\\x1b]0;title\\x07'" "$code $err"
# A keys file whose line cannot be taken out gives no key: a loop that runs
# until the menu is cancelled ends.
mkdir read-only; printf 'Down Enter\n' > read-only/keys.txt; chmod 555 read-only
as_user=(); [[ $(id -u) == 0 ]] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
chmod o+rx "$work"; cp "$qlix" qlix-copy  # a copy that the other user can run wherever the build is
runs=0; got=0
while (( runs < 5 )); do
  runs=$((runs + 1)); got=0
  QLIX_KEYS_FILE=read-only/keys.txt "${as_user[@]}" setsid -w ./qlix-copy menu </dev/null >/dev/null 2>read-only.err || got=$?
  [[ $got == 255 ]] && break
done
check "QLIX_KEYS_FILE: a line that cannot be taken out ends the loop" "1 255" "$runs $got"
check "QLIX_KEYS_FILE: it says why" 1 "$(grep -c 'cannot take the line out of read-only/keys.txt: Permission denied; no key of it is used' read-only.err)"
chmod 755 read-only

# The line mode without a terminal: a megabyte line is cut and quoted short,
# a UTF-8 answer is read as the entries are, and every reply is a line.
printf 'PROC\r\n@ 1,1 PROMPT "Edit"\r\n@ 2,1 PROMPT "\xc3\xbcber"\r\nMENU\r\n' > lines.BAT
code=0; out=$({ head -c 1048576 /dev/zero | tr '\0' 'x'; printf '\n2\n'; } | QLIX_ACCESSIBLE=1 setsid -w "$qlix" lines) || code=$?
check "line mode: a megabyte line, then 2" 2 "$code"
check "line mode: the reply quotes 40 characters" 1 "$(grep -c '^No entry "x\{40\}\.\.\."\.$' <<<"$out")"
code=0; printf '\xc3\xbc\n' | QLIX_ACCESSIBLE=1 setsid -w "$qlix" lines >/dev/null || code=$?
check "line mode: a UTF-8 answer" 2 "$code"

# The line mode under test keys: the editing of a terminal's default keys,
# the first key stops the countdown, and a syntax error's wait is said whole.
printf 'PROC\r\nCLEA\r\nSET TIMEOUT TO 5\r\n@ 20,2 COUNTDOWN "Edit in # s"\r\n@ 5,10 PROMPT "Edit"\r\n@ 22,0 MESSAGE "edits the file"\r\n@ 6,10 PROMPT "Print"\r\n@ 22,0 MESSAGE "prints it"\r\nMENU\r\n' > timed.BAT
while IFS='|' read -r keys want; do
  code=0; QLIX_ACCESSIBLE=1 QLIX_KEYS=$keys setsid -w "$qlix" timed </dev/null >/dev/null || code=$?
  check "line mode keys: $keys" "$want" "$code"
done <<'EOF'
Backspace Backspace 2 Enter|2
3 Backspace 2 Enter|2
x y Ctrl-U 2 Enter|2
x Ctrl-W 2 Enter|2
9 Ctrl-H 2 Enter|2
ü Backspace 2 Enter|2
Ctrl-D|255
2 Wait 100 Enter|2
x Enter Wait 100 2 Enter|2
Wait 6|1
EOF
printf 'PROC\r\nECHO OFF\r\n?? "after"\r\n' > waits.BAT
out=$(QLIX_ACCESSIBLE=1 QLIX_KEYS=Enter setsid -w "$qlix" waits </dev/null)
check "line mode keys: a syntax error's wait" $'Qlix syntax error at line:   2\nPress Enter' "$(head -2 <<<"$out")"
# Screenshots where a test asks for them: the countdown and the message at
# that moment, on the full screen and in the line mode.
QLIX_KEYS='Wait 2 Shot mid.txt Down Shot "mid 2.txt" Enter' setsid -w "$qlix" timed </dev/null >/dev/null
check "Shot: the countdown at 3" "  Edit in 3 s|edits the file" "$(sed -n 21p mid.txt)|$(sed -n 23p mid.txt)"
check "Shot: the second entry's message" "prints it" "$(sed -n 23p 'mid 2.txt')"
QLIX_ACCESSIBLE=1 QLIX_KEYS='Wait 2 Shot line.txt Enter' QLIX_SCREENSHOT=end.txt setsid -w "$qlix" timed </dev/null >/dev/null
check "Shot in the line mode: the countdown and the message" "  Edit in 3 s|edits the file" "$(sed -n 21p line.txt)|$(sed -n 23p line.txt)"
check "Shot in the line mode: the screenshot at the end as well" "edits the file" "$(sed -n 23p end.txt)"

printf 'PROC\r\nSET SCREENIO TO DOS\r\n?? "Disk full."\r\nSET SCREENIO TO DIRECT\r\n@ 1,1 PROMPT "a"\r\nMENU\r\n' > dosline.BAT
out=$(printf '\n' | QLIX_ACCESSIBLE=1 setsid -w "$qlix" dosline)
check "line mode: standard output's text ends its line" $'Disk full.\n  1. a (default)' "$(head -2 <<<"$out")"
printf 'PROC\r\nECHO\r\n?? "done"\r\n' > spoken.BAT
out=$(printf '\n' | QLIX_ACCESSIBLE=1 setsid -w "$qlix" spoken)
check "line mode: a syntax error said once, the screen after it" "1 1" "$(grep -c 'syntax error' <<<"$out") $(grep -c '^done$' <<<"$out")"
check "--mode without a terminal" plain "$(setsid -w "$qlix" --mode </dev/null)"
check "--mode in the line mode" line "$(QLIX_ACCESSIBLE=1 setsid -w "$qlix" --mode </dev/null)"
# Options, only where the command tail names no script.
for option in --help -h; do
  out=$(setsid -w "$qlix" $option </dev/null 2>/dev/null); code=$?
  check "$option exit code" 0 "$code"
  check "$option usage line" "usage: qlix SCRIPT             run the statements after the script's PROC line" "$(sed -n 3p <<<"$out")"
done
help=$(setsid -w "$qlix" --help </dev/null)
check "--help fits 80 columns" "" "$(awk 'length($0) > 80' <<<"$help")"
check "--help lists the exit codes and the variables" "1 1 1" \
  "$(grep -c '^Exit status' <<<"$help") $(grep -c 'QLIX_SCREENSHOT' <<<"$help") $(grep -c 'ESCDELAY' <<<"$help")"
for option in --version -V; do
  check "$option" "qlix $version" "$(setsid -w "$qlix" $option </dev/null)"
done
err=$(setsid -w "$qlix" </dev/null 2>&1 >/dev/null); code=$?
check "empty tail: usage on standard error" "usage: qlix SCRIPT (qlix --help for more)" "$err"
check "empty tail: exit code" 0 "$code"
check "a script is no option: no usage line" "" "$(setsid -w "$qlix" missing </dev/null 2>&1 >/dev/null)"
code=0; err=$(setsid -w "$qlix" :ASK </dev/null 2>&1 >"$work/label.out") || code=$?
check "a CALLed label's %0: the hint" 'qlix: in a CALLed label %0 is the label'"'"'s name; write qlix "%~f0"' "$err"
check "a CALLed label's %0: the message and 0" $'0 :ASK.BAT not found...\r' "$code $(tail -1 "$work/label.out")"
printf 'PROC\r\n?? "the --help script"\r\nQUIT\r\n' > --help.BAT
check "a file named --help.BAT is still run" "the --help script" "$(setsid -w "$qlix" --help </dev/null)"
rm -- --help.BAT
check "an option with more words is no option" $'--help x.BAT not found...\r' "$(setsid -w "$qlix" --help x </dev/null | tail -1)"
printf 'exit\nPROC\nQIUT\n' > bad.sh
for words in "-q --check" "--check -q" "--quiet --check --format=json" "--format json -q --check"; do
  code=0; out=$(setsid -w "$qlix" $words bad.sh </dev/null 2>&1) || code=$?
  check "$words: the check's status, quietly" "1 " "$code $out"
done
for words in "--format=json --check" "--check --format json"; do
  out=$(setsid -w "$qlix" $words bad.sh </dev/null 2>/dev/null)
  check "$words: JSON" '{"file":"bad.sh","line":3,' "$(sed -n 2p <<<"$out" | cut -c1-26)"
done
code=0; err=$(setsid -w "$qlix" --chek x </dev/null 2>&1 >"$work/unknown.out") || code=$?
check "an unknown option: the message" "qlix: unknown option '--chek' (qlix --help lists the options)" "$err"
check "an unknown option: status and nothing else" "255 " "$code $(cat "$work/unknown.out")"
code=0; setsid -w "$qlix" -z </dev/null >/dev/null 2>&1 || code=$?; check "an unknown letter" 255 "$code"
code=0; setsid -w "$qlix" -q </dev/null >/dev/null 2>&1 || code=$?; check "-q without --check" 2 "$code"
printf 'PROC\r\n?? "the --chek script"\r\nQUIT\r\n' > --chek.BAT
check "a file named like an unknown option is still run" "the --chek script" "$(setsid -w "$qlix" --chek </dev/null)"
rm -- --chek.BAT

# Screenshots: with no terminal the screen is still kept; a failure to write
# says so and changes no exit code.
status=0; printf '\033[B\r' | QLIX_SCREENSHOT=$work/shot.txt setsid -w "$qlix" menu >/dev/null || status=$?
check "screenshot: the exit code" 2 "$status"
check "screenshot: the screen" " Edit" "$(sed -n 2p shot.txt)"
check "screenshot: 25 lines" 25 "$(wc -l < shot.txt)"
check "screenshot: nothing left beside it" "shot.txt" "$(ls shot.txt*)"
status=0; err=$(printf '\r' | QLIX_SCREENSHOT=$work/none/shot.svg setsid -w "$qlix" menu 2>&1 >/dev/null) || status=$?
check "screenshot failure: the exit code" 1 "$status"
check "screenshot failure: one line" 1 "$(wc -l <<<"$err")"
[[ $err == "qlix: cannot write the screenshot $work/none/shot.svg: "* ]]; check "screenshot failure: the message" 0 "$?"
QLIX_SCREENSHOT=$work/shot.ans setsid -w "$qlix" hello.sh </dev/null >/dev/null
check "screenshot: colour sequences" $'\e[0;37;40mhello' "$(head -1 shot.ans | cut -c1-15)"
check "screenshot: none after an option" "" "$(QLIX_SCREENSHOT=$work/opt.txt setsid -w "$qlix" --version >/dev/null; ls opt.txt 2>/dev/null)"

# Scripts made at run time: process substitution, a here-document on
# /dev/stdin, a FIFO. Keys never come from the script's own stream.
if command -v bash >/dev/null; then
  code=0; out=$(printf '\033[B\r' | setsid -w bash -c '"$0" <(printf "PROC\n@ 1,1 PROMPT \"A\"\n@ 2,1 PROMPT \"B\"\nMENU\n")' "$qlix") || code=$?
  check "process substitution, keys from a pipe" "2 A|B" "$code ${out//$'\n'/|}"
fi
code=0; out=$(setsid -w sh -c '"$0" /dev/stdin <<EOF
PROC
@ 1,1 PROMPT "A"
@ 2,1 PROMPT "B"
MENU
B
EOF' "$qlix") || code=$?
check "here-document without a terminal: no key from the script" "255 A|B" "$code ${out//$'\n'/|}"
printf 'PROC\n@ 1,1 PROMPT "Edit"\n@ 2,1 PROMPT "Print"\nMENU\nPrint\n' > keys-after.sh
code=0; out=$(setsid -w "$qlix" /dev/stdin < keys-after.sh) || code=$?
check "/dev/stdin from a file: no key from the script" "255 Edit|Print" "$code ${out//$'\n'/|}"
code=0; out=$(cat keys-after.sh | setsid -w "$qlix" /dev/fd/0) || code=$?
check "/dev/fd/0 from a pipe: no key from the script" "255 Edit|Print" "$code ${out//$'\n'/|}"
# A FIFO whose writer is slow and splits lines and CR LF pairs runs as the file does.
printf 'PROC\r\n?? "one"\r\nECHO\r\n?? "two"\r\n@ 1,1 PROMPT "A"\r\n@ 2,1 PROMPT "B"\r\nMENU\r\n' > slow.BAT
want_code=0; want=$(printf 'k\033[B\r' | setsid -w "$qlix" slow.BAT) || want_code=$?
mkfifo slow.fifo
# The writer gives up after a while, so that a build that never reads the FIFO cannot hang the test.
timeout 10 bash -c 'for piece in "PROC\r" "\n?? \"o" "ne\"\r" "\n" "ECHO\r\n?? \"two\"" "\r\n@ 1,1 PROMPT \"A\"\r\n@ 2,1 PR" "OMPT \"B\"\r\nMENU\r\n"; do
  printf "$piece"; sleep 0.05; done > slow.fifo' &
code=0; out=$(printf 'k\033[B\r' | setsid -w "$qlix" slow.fifo) || code=$?
wait
check "a slow FIFO runs as its file" "$want_code $want" "$code $out"
check "the file itself: after the syntax error's key, Down Enter" "2 onetwoAB" "$want_code $(tr -d '\a\r\n' <<<"$want" | sed 's/ Qlix syntax error at line:   3//')"
for name in /dev/zero /dev/tty "$work"; do
  run '' "$name"; check "$name is no script" "0 $name.BAT not found..."$'\r' "$code ${out##*$'\n'}"
done

# Line mode without a terminal: only QLIX_ACCESSIBLE asks for it; the shared
# ACCESSIBLE leaves a key stream as it is.
code=0; out=$(printf '2\n' | QLIX_ACCESSIBLE=1 setsid -w "$qlix" menu) || code=$?
check "QLIX_ACCESSIBLE from a pipe: the answer" 2 "$code"
check "QLIX_ACCESSIBLE from a pipe: the list" "  1. Edit (default)|  2. Print|  3. Exit" "$(sed -n 1,3p <<<"$out" | paste -sd '|')"
check "QLIX_ACCESSIBLE from a pipe: no escape" 0 "$(grep -c $'\e' <<<"$out")"
code=0; printf '\033[B\r' | ACCESSIBLE=1 setsid -w "$qlix" menu >/dev/null || code=$?
check "ACCESSIBLE without a terminal is ignored" 2 "$code"
code=0; printf '\033[B\r' | QLIX_ACCESSIBLE=0 setsid -w "$qlix" menu >/dev/null || code=$?
check "QLIX_ACCESSIBLE=0 turns it off" 2 "$code"
code=0; out=$(QLIX_ACCESSIBLE=1 setsid -w "$qlix" hello.sh </dev/null) || code=$?
check "line mode without a menu: the screen's text at the end" "0 hello" "$code $out"

# Closed standard descriptors: the script must never become the keyboard.
printf 'PROC\n@ 1,1 PROMPT "Edit"\n@ 2,1 PROMPT "Print"\nMENU\nPrint\n' > closed.sh
setsid -w "$qlix" closed.sh <&- >/dev/null; check "closed standard input reads as Esc" 255 "$?"
out=$(setsid -w "$qlix" hello.sh </dev/null 2>&1 >&-); code=$?
check "closed standard output" 0 "$code"; check "closed standard output loses only that" "" "$out"

finish
