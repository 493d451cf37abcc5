#!/bin/sh
choice=0; qlix "$0" || choice=$?  # guarded for set -e
# Below the box (the cursor stays on the picked entry), on a full-screen terminal.
[ -t 1 ] && [ "$(qlix --mode)" = screen ] && printf '\033[10;1H'
case $choice in
  1) echo "Edit" ;;
  2) echo "Print" ;;
  *) echo "Cancelled" ;;
esac
exit

PROC
CLEA
@ 2,10 TO 8,50 DOUBLE
@ 4,20 PROMPT 'Edit'
@ 5,20 PROMPT 'Print'
MENU
