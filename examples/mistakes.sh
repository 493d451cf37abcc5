#!/bin/sh
# Typical mistakes, for qlix --check (examples/mistakes.check holds its output).
PROCS=$(nproc)
qlix "$0"
exit $?
PROC
CLEA
# a shell comment after the start line
REM a batch file's comment
@ 2,10 TO 8,50 DUBLE
@ 4,20 PROMT 'Edit'
@ 5,20 prompt 'Print'
@ 6,20 PROMPT 'Exit
@ 7,20 SAY 'Fine'
@ 30,2 SAY 'Down here'
@ 4,10 CLEAR TO 6
@ 6,20 PROMPT 'Again'
SET COLOUR TO 31
MENU
@ 8,20 PROMPT 'Late'
