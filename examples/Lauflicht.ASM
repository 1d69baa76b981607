REM Lauflicht: eine 1 wandert über die vier Ausgabe-Flipflops
REM 1, 2, 4, 8 und wieder 1 (ohne Ende; anhalten mit "Stop").
REM Nach der 8 schiebt RLC das Bit in das Übertrag-Flag, darum
REM zeigt die Ausgabe bei der folgenden 1 zusätzlich "+ 16".
REM
REM 0: mit dem rechten Flipflop beginnen
LD A,1
REM 2: M: anzeigen, dann eine Stelle nach links rotieren
OUT A
RLC
JMP 2
