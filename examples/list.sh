#!/bin/sh
# A menu of every log file in this folder, as many as there are, in a list
# window that scrolls: PgUp and PgDn page, typing finds a name, Enter picks.
set -- *.log
[ -e "$1" ] || { echo "No .log files here"; exit 1; }
choice=0
{
  echo PROC
  echo CLEA
  echo "@ 0,2 SAY 'Which log? $# files; type to find, Enter to pick'"
  echo '@ 1,3 TO 23,62'
  echo '@ 2,4 LIST 22,61'
  row=2
  for f in "$@"; do
    echo "@ $row,4 PROMPT '$f'"
    row=$((row + 1))
  done
  echo MENU
} | qlix /dev/stdin || choice=$?
if [ "$choice" -ge 1 ] && [ "$choice" -le $# ]; then
  eval "echo You picked: \${$choice}"
else
  echo Cancelled
fi
