#!/bin/sh
# A Qlix demo: qlix reads this same file, skips to the PROC line and draws
# the screen below; the picked entry's number comes back as the exit code.
qlix=${QLIX:-$(dirname "$0")/../build/qlix}
[ -x "$qlix" ] || qlix=qlix  # installed: the one on the PATH
choice=0; "$qlix" "$0" || choice=$?  # guarded for set -e
# Below the menu, on a full-screen terminal (line mode writes no escape sequence).
[ -t 1 ] && [ "$("$qlix" --mode)" = screen ] && printf '\033[22;1H'
case $choice in
  1) echo "You picked: Edit" ;;
  2) echo "You picked: Print" ;;
  3) echo "You picked: Exit" ;;
  255) echo "Cancelled" ;;
esac
exit 0

PROC
CLEA
SET CURSOR OFF
SET COLOR TO 31
@ 0,0 CLEAR TO 0,79
@ 0,2 SAY 'Qlix demo'
@ 0,60 SAY 'arrows Enter Esc'
SET COLOR TO 7
@ 4,14 TO 16,64 DOUBLE
@ 6,16 TO 6,62
SET COLOR TO 14
@ 5,30 SAY 'What shall we do?'
SET COLOR TO 7
@ 8,30 PROMPT ' Edit   '
@ 18,18 MESSAGE 'Change the file in your editor'
@ 10,30 PROMPT ' Print  '
@ 18,18 MESSAGE 'Send the file to the printer  '
@ 12,30 PROMPT ' Exit   '
@ 18,18 MESSAGE 'Leave the demo                '
SET COLOR TO 10
@ 14,18 SAY 'Up/Down, a first letter or a digit, Enter.'
SET COLOR TO 7
SET ICOLOR TO 112
@ 20,0 SAY ''
MENU
