REM Beispiel 2 der Seite "Höhere Prg.sprachen":
REM Zähle eine Variable X von 0 bis 9!
REM Pascal:  x := 0; repeat x := x + 1 until x = 9;
REM
REM Der Assembler kennt keine Sprungmarken: die Marke M ist die
REM Adresse 5, und JNZ springt dorthin. X steht in Zelle 24 statt
REM 128, weil der Speicher nur so viele Zellen hat, wie das Programm
REM Zeilen hat. Neu ist OUT A: so sieht man X in der Ausgabe.
REM
REM 0: X = 0 setzen
LD A,0
LD (24),A
REM 5: M: 2. Operand 1 in Register B merken
LD A,1
MOV B,A
REM 8: 1. Operanden X holen, Summe bilden und in X speichern
LD A,(24)
ADD B
LD (24),A
OUT A
REM 16: ist X schon 9?
MOV B,A
LD A,9
SUB B
REM 20: wenn nicht, wiederhole ab M (Adresse 5)
JNZ 5
HLT
REM 24: Speicherplatz für X
DB 0
