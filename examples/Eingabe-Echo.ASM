REM Eingabe-Echo: jede Eingabe wird sofort wieder ausgegeben.
REM Bei IN A die Kästchen ankreuzen und "Enter" drücken.
REM Die Eingabe 0 beendet das Programm (sie wird noch ausgegeben).
REM
REM 0: M: Eingabe holen und ausgeben
IN A
OUT A
REM 2: 0 + Eingabe bilden, damit das Zero-Flag die Eingabe prüft
MOV B,A
LD A,0
ADD B
REM 6: nicht 0: wieder ab M
JNZ 0
REM 9: Eingabe 0: fertig
HLT
