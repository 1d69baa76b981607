#include "ui/help_messages.h"

namespace {

const char* const kInfo =
    "Mit diesem Programm kann man grundlegende Merkmale eines Mikrorechnersystems "
    "kennenlernen und die Wirkungsweise eines Computers (Mikroprozessors) verstehen.\r"
    "Das Programm darf an staatlichen Schulen frei und kostenlos im Unterricht genutzt "
    "werden.\r"
    "Bemerkungen, Fragen und Hinweise richten Sie bitte an die Lehrkraft, die das Programm "
    "an Ihrer Schule betreut.";

const char* const kGates =
    "Wird eine Eingangsvariable x1 oder x2 angeklickt (mit 1 belegt), erscheint in der "
    "Ausgangsvariablen y das Ergebnis.\rAusgewählt bzw rote Leitung entspricht der 1, nicht "
    "ausgewählt bzw. schwarze Leitung der 0!";

const char* const kAdder =
    "1. Gib die erste Zahl im Binärcode ein!\r2. Gib die zweite Zahl im Binärcode ein!\r3. "
    "Wähle Addition oder Subtraktion!\rAm Ausgang wird das Ergebnis im Binärcode durch die "
    "Leuchtdioden (LED) angezeigt.";

const char* const kBus =
    "Für die Automatisierung von Rechnungen ist es von Nachteil, wenn zur Eingabe eines jeden "
    "Operanden ein eigenes Tastenfeld zur Verfügung gestellt werden muss. Um mit nur einer "
    "Tastatur arbeiten zu können, müssen die Operanden in Registern zwischengespeichert "
    "werden. Für die Anbindung dieser an das Eingabegerät und des Ausgabegerätes an das "
    "Rechenwerk wird das Sammelschienen-Prinzip (BUS) benutzt. Das erhöht außerdem die "
    "Übersichtlichkeit der Schaltung, hat aber zur Folge, dass nachfolgende Schrittfolge "
    "eingehalten werden muss:\r1. Gib die erste Zahl im Binärcode ein!\r2. Bringe die Zahl "
    "auf den Datenbus [CE-KB]!\r3. Lade sie in das Register A [R.A]!\r4. Bringe die zweite "
    "Zahl in das Register B [R.B]!\r5. Wähle Addition oder Subtraktion!\r6. Gib das Ergebnis "
    "aus [CE-Ausg]!";

const char* const kProcessor =
    "Um nun eine Rechnung auch automatisiert ablaufen lassen zu können, muss die auf der "
    "vorherigen Seite beschriebene Schrittfolge irgendwo abgelegt, gelesen, interpretiert und "
    "ausgeführt werden. Das erste geschieht in einem Speicher, die anderen Aufgaben werden mit "
    "einem Steuerwerk, das durch einen Takt weitergeschaltet wird, realisiert.\r\rEs soll die "
    "Aufgabe (5+4)*2 gelöst werden!\rIm Speicher muss das dazugehörige Programm (im "
    "Maschinencode) stehen:\r1. Lade das Register A mit der Zahl 5\r2. Lade das Register B "
    "mit der Zahl 4\r3. Addiere den Inhalt der Register A und B\r4. Das Ergebnis steht im "
    "Register A (bzw. A')\r5. Lade das Register B mit dem Inhalt von Reg.A\r6. Addiere den "
    "Inhalt der Register A und B\r   (Multiplikation mit 2)\r7. Gib den Inhalt des Registers "
    "A aus\rDieses Programm steht automatisch im Speicher. Andere können geladen werden!";

const char* const kCalculator =
    "4-bit-Prozessoren wurden hauptsächlich zur Realisierung einfacherTaschenrechner benutzt. "
    "Das soll mit diesem Beispielprogramm demonstriert werden.\rDas Maschinenprogramm arbeitet "
    "mit 3-stelligen ganzen Zahlen. Der Radio-Button (3 St.) muss aktiviert sein und es sollte "
    "der Taktgenerator II ausgewählt sein. Nach Druck auf Takt startet der TR mit der "
    "Eingabe-Schleife.\rGeben Sie jetzt eine Aufgabe (z.B. 12+9=) ein. Beachten Sie aber, "
    "dass durch die Modellierung die Abarbeitung sehr langsam geschieht. Sie müssen nach einem "
    "Tastendruck also solange warten, bis sich der Modellrechner wieder in der "
    "Eingabe-Schleife befindet! Erst dann können Sie die nächste Taste drücken!\rUm auch "
    "komplexere Aufgabe demonstrieren zu können, wurde ein Mini-Taschenrechner mit 5-stelligen "
    "positiven und negativen ganzen Zahlen implementiert.\rBetätigen Sie dazu den Radio-Button "
    "(5 St.) und geben Sie zum Beispiel die Aufgabe 13+(-2)-(-5) ein!";

const char* const kAssembler =
    "Im linken Fenster des Assemblers kann das Assemblerprogramm eingegeben werden. Dabei "
    "müssen die in der Tabelle stehenden Mnemoniks benutzt werden.\rZusätzlich stehen zwei "
    "Assemblerbefehle zur Reservierung eines Speicherplatzes zur Verfügung:\r1. DB n   "
    "(reserviert und belegt ein 4-bit Wort mit n)\r2. DA nn  (reserviert und belegt ein 8-bit "
    "Wort mit nn)\rBeendet wird das Assemblerprogramm mit dem Pseudobefehl END, der einen "
    "HLT-Befehl einfügt.\rKommentare können nach dem Schlüsselwort REM, das am Anfang einer "
    "Zeile stehen muss, eingegeben werden!";

const char* const kHigherLanguages =
    "Um die Nutzung höherer Programmiersprachen zu erlernen, muss auf die einschlägige "
    "Literatur oder Kurse im Internet verwiesen werden.";

const char* const kCoding =
    "Die Informationskodierung kann hier nur angerissen werden. Detaillierte Informationen und "
    "Erläuterungen finden Sie in Sachbüchern oder im Internet. Insbesondere gilt dies für die "
    "Speicherung und Komprimierung von Bild- und Ton-Dateien!";

} // namespace

QString HelpMessage(int pageIndex, bool calculatorMode) {
    switch (pageIndex) {
    case 0:
        return QString::fromUtf8(kInfo);
    case 1:
        return QString::fromUtf8(kGates);
    case 2:
        return QString::fromUtf8(kAdder);
    case 3:
        return QString::fromUtf8(kBus);
    case 4:
        return QString::fromUtf8(calculatorMode ? kCalculator : kProcessor);
    case 5:
        return QString::fromUtf8(kAssembler);
    case 6:
        return QString::fromUtf8(kHigherLanguages);
    case 7:
        return QString::fromUtf8(kCoding);
    default:
        return QString();
    }
}
