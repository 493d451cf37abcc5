#!/bin/sh
qlix "$0"
exit $?
PROC
CLEA
SET COLOR TO 31
@ 0,0 SAY 'Row 00 Row 00 Row 00 Row 00 Row 00 Row 00 Row 00 Row 00 Row 00 Row 00 Row 00 Row'
SET COLOR TO 78
@ 1,0 SAY 'Row 01 Row 01 Row 01 Row 01 Row 01 Row 01 Row 01 Row 01 Row 01 Row 01 Row 01 Row'
SET COLOR TO 47
@ 2,0 SAY 'Row 02 Row 02 Row 02 Row 02 Row 02 Row 02 Row 02 Row 02 Row 02 Row 02 Row 02 Row'
SET COLOR TO 30
@ 3,0 SAY 'Row 03 Row 03 Row 03 Row 03 Row 03 Row 03 Row 03 Row 03 Row 03 Row 03 Row 03 Row'
SET COLOR TO 113
@ 4,0 SAY 'Row 04 Row 04 Row 04 Row 04 Row 04 Row 04 Row 04 Row 04 Row 04 Row 04 Row 04 Row'
SET COLOR TO 14
@ 5,0 SAY 'Row 05 Row 05 Row 05 Row 05 Row 05 Row 05 Row 05 Row 05 Row 05 Row 05 Row 05 Row'
SET COLOR TO 10
@ 6,0 SAY 'Row 06 Row 06 Row 06 Row 06 Row 06 Row 06 Row 06 Row 06 Row 06 Row 06 Row 06 Row'
SET COLOR TO 12
@ 7,0 SAY 'Row 07 Row 07 Row 07 Row 07 Row 07 Row 07 Row 07 Row 07 Row 07 Row 07 Row 07 Row'
SET COLOR TO 31
@ 8,0 SAY 'Row 08 Row 08 Row 08 Row 08 Row 08 Row 08 Row 08 Row 08 Row 08 Row 08 Row 08 Row'
SET COLOR TO 78
@ 9,0 SAY 'Row 09 Row 09 Row 09 Row 09 Row 09 Row 09 Row 09 Row 09 Row 09 Row 09 Row 09 Row'
SET COLOR TO 47
@ 10,0 SAY 'Row 10 Row 10 Row 10 Row 10 Row 10 Row 10 Row 10 Row 10 Row 10 Row 10 Row 10 Row'
SET COLOR TO 30
@ 11,0 SAY 'Row 11 Row 11 Row 11 Row 11 Row 11 Row 11 Row 11 Row 11 Row 11 Row 11 Row 11 Row'
SET COLOR TO 113
@ 12,0 SAY 'Row 12 Row 12 Row 12 Row 12 Row 12 Row 12 Row 12 Row 12 Row 12 Row 12 Row 12 Row'
SET COLOR TO 14
@ 13,0 SAY 'Row 13 Row 13 Row 13 Row 13 Row 13 Row 13 Row 13 Row 13 Row 13 Row 13 Row 13 Row'
SET COLOR TO 10
@ 14,0 SAY 'Row 14 Row 14 Row 14 Row 14 Row 14 Row 14 Row 14 Row 14 Row 14 Row 14 Row 14 Row'
SET COLOR TO 12
@ 15,0 SAY 'Row 15 Row 15 Row 15 Row 15 Row 15 Row 15 Row 15 Row 15 Row 15 Row 15 Row 15 Row'
SET COLOR TO 31
@ 16,0 SAY 'Row 16 Row 16 Row 16 Row 16 Row 16 Row 16 Row 16 Row 16 Row 16 Row 16 Row 16 Row'
SET COLOR TO 78
@ 17,0 SAY 'Row 17 Row 17 Row 17 Row 17 Row 17 Row 17 Row 17 Row 17 Row 17 Row 17 Row 17 Row'
SET COLOR TO 47
@ 18,0 SAY 'Row 18 Row 18 Row 18 Row 18 Row 18 Row 18 Row 18 Row 18 Row 18 Row 18 Row 18 Row'
SET COLOR TO 30
@ 19,0 SAY 'Row 19 Row 19 Row 19 Row 19 Row 19 Row 19 Row 19 Row 19 Row 19 Row 19 Row 19 Row'
SET COLOR TO 113
@ 20,0 SAY 'Row 20 Row 20 Row 20 Row 20 Row 20 Row 20 Row 20 Row 20 Row 20 Row 20 Row 20 Row'
SET COLOR TO 14
@ 21,0 SAY 'Row 21 Row 21 Row 21 Row 21 Row 21 Row 21 Row 21 Row 21 Row 21 Row 21 Row 21 Row'
SET COLOR TO 10
@ 22,0 SAY 'Row 22 Row 22 Row 22 Row 22 Row 22 Row 22 Row 22 Row 22 Row 22 Row 22 Row 22 Row'
SET COLOR TO 12
@ 23,0 SAY 'Row 23 Row 23 Row 23 Row 23 Row 23 Row 23 Row 23 Row 23 Row 23 Row 23 Row 23 Row'
SET COLOR TO 31
@ 24,0 SAY 'Row 24 Row 24 Row 24 Row 24 Row 24 Row 24 Row 24 Row 24 Row 24 Row 24 Row 24 Ro'
SET COLOR TO 31
@ 2,5 TO 10,40 DOUBLE
SET COLOR TO 78
@ 12,30 TO 22,75
SET COLOR TO 112
@ 4,50 TO 8,70 DOUBLE
@ 15,2 TO 15,25
QUIT
