#!/bin/sh
qlix "$0"
exit $?
PROC
CLEA
@ 5,15 TO 13,65 DOUBLE
@ 6,30 SAY 'Choose an action'
@ 7,16 TO 7,64
@ 9,35 PROMPT 'Edit'
@ 10,35 PROMPT 'Print'
@ 11,35 PROMPT 'Exit'
MENU
