@ECHO OFF
REM A Qlix demo for cmd.exe: qlix reads this same file from the PROC line on.
REM After the menu the cursor is on the picked entry: each branch clears first.
qlix %0
SET QLIXCHOICE=%ERRORLEVEL%
REM A full screen is cleared before each branch; the line mode keeps a reader's place.
FOR /F %%M IN ('qlix --mode') DO SET QLIXMODE=%%M
IF %QLIXCHOICE% GEQ 255 GOTO CANCEL
IF %QLIXCHOICE% GEQ 3 GOTO EXIT
IF %QLIXCHOICE% GEQ 2 GOTO PRINT
IF %QLIXCHOICE% GEQ 1 GOTO EDIT
GOTO END
:EDIT
IF "%QLIXMODE%"=="screen" CLS
ECHO You picked: Edit
GOTO END
:PRINT
IF "%QLIXMODE%"=="screen" CLS
ECHO You picked: Print
GOTO END
:EXIT
IF "%QLIXMODE%"=="screen" CLS
ECHO You picked: Exit
GOTO END
:CANCEL
IF "%QLIXMODE%"=="screen" CLS
ECHO Cancelled
GOTO END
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
@ 20,0 SAY ''
MENU
:END
