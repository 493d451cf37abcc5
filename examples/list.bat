@ECHO OFF
REM A menu of every log file in this folder in a list window that scrolls:
REM PgUp and PgDn page, typing finds a name, Enter picks.
SETLOCAL
SET MF=%TEMP%\qlixlist%RANDOM%.txt
ECHO PROC> "%MF%"
ECHO CLEA>> "%MF%"
ECHO @ 0,2 SAY 'Which log? Type to find, Enter to pick'>> "%MF%"
ECHO @ 1,3 TO 23,62>> "%MF%"
ECHO @ 2,4 LIST 22,61>> "%MF%"
SET ROW=2
FOR %%F IN (*.log) DO CALL :ENTRY "%%F"
ECHO MENU>> "%MF%"
qlix "%MF%"
SET CHOICE=%ERRORLEVEL%
DEL "%MF%"
IF %CHOICE% GEQ 255 (ECHO Cancelled) ELSE ECHO You picked entry %CHOICE%
GOTO :EOF
:ENTRY
ECHO @ %ROW%,4 PROMPT '%~1'>> "%MF%"
SET /A ROW+=1
GOTO :EOF
