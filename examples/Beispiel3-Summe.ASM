REM Beispiel 3 der Seite "Höhere Prg.sprachen":
REM Wenn die Summe zweier Zahlen größer ist als 15, subtrahiere 16.
REM Pascal:  x := a + b; if x > 15 then x := x - 16;
REM
REM Auf dem Modellrechner zieht schon der Befehl ADD B von einer Summe
REM über 15 die 16 ab und setzt dabei das Übertrag-Flag Ü. Den Befehl
REM JNC des Lehrtextes gibt es nicht: JC springt, wenn Ü gesetzt ist,
REM sonst springt JMP über den Dann-Teil. Der Dann-Teil merkt sich in
REM Zelle 30, dass 16 abgezogen wurde. Die Ausgabe zeigt die Summe,
REM bei gesetztem Ü mit "+ 16" (9 + 9 gibt "2 + 16").
REM a steht in Zelle 27, b in Zelle 28, x in Zelle 29.
REM
REM 0: Hole 1. Operanden, in Reg. B merken
LD A,(27)
MOV B,A
REM 4: Hole 2. Operanden, addiere beide Zahlen
LD A,(28)
ADD B
REM 8: Sichere die Summe (Laden und Speichern ändern kein Flag)
LD (29),A
REM 11: Summe größer als 15? Dann nach M2 (Adresse 17)
JC 17
REM 14: sonst weiter bei M1 (Adresse 22)
JMP 22
REM 17: M2: merke, dass 16 abgezogen wurde
LD A,1
LD (30),A
REM 22: M1: Hier geht es weiter: Summe ausgeben
LD A,(29)
OUT A
HLT
REM 27: a
DB 9
REM 28: b
DB 9
REM 29: x
DB 0
REM 30: 1, wenn 16 abgezogen wurde
DB 0
