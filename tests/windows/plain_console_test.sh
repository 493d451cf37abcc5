#!/bin/bash
# qlix.exe under Wine without a terminal: keys from standard input, text to
# standard output, exit codes. Skipped (77) without Wine or the Windows build.
set -u
source "$(dirname "$(realpath "$0")")/../support/check.sh"
exe=${QLIX_EXE:-}
[[ -n $exe && -f $exe && -x /usr/bin/wine ]] || { echo "needs QLIX_EXE and Wine"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/qlix.exe"
cd "$work"
printf 'PROC\r\n@ 1,1 PROMPT "Edit"\r\n@ 2,1 PROMPT "Print"\r\n@ 3,1 PROMPT "Exit"\r\nMENU\r\n' > m.BAT
printf '\033[B\r' | setsid -w wine qlix.exe m > out.bin 2>/dev/null
check "down enter" 2 "$?"
check "prompts as lines" $'Edit\r\nPrint\r\nExit\r\n.' "$(cat out.bin; printf .)"
printf '' | setsid -w wine qlix.exe m > /dev/null 2>&1
check "input ended" 255 "$?"
printf '' | setsid -w wine qlix.exe nosuch > out.bin 2>/dev/null
check "not found code" 0 "$?"
check "not found text" $'\r\nQlix error:\t\t\tQlix 1.10 (c) The Qlix developers\r\nnosuch.BAT not found...\r\n.' "$(cat out.bin; printf .)"
# Screenshots: the form by the ending in any case, a file replaced whole with
# nothing left beside it, NUL written into, the script never the target, and
# a name outside the code page.
echo old > SHOT2.TXT
printf '\r' | QLIX_SCREENSHOT=SHOT2.TXT setsid -w wine qlix.exe m > /dev/null 2>err.txt
check "screenshot in capitals is text" " Edit" "$(sed -n 2p SHOT2.TXT)"
check "screenshot: nothing beside" "SHOT2.TXT" "$(ls -A | grep -i -e shot -e qlix- | grep -v qlix.exe)"
check "screenshot: no message" "" "$(cat err.txt)"
printf '\r' | QLIX_SCREENSHOT=NUL setsid -w wine qlix.exe m > /dev/null 2>err.txt
check "screenshot to NUL" "" "$(cat err.txt)"
cp m.BAT self.BAT
printf '\r' | QLIX_SCREENSHOT=self.BAT setsid -w wine qlix.exe self > /dev/null 2>err.txt
check "screenshot: never the script" "qlix: cannot write the screenshot self.BAT: it is the script being run" "$(tr -d '\r' < err.txt)"
check "screenshot: the script unchanged" "$(cat m.BAT)" "$(cat self.BAT)"
printf '\r' | LC_ALL=C.UTF-8 QLIX_SCREENSHOT='Łódź.txt' setsid -w wine qlix.exe m > /dev/null 2>err.txt
check "screenshot: a name outside the code page" " Edit" "$(sed -n 2p 'Łódź.txt' 2>&1)"
printf '\r' | QLIX_SCREENSHOT='trail.txt.' setsid -w wine qlix.exe m > /dev/null 2>err.txt
check "screenshot: the form of the name Windows makes" " Edit" "$(sed -n 2p trail.txt 2>&1)"
# cmd.exe never runs an extensionless file for a command name: a stray PMENU
# beside loses to PMENU.BAT on the PATH.
mkdir tools
cp m.BAT tools/PMENU.BAT
printf 'PROC\r\n?? "stray"\r\n' > PMENU
printf '\033[B\r' | WINEPATH='C:\windows\system32;C:\windows;'"$(winepath -w "$work/tools")" \
  setsid -w wine qlix.exe PMENU > out.bin 2>/dev/null
check "the PATH's batch file before a stray NAME" 2 "$?"
QLIX_KEYS='Down Down Enter' setsid -w wine qlix.exe m < /dev/null > /dev/null 2>&1
check "QLIX_KEYS" 3 "$?"
finish
