#!/bin/bash
# Bad input against the built program: each case with the exit code and the
# output it must give, no crash, no hang, and memory that does not grow with
# the script's size. Runs without a terminal (keys from /dev/null read as Esc).
set -u
source "$(dirname "$(realpath "$0")")/../support/check.sh"
qlix=$(realpath "$1")
measure=$(realpath "$2")
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  failed=$((failed + 1))
  printf 'FAIL %s: %s\n' "$1" "$2"
}

# case NAME EXPECTED_CODE EXPECTED_OUTPUT ARGUMENT...: runs qlix under the
# measuring launcher with a time limit. EXPECTED_OUTPUT is a printf format
# compared byte for byte; "*" takes any output; "~FORMAT" needs only that ending.
case_() {
  local name=$1 want_code=$2 want_out=$3
  shift 3
  setsid -w "$measure" -t 20 -- "$qlix" "$@" </dev/null >out.bin 2>report.txt
  local report
  report=$(tail -1 report.txt)
  local code=${report#exit=}; code=${code%% *}
  last_rss=$(sed -n 's/.*maxrss_kb=\([0-9]*\).*/\1/p' <<<"$report")
  if [[ $report == *"timeout=1"* ]]; then fail "$name" "hung"; return; fi
  if [[ $report != *"signal=0"* ]]; then fail "$name" "crashed: $report"; return; fi
  if [[ $code != "$want_code" ]]; then fail "$name" "exit code $code, expected $want_code"; return; fi
  local suffix=0
  [[ $want_out == "~"* ]] && suffix=1 && want_out=${want_out#"~"}
  printf -- "$want_out" > want.bin
  if ((suffix)); then
    tail -c "$(stat -c %s want.bin)" out.bin > got.bin
  else
    cp out.bin got.bin
  fi
  if [[ $want_out != "*" ]] && ! cmp -s got.bin want.bin; then
    fail "$name" "output $(od -c out.bin | head -3)"
    return
  fi
  passed=$((passed + 1))
}

banner='\r\nQlix error:\t\t\tQlix 1.10 (c) The Qlix developers\r\n'
runtime() { printf '\\r\\nBRIXT Runtime: Error #%06d\\r\\n\\r\\n' "$1"; }

: > empty.BAT
case_ "empty file" 0 "" empty
printf 'PROC' > proc.BAT
case_ "only PROC" 0 "" proc
printf '? "x"\r\nQUIT\r\n' > nostart.BAT
case_ "no start line" 0 "" nostart
printf 'PROC\r\n' > binary.BAT
head -c 200000 /dev/urandom | tr -d '\032' >> binary.BAT
setsid -w "$measure" -t 20 -- "$qlix" binary </dev/null >/dev/null 2>report.txt
if grep -q 'signal=0' report.txt && grep -q 'timeout=0' report.txt && grep -Eq 'exit=(0|255) ' report.txt; then
  passed=$((passed + 1))
else
  fail "binary data" "$(cat report.txt)"
fi
printf 'PROC\r\n?? "a\0b"\r\n' > nul.BAT
case_ "NUL in a statement" 0 'a\0b\n' nul
{ printf 'PROC\r\n?? "'; head -c 1048576 /dev/zero | tr '\0' 'x'; printf '"\r\n?? "next"\r\n'; } > longline.BAT
# The line is cut to 128 characters, so its last "x" is the delimiter; the text holds 80.
case_ "1 MiB line" 0 "$(printf 'x%.0s' {1..80})next\\n" longline
rss_long=$last_rss
{ printf 'PROC\r\n'; for i in $(seq 200000); do printf '?? "x"\r\n'; done; } > many.BAT
case_ "200,000 lines" 0 "$(head -c 199999 /dev/zero | tr '\0' 'x')x\\n" many
rss_many=$last_rss
printf 'PROC\r?? "a"\r?? "b"\r' > cronly.BAT
case_ "CR-only line ends" 0 "ab\\n" cronly
printf 'PROC\r\n?? "a"\032?? "b"\r\n' > ctrlz.BAT
case_ "Ctrl-Z mid-line" 0 "a\\n" ctrlz
printf 'PROC\n?? "\xe2\x82\xac caf\xc3\xa9 \xe2\x95\x94"\n' > utf8.BAT
case_ "UTF-8 outside code page 437" 0 "€ café ╔\\n" utf8
printf '\xef\xbb\xbfPROC\r\n?? "a"\r\n' > bom.BAT
case_ "byte-order mark before the start line" 0 "a\\n" bom
mkdir dir.BAT
case_ "directory" 0 "${banner}dir.BAT not found...\r\n" dir
mkfifo fifoBAT  # a script made at run time: read once a writer comes
timeout 20 sh -c 'printf "PROC\r\n?? \"from a FIFO\"\r\n" > fifoBAT' &
case_ "FIFO" 0 "from a FIFO\\n" fifo
wait
printf 'PROC\r\n' > 'star*.BAT'
case_ "name with a star" 0 "${banner}star*.BAT not found...\r\n" 'star*'
case_ "name with a question mark" 0 "${banner}sta?.BAT not found...\r\n" 'sta?'
case_ "empty command line" 0 "${banner}.BAT not found...\r\n"
long=$(printf 'n%.0s' {1..300})
case_ "300-character command line, cut nowhere" 0 "${banner}${long}.BAT not found...\r\n" "$long"
case_ "read error" 255 "$(runtime 5)" /proc/self/mem
printf 'PROC\r\nMENU\r\n' > noprompt.BAT
case_ "MENU without a prompt" 255 "$(runtime 310)" noprompt
{ printf 'PROC\r\n'; for i in $(seq 100); do printf '@ 1,1 PROMPT "x"\r\n'; done; printf 'MENU\r\n'; } > prompts.BAT
case_ "too many prompts" 255 "~$(runtime 271)" prompts
{
  printf 'PROC\r\n'
  for at in "-5,-5" "300,300" "40000,70000" "32767,-32768" "0x7fff,0xffff" "-1,79" "24,-1"; do
    printf '@ %s SAY "s"\r\n@ %s\r\n?? "t"\r\n@ %s CLEAR TO %s\r\n' "$at" "$at" "$at" "$at"
    printf '@ 2,2 TO %s DOUBLE\r\n@ %s TO 3,3\r\n@ %s PROMPT "p"\r\n' "$at" "$at" "$at"
  done
  printf 'SET COLOR TO 99999\r\nSET ICOLOR TO -7\r\n?? "c"\r\nMENU\r\n'
} > coords.BAT
case_ "coordinates far outside and colours above 255" 255 "*" coords

if [[ $(id -u) -eq 0 ]]; then
  printf 'PROC\r\n?? "secret"\r\n' > locked.BAT
  chmod 000 locked.BAT
  cp "$qlix" ./qlix-copy && chmod 755 ./qlix-copy
  out=$(setpriv --reuid=65534 --regid=65534 --clear-groups ./qlix-copy locked </dev/null 2>&1)
  code=$?
  if [[ $code -eq 0 && $out == *"locked.BAT not found..."* ]]; then passed=$((passed + 1)); else fail "unreadable file" "$code $out"; fi
else
  printf 'PROC\r\n?? "secret"\r\n' > locked.BAT
  chmod 000 locked.BAT
  case_ "unreadable file" 0 "${banner}locked.BAT not found...\r\n" locked
fi

# Write errors on standard output end nothing badly.
printf 'PROC\r\n?? "hello"\r\n' > hello.BAT
if [[ -w /dev/full ]]; then
  setsid -w "$qlix" hello </dev/null >/dev/full; code=$?
  if [[ $code -eq 0 ]]; then passed=$((passed + 1)); else fail "full disk" "exit $code"; fi
fi
setsid -w "$qlix" hello </dev/null >&-; code=$?
if [[ $code -eq 0 ]]; then passed=$((passed + 1)); else fail "closed standard output" "exit $code"; fi
printf 'PROC\r\n@ 1,1 PROMPT "a"\r\nMENU\r\n' > onemenu.BAT
setsid -w "$qlix" onemenu <&- >/dev/null; code=$?
if [[ $code -eq 255 ]]; then passed=$((passed + 1)); else fail "closed standard input" "exit $code"; fi

# Memory does not grow with the file: ten times the lines, or a line sixteen
# times as long, costs what the smaller file costs once the buffers are full.
# Sanitizer builds keep memory of their own.
if [[ -z ${QLIX_SANITIZED:-} ]]; then
  { printf 'PROC\r\n'; for i in $(seq 20000); do printf '?? "x"\r\n'; done; } > some.BAT
  case_ "20,000 lines for memory" 0 "*" some
  rss_some=$last_rss
  { printf 'PROC\r\n?? "'; head -c 65536 /dev/zero | tr '\0' 'x'; printf '"\r\n'; } > line64k.BAT
  case_ "64 KiB line for memory" 0 "*" line64k
  rss_line64k=$last_rss
  for check in "200,000 lines:$rss_many:$rss_some" "1 MiB line:$rss_long:$rss_line64k"; do
    IFS=: read -r what big small <<<"$check"
    if ((big <= small + 256)); then passed=$((passed + 1)); else fail "memory of $what" "${big} KiB against ${small} KiB"; fi
  done
  # --check prints each finding when found: a 20 MB script of mistakes costs
  # no more than half as much again as a 1 KB one.
  yes 'ECHO is no statement' | head -c 1000 | { printf 'PROC\n'; cat; } > small.sh
  yes 'ECHO is no statement' | head -c 20000000 | { printf 'PROC\n'; cat; } > large.sh
  for size in small large; do
    setsid -w "$measure" -t 60 -- "$qlix" --check $size.sh </dev/null >/dev/null 2>report.txt
    report=$(tail -1 report.txt)
    declare "rss_check_$size=$(sed -n 's/.*maxrss_kb=\([0-9]*\).*/\1/p' <<<"$report")"
    [[ $report == "exit=1 signal=0 "* ]] || fail "--check of the $size file" "$report"
  done
  if ((rss_check_large * 2 <= rss_check_small * 3)); then passed=$((passed + 1)); else
    fail "--check memory" "${rss_check_large} KiB for 20 MB against ${rss_check_small} KiB for 1 KB"
  fi
  # Out of memory: under every address-space limit from too small to start
  # to enough, a run ends with 255 and a check with 2, each saying so, or as
  # usual; never an abort.
  printf 'PROC\nECHO x\n@ 1,1 PROMPT "a"\nMENU\n' > oom.sh
  for mode in run check; do
    said=0 wrong=""
    for limit in $(seq 1000 8 3000); do
      args=(oom.sh); want=255
      [[ $mode == check ]] && args=(--check oom.sh) && want=2
      err=$(ulimit -v "$limit"; "$qlix" "${args[@]}" </dev/null 2>&1 >/dev/null; echo "status=$?")
      if [[ $err == "qlix: out of memory"* ]]; then
        said=$((said + 1))
        [[ $err == $'qlix: out of memory\nstatus='$want ]] || wrong+=" $limit:$err"
      fi
      [[ $err == *"status=134" ]] && wrong+=" $limit:abort"
    done
    if ((said > 0)) && [[ -z $wrong ]]; then passed=$((passed + 1)); else
      fail "out of memory in a $mode" "said $said times;$wrong"
    fi
  done
fi

finish
