REM TR-Rechner: dreistelliger Additionsrechner für das Rechner-Terminal
REM Laden mit "Lade Prg.", dann "3 St.", "Taktgenerator II" und "Takt".
REM Nach jeder Taste warten, bis Zelle 15 wieder 1111 zeigt: dann ist
REM das Programm zurück in seiner Eingabeschleife.
REM
REM Speicherbelegung
REM   0- 2  Sprung über die Datenzellen zum Programmstart (Zelle 156)
REM   3- 5  erste Zahl   (Einer, Zehner, Hunderter)
REM   6- 8  zweite Zahl  (Einer, Zehner, Hunderter)
REM   9-11  Ergebnis     (Einer, Zehner, Hunderter)
REM  12-14  frei
REM  15     Tastenzelle, 1111 = keine Taste
REM  16     Anzeigeauswahl: 1 erste, 2 zweite Zahl, 3 Ergebnis
REM  17     Operator, 1110 = Löschauftrag an OUT A
REM  18     voriger Operator
REM  19     Ziffer in die erste Zahl schieben      (Z = 1)
REM  41     Eingabeschleife, Tasten unterscheiden
REM  57     Taste "+"
REM  74     Taste "=": Einer, dann Zehner, Hunderter
REM 146     Ergebnis zeigen, Z := 10
REM 156     Programmstart
REM 163     erste Ziffer nach "=": neue Rechnung  (Z = 10)
REM 182     Taste "C"
REM 195     Ziffer in die zweite Zahl schieben     (Z = 12)
REM
REM Zustand Z: Der Sprung JC in Zelle 43 führt eine Ziffer zu 16*Z+3.
REM "+", "=", "C" und die erste Ziffer nach "=" schreiben Z in Zelle 45
REM (Sprungziel, höheres Wort): Z=1 erste Zahl, Z=12 zweite Zahl, Z=10 nach "=".
REM
REM Register B hält in der Eingabeschleife immer 10.
REM
JMP 156
REM Zellen 3 bis 14: Zahlen und freie Zellen
DB 0
DB 0
DB 0
DB 0
DB 0
DB 0
DB 0
DB 0
DB 0
DB 0
DB 0
DB 0
REM Zelle 15: keine Taste
DB 15
REM Zelle 16: erste Zahl anzeigen
DB 1
REM Zellen 17 und 18: kein Operator
DB 0
DB 0
REM
REM 19: Ziffer in die erste Zahl: Zehner zu Hundertern, Einer zu Zehnern
LD A,(4)
LD (5),A
LD A,(3)
LD (4),A
REM 31: die Ziffer aus der Tastenzelle wird der Einer
IN A
LD (3),A
REM erste Zahl anzeigen (Zelle 16 ist 1)
OUT A
REM 36: Taste verarbeitet: 1111 zurück in die Tastenzelle
LD A,15
LD (15),A
REM
REM 41: Eingabeschleife. A := Taste - 10 (B ist 10)
IN A
SUB B
REM Ziffer: negativ, also Übertrag. Sprung je nach Zustand
JC 19
REM keine Taste (5), "-" (1) und "+/-" (3) sind ungerade: weiter warten
RRC
JC 41
REM "=" (2) hat Bit 1 gesetzt
RRC
JC 74
REM "C" (4) ist nicht null, "+" (0) schon
JNZ 182
REM
REM 57: Taste "+" (A ist 0): zweite Zahl löschen, Z := 12
LD (6),A
LD (7),A
LD (8),A
LD A,12
LD (45),A
JMP 36
REM
REM 74: Taste "=". Für jede Stelle mit Übertrag c aus der Stelle davor:
REM   t := 10 - c - b, dann a - t.
REM   nicht negativ: Stelle a - t, Übertrag 1
REM   negativ (Übertrag-Flag): A = t - a, Stelle 10 - A, Übertrag 0
REM Jede Stelle kommt ins Ergebnis und in die erste Zahl (zum Weiterrechnen).
REM Einer: t := |b - 10| = 10 - b, denn B ist 10
LD A,(6)
SUB B
REM 78: Einer
MOV B,A
LD A,(3)
SUB B
JC 215
REM Einer mit Übertrag
LD (9),A
LD (3),A
REM Zehner mit Übertrag 1: t := 9 - b
LD A,(7)
MOV B,A
LD A,9
SUB B
JMP 232
REM
REM 102: Zehner ohne Übertrag: Stelle 10 - A
MOV B,A
LD A,10
SUB B
LD (10),A
LD (4),A
REM Hunderter mit Übertrag 0: t := 10 - b
LD A,(8)
MOV B,A
LD A,10
SUB B
REM 119: Hunderter
MOV B,A
LD A,(5)
SUB B
JC 136
REM Hunderter mit Übertrag (der Übertrag über 999 geht verloren)
LD (11),A
LD (5),A
JMP 146
REM
REM 136: Hunderter ohne Übertrag
MOV B,A
LD A,10
SUB B
LD (11),A
LD (5),A
REM 146: Ergebnis zeigen (Zelle 16 ist 3), Z := 10, B := 10
OUT A
LD A,10
LD (45),A
MOV B,A
JMP 36
REM 156: Programmstart: B := 10, dann in die Eingabeschleife (Z ist 1).
REM Eine Taste, die schon wartet, bleibt in der Tastenzelle.
LD A,10
MOV B,A
JMP 41
REM Zelle 162: frei
DB 0
REM
REM 163: erste Ziffer nach "=": neue Rechnung mit dieser Ziffer, Z := 1;
REM die zweite Zahl bleibt (ein weiteres "=" addiert sie erneut)
LD A,0
LD (4),A
LD (5),A
LD A,1
LD (16),A
LD (45),A
JMP 31
REM
REM 182: Taste "C" (A ist 1): Z := 1, Löschauftrag an OUT A.
REM OUT A löscht die Zellen 3 bis 11 und setzt 15, 16 und 17 zurück.
LD (45),A
LD A,14
LD (17),A
OUT A
JMP 41
REM Zelle 194: frei
DB 0
REM
REM 195: Ziffer in die zweite Zahl
LD A,(7)
LD (8),A
LD A,(6)
LD (7),A
IN A
LD (6),A
OUT A
JMP 36
REM
REM 215: Einer ohne Übertrag: Stelle 10 - A
MOV B,A
LD A,10
SUB B
LD (9),A
LD (3),A
REM Zehner mit Übertrag 0: t := 10 - b
LD A,(7)
MOV B,A
LD A,10
SUB B
REM 232: Zehner
MOV B,A
LD A,(4)
SUB B
JC 102
REM Zehner mit Übertrag
LD (10),A
LD (4),A
REM Hunderter mit Übertrag 1: t := 9 - b
LD A,(8)
MOV B,A
LD A,9
SUB B
JMP 119
