#!/bin/sh
# Typical mistakes, for qlix --check (examples/mistakes.check holds its output).
PROCS=$(nproc)
qlix "$0"
exit $?
PROC
CLEA
# a shell comment after the start line
REM a batch file's comment
:: another batch file's comment
SET COLOUR TO 31
SET COLOR TO 0x1F
SET TIMEOUT TO ten
SET DEFAULT TO 9
@ 0,72 SAY 'Main menu'
@ 1,1 SAY ,hello,
@ 2,10 TO 8,50 DUBLE
@ 9,50 TO 2,10
@ 4,20 PROMT 'Edit'
@ 5,20 prompt 'Print'
@ 6 20 PROMPT 'Exit'
@ 7.20 PROMPT 'Save'
@ 7,20 PROMPT 'Copy'   # to the disk
@ 8,20 PROMPT 'Quit
@ 9,20 PROMPT 'Erase'
@ 30,2 SAY 'Down here'
@ 5,85 SAY 'Far right'
@ 24,70 SAY 'Bottom line'
@ 4,10 CLEAR TO 6
MNEU
MENU
@ 8,20 PROMPT 'Late'
