// The teaching texts: their quoted sentences in order, their formatting, and the
// read-only behaviour of the boxes that show them.
#include "teaching_fixture.h"

#include "ui/teaching/rich_text_loader.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>

#include <optional>

namespace {

/// The character format of the character at `offset` inside the first occurrence of
/// `needle` in the box's text, or nothing when the needle is absent.
std::optional<QTextCharFormat> FormatAt(QTextBrowser& box, const QString& needle, int offset) {
    // QTextDocument::find ignores case by default, hence the flag. It searches within one
    // paragraph at a time, so a needle must not run across a paragraph break.
    const QTextCursor found = box.document()->find(needle, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
        return std::nullopt;
    }
    // A separate cursor is used because the one returned by find has the whole match selected,
    // while a single character is wanted here.
    QTextCursor at(box.document());
    // With offset 0 the cursor stands after the first character of the match; without the + 1 it
    // would report the character before the match. For "2 · 102" and offset 6 it stands behind the
    // final 2, the exponent. Offsets therefore run from 0 to the needle's length minus one.
    at.setPosition(found.selectionStart() + offset + 1); // the format left of the cursor
    return at.charFormat();
}

/// The block that holds `needle`, or an invalid block.
QTextBlock BlockWith(QTextBrowser& box, const QString& needle) {
    // The result is the paragraph of the first match. Callers that go on to read the block format
    // can test isValid() to tell a missing needle from a paragraph without settings.
    const QTextCursor found = box.document()->find(needle, 0, QTextDocument::FindCaseSensitively);
    return found.isNull() ? QTextBlock() : found.block();
}

} // namespace

// Groups the checks on the loaded texts: wording and order on the plain text, formatting through
// the two helpers above, user interaction on the live widgets, and the functions in the teaching
// namespace called directly. The tests that need the complete set of boxes build a
// TeachingFixture; those about selection colours and missing boxes build a small window and call
// FillTeachingTexts themselves.
class TestTeachingTexts : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the substitutions are set before the first text is loaded and
    // its fonts are resolved.
    void initTestCase() { InstallFontSubstitutions(); }

    void holdsQuotedSentence_data();
    void holdsQuotedSentence();
    void sentencesInOrder_data();
    void sentencesInOrder();
    void characterFormat_data();
    void characterFormat();
    void bodyFont_data();
    void bodyFont();
    void tabStops_data();
    void tabStops();
    void tabsSurviveLoading();
    void boxIsReadOnly_data();
    void boxIsReadOnly();
    void selectionCanBeCopied();
    void blanksStayOrdinaryBlanks_data();
    void blanksStayOrdinaryBlanks();
    void selectionStaysVisibleWithoutFocus();
    void missingBoxesAreSkipped();
    void pictureBoxGetsThePicture();
    void parseTabStopsReadsKindsAndSkipsJunk();
    void textWithoutRowTemplateIsUnchanged();
};

// The strings are parts of the box's plain text, where formatting is gone. Long sentences are
// split into adjacent literals, which the compiler joins without adding anything, so the blank at
// the end of a piece is part of the sentence. Hyphens within words, double blanks and typographic
// quotes must match the text as they stand here.
void TestTeachingTexts::holdsQuotedSentence_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("rtDezimal opening")
        << "rtDezimal"
        << "Unser gebräuchliches Zahlensystem ist das Dezimalsystem.";
    QTest::newRow("rtDezimal digits") << "rtDezimal"
                                      << "Es werden 10 Grundziffern benutzt:";
    QTest::newRow("rtDezimal digit set") << "rtDezimal"
                                         << "0 , 1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 , 9";
    QTest::newRow("rtDezimal powers")
        << "rtDezimal"
        << "Die einzelnen Stellen geben die Anzahl der Potenzen von 10 an:";
    QTest::newRow("rtDezimal Hundertstel") << "rtDezimal"
                                           << "Hundertstel";
    QTest::newRow("rtDezimal basic tasks")
        << "rtDezimal"
        << "Zum Rechnen müssen sich die Grundaufgaben der Addition und Multiplikation "
           "eingeprägt werden.";
    // Raised digits run on in plain text, so 102 here reads as ten to the power of 2: 2 · 100 + 5
    // · 10 + 8 · 1 = 258. That the digit really is raised is checked in characterFormat.
    QTest::newRow("rtDezimal worked example") << "rtDezimal"
                                              << "258 = 2 · 102 + 5 · 101 + 8 · 100";

    QTest::newRow("rtDual opening")
        << "rtDual"
        << "Eine elektrisch arbeitende Maschine kann am besten mit nur 2 Zuständen "
           "arbeiten:";
    QTest::newRow("rtDual states") << "rtDual"
                                   << "Strom aus = 0  Strom an = 1.";
    QTest::newRow("rtDual Binärsystem") << "rtDual"
                                        << "Binärsystem";
    // The B is the lowered base mark, and 25 means two to the power of 5. The sum is 32 + 16 + 0 +
    // 4 + 0 + 1 = 53.
    QTest::newRow("rtDual worked example")
        << "rtDual"
        << "110101B = 1 · 25 + 1 · 24 + 0 · 23 + 1 · 22 + 0 · 21 + 1 · 20";
    QTest::newRow("rtDual digits") << "rtDual"
                                   << "Im Dualsystem brauchen wir also nur 2 Grundziffern:";
    QTest::newRow("rtDual powers") << "rtDual"
                                   << "Deswegen stellen die einzelnen Stellen  auch die Anzahl "
                                      "der Potenzen von 2 dar:";
    QTest::newRow("rtDual Zweiunddreißiger") << "rtDual"
                                             << "Zweiunddreißiger";
    QTest::newRow("rtDual simple") << "rtDual"
                                   << "Das Rechnen mit Dualzahlen ist nun besonders einfach.";
    QTest::newRow("rtDual one plus one") << "rtDual"
                                         << "1+1=10";
    QTest::newRow("rtDual closing")
        << "rtDual"
        << "Diese Grundaufgaben können relativ leicht schaltungstechnisch realisiert "
           "werden.";

    QTest::newRow("rtAssembler opening")
        << "rtAssembler"
        << "Um einem Computer zu ‚sagen‘, was er machen soll, muss er programmiert werden.";
    QTest::newRow("rtAssembler tedious")
        << "rtAssembler"
        << "Nun ist das Aufschreiben und das anschließende Eintippen der Folge von Nullen und "
           "Einsen ermüdend und fehleranfällig, vor allen Dingen aber nicht für einen späteren "
           "Leser des Programms  selbst beschreibend.";
    QTest::newRow("rtAssembler list") << "rtAssembler"
                                      << "Liste der Maschinenbefehle des Modellcomputers:";

    QTest::newRow("rtDual1 example")
        << "rtDual1"
        << "Beispiel eines Assemblerprogramms, das die Addition 5+3 ausführt und das "
           "Ergebnis ausgibt:";
    // The tab separates the assembler line from its machine words. 0101 is the code of LD A, n and
    // 0011 is the operand 3.
    QTest::newRow("rtDual1 load 3") << "rtDual1"
                                    << "LD A, 3\t0101 0011";
    QTest::newRow("rtDual1 load 5") << "rtDual1"
                                    << "LD A, 5\t0101 0101";
    QTest::newRow("rtDual1 translated")
        << "rtDual1"
        << "Ein so geschriebenes Assemblerprogramm muss, um ausgeführt zu werden, natürlich "
           "wieder in ein Maschinenprogramm übersetzt werden, was aber wegen der eindeutigen "
           "Zuordnung von einem Computer übernommen werden kann!";
    QTest::newRow("rtDual1 assembler") << "rtDual1"
                                       << "Das dafür notwendige Programm heißt Assembler.";

    QTest::newRow("rtHoeherePrg opening")
        << "rtHoeherePrg"
        << "Das Schreiben eines Computerprogramms war in den Anfangsjahren vorwiegend den "
           "Spezialisten, die sich mit dem Aufbau eines Mikrorechners (der Hardware) gut "
           "auskannten, überlassen.";
    QTest::newRow("rtHoeherePrg others")
        << "rtHoeherePrg"
        << "Um auch Nichtinformatikern die Möglichkeit zu geben, ihre Algorithmen abarbeiten zu "
           "lassen, wurden relativ schnell höhere Programmiersprachen entwickelt.";
    QTest::newRow("rtHoeherePrg best known") << "rtHoeherePrg"
                                             << "Die bekanntesten sind:";
    QTest::newRow("rtHoeherePrg principle")
        << "rtHoeherePrg"
        << "Grundprinzip der höheren Programmiersprachen ist, dass häufig vorkommende "
           "Programmstrukturen durch einfachere, der menschlichen Sprache oder der "
           "wissen-schaftlichen (mathematischen) Schreibweise entlehnten Ausdrücke ersetzt "
           "werden.";
    QTest::newRow("rtHoeherePrg example 1")
        << "rtHoeherePrg"
        << "1. Addiere die Zahlen 12 und 9 und merke dir das Ergebnis (in einer Variablen)!";
    QTest::newRow("rtHoeherePrg declaration") << "rtHoeherePrg"
                                              << "Deklaration der Variablen x";
    QTest::newRow("rtHoeherePrg memory")
        << "rtHoeherePrg"
        << "Im Gegensatz zur Assemblerprogrammierung muss sich der Nutzer einer höheren "
           "Programmiersprache keine Gedanken zur Speicherbelegung machen.";

    QTest::newRow("rtDual2 example 2") << "rtDual2"
                                       << "2. Zähle eine Variable X von 0 bis 9 !";
    QTest::newRow("rtDual2 example 3")
        << "rtDual2"
        << "3. Wenn die Summe zweier Zahlen größer ist als 15 subtrahiere 16 von der Summe";
    QTest::newRow("rtDual2 translate")
        << "rtDual2"
        << "Damit der Computer Programme, die in einer höheren Programmiersprache geschrieben "
           "wurden, abarbeiten kann, müssen natürlich auch diese erst in eine vom Computer "
           "lesbare Form übersetzt werden.";
    QTest::newRow("rtDual2 compiler") << "rtDual2"
                                      << "Solche Übersetzungsprogramme nennt man Compiler.";
    QTest::newRow("rtDual2 jump mark") << "rtDual2"
                                       << "wenn nicht, wiederhole ab M:";

    QTest::newRow("rtKodierung1 opening")
        << "rtKodierung1"
        << "Um mit einer elektronischen Rechenmaschine auch andere Informationen als Zahlen "
           "verarbeiten zu können, müssen diese kodiert, d.h. durch Zahlen verschlüsselt, "
           "dargestellt werden.";
    QTest::newRow("rtKodierung1 heading") << "rtKodierung1"
                                          << "1. Texte";
    QTest::newRow("rtKodierung1 texts")
        << "rtKodierung1"
        << "Texte bestehen aus Buchstaben, Ziffern, Sonderzeichen und "
           "Formatierungs-anweisungen.";
    QTest::newRow("rtKodierung1 ASCII") << "rtKodierung1"
                                        << "American Standard Code for Information Interchange";
    QTest::newRow("rtKodierung1 examples") << "rtKodierung1"
                                           << "Beispiele sind:";

    QTest::newRow("rtDual4 heading 2") << "rtDual4"
                                       << "2. Töne, Sprache, Musik";
    QTest::newRow("rtDual4 tones")
        << "rtDual4"
        << "Töne sind Luftschwingungen, die durch die Frequenz, die Lautstärke sowie ihre Dauer "
           "charakterisiert sind.";
    QTest::newRow("rtDual4 duration") << "rtDual4"
                                      << "Die Dauer kann in z.B. Millisekunden angegeben werden.";
    QTest::newRow("rtDual4 loudness")
        << "rtDual4"
        << "Für die Lautstärke wird eine Digitalisierung vorgenommen: Dabei werden die analogen "
           "Lautstärkewerte in ein Raster von 0 bis z.B. 256 übersetzt, vergleichbar mit einem "
           "normalen Lautstärkeregler einer HiFi-Anlage, der durch einen Stufenschalter "
           "ersetzt wird.";
    QTest::newRow("rtDual4 step 1")
        << "rtDual4"
        << "Das Musik- bzw. Sprachsignal wird mit einer hohen Frequenz (z.B. 48 kHz) "
           "abgetastet, d.h. es wird die Höhe der augenblicklichen Signalspannung gemessen.";
    QTest::newRow("rtDual4 step 2")
        << "rtDual4"
        << "Dieser Spannungswert wird digitalisiert (z.B. im Raster 0..1024 = 10 bit)";
    QTest::newRow("rtDual4 step 3")
        << "rtDual4"
        << "Die Musik-Datei ist nun eine Folge von 10-bit-Dualzahlen und kann im Computer "
           "verarbeitet werden.";
    QTest::newRow("rtDual4 heading 3") << "rtDual4"
                                       << "3. Bilder";
    QTest::newRow("rtDual4 bitmap") << "rtDual4"
                                    << "a) pixelorientiert (Bitmap)";
    QTest::newRow("rtDual4 pixels")
        << "rtDual4"
        << "Ein Bild wird als eine in Zeilen und Spalten geordnete Folge von Punkten (Pixel) "
           "zerlegt.";
    QTest::newRow("rtDual4 vector")
        << "rtDual4"
        << "Besteht ein Bild nur aus geometrischen Grundformen wie Punkte, Geraden, n-Ecke, "
           "Kreise oder Ellipsen, kann das Bild als Menge dieser mathematischen Formen "
           "betrachtet werden.";

    QTest::newRow("rtDual3 opening")
        << "rtDual3"
        << "Damit eine Maschine mit Dualzahlen rechnen kann, müssen also die Grund-aufgaben der "
           "Addition und Multiplikation schaltungstechnisch realisiert werden. Dazu werden sie "
           "zuerst in Form einer Wertetabelle notiert:";
    QTest::newRow("rtDual3 headings") << "rtDual3"
                                      << "Multiplikation:\tAddition:";
    // The legend sets two columns in one paragraph, parted by a tab, so both are quoted as one
    // string. The runs of blanks around the colons belong to the text.
    QTest::newRow("rtDual3 legend 1") << "rtDual3"
                                      << "x1 :   1. Zahl\ty  :   Ergebnis";
    QTest::newRow("rtDual3 legend 2") << "rtDual3"
                                      << "x2 :   2. Zahl\tÜ :   Übertrag in die nächste Stelle";
    QTest::newRow("rtDual3 AND") << "rtDual3"
                                 << "Die Multiplikation stellt eine logische UND-Funktion dar:";
    // The index digits are lowered in the document but read as ordinary digits here. The sign ^
    // stands for the logical AND in these formulas.
    QTest::newRow("rtDual3 AND formula") << "rtDual3"
                                         << "y := x1 ^ x2";
    QTest::newRow("rtDual3 XOR") << "rtDual3"
                                 << "Das Ergebnis der Addition ist eine Exclusiv-ODER-Funktion:";
    // The slash negates and v is the logical OR. For x1 = 1 and x2 = 0 the first bracket is 1, so
    // y is 1 and Ü is 0; for 1 and 1 both brackets are 0, so y is 0 and Ü is 1.
    QTest::newRow("rtDual3 XOR formula") << "rtDual3"
                                         << "y := ( x1 ^ /x2 ) v ( /x1 ^ x2 )  ;  Ü := x1 ^ x2";
    QTest::newRow("rtDual3 realisation") << "rtDual3"
                                         << "Realisierung mit Schalter und Schaltsymbol:";
    QTest::newRow("rtDual3 captions") << "rtDual3"
                                      << "1. UND-Schaltung\t2. ODER-Schaltung";
}

// Looks for the sentence anywhere in the box; its place among the others is the business of
// sentencesInOrder.
void TestTeachingTexts::holdsQuotedSentence() {
    QFETCH(QString, box);
    QFETCH(QString, sentence);
    TeachingFixture fixture;
    QTextBrowser* browser = fixture.box(box);
    QVERIFY(browser != nullptr);
    const QString text = browser->toPlainText();
    // The sentence is passed as the message, because a failed contains() would otherwise not show
    // what was missing.
    QVERIFY2(text.contains(sentence), qPrintable(sentence));
}

// The fragments are the landmarks of a box from top to bottom. They may be short, because the
// search for one starts behind the beginning of the previous one: "Multiplikation:" in rtDezimal
// has to turn up after "9+9=18".
void TestTeachingTexts::sentencesInOrder_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("sentences");

    QTest::newRow("rtDezimal") << "rtDezimal"
                               << QStringList{"Unser gebräuchliches",
                                              "258 =",
                                              "Grundziffern",
                                              "Potenzen von 10",
                                              "Einer",
                                              "Zehner",
                                              "Hunderter",
                                              "Tausender",
                                              "Zehntel",
                                              "Hundertstel",
                                              "Zum Rechnen",
                                              "Addition:",
                                              "9+9=18",
                                              "Multiplikation:",
                                              "9·9=81"};
    QTest::newRow("rtDual") << "rtDual"
                            << QStringList{
                                   "Eine elektrisch", "Strom aus",    "Binärsystem",
                                   "110101",          "Grundziffern", "Potenzen von 2",
                                   "Einer",           "Zweier",       "Vierer",
                                   "Achter",          "Sechzehner",   "Zweiunddreißiger",
                                   "Halbe",           "Viertel",      "besonders einfach",
                                   "Addition:",       "0+0=0",        "1+1=10",
                                   "Multiplikation:", "1·1=1",        "Diese Grundaufgaben"};
    QTest::newRow("rtAssembler") << "rtAssembler" << QStringList{"Um einem Computer",
                                                                 "Nun ist das",
                                                                 "Liste der Maschinenbefehle",
                                                                 "Code",
                                                                 "0000",
                                                                 "1111"};
    QTest::newRow("rtDual1") << "rtDual1"
                             << QStringList{"Beispiel eines",
                                            "Assemblerprogramm",
                                            "Maschinenprogramm",
                                            "LD A, 3",
                                            "MOV B,A",
                                            "LD A, 5",
                                            "ADD B",
                                            "OUT A",
                                            "Ein so geschriebenes",
                                            "heißt Assembler."};
    QTest::newRow("rtHoeherePrg") << "rtHoeherePrg"
                                  << QStringList{"Das Schreiben",
                                                 "Um auch Nichtinformatikern",
                                                 "Die bekanntesten sind:",
                                                 "Grundprinzip",
                                                 "Beispiele hierfür sind:",
                                                 "1. Addiere",
                                                 "LD A,12",
                                                 "LD (128),A",
                                                 "Im Gegensatz"};
    QTest::newRow("rtDual2") << "rtDual2"
                             << QStringList{"2. Zähle",           "LD A,0",   "JNZ 05",
                                            "3. Wenn die Summe",  "JNC M1",   "Hier geht es weiter",
                                            "Damit der Computer", "Compiler."};
    QTest::newRow("rtKodierung1")
        << "rtKodierung1"
        << QStringList{"Um mit einer", "1. Texte", "Texte bestehen", "Beispiele sind:", "Zeichen",
                       "Null",         "ÿ"};
    QTest::newRow("rtDual4") << "rtDual4"
                             << QStringList{"2. Töne",
                                            "Töne sind",
                                            "Die Dauer",
                                            "Für die Lautstärke",
                                            "Da Sprache und Musik",
                                            "abgetastet",
                                            "digitalisiert",
                                            "Musik-Datei",
                                            "3. Bilder",
                                            "Grundsätzlich",
                                            "a) pixelorientiert",
                                            "Ein Bild wird",
                                            "b) objektorientiert",
                                            "Besteht ein Bild"};
    QTest::newRow("rtDual3") << "rtDual3"
                             << QStringList{"Damit eine Maschine",
                                            "Multiplikation:",
                                            "Ü",
                                            "1. Zahl",
                                            "Die Multiplikation stellt",
                                            "Das Ergebnis der Addition",
                                            "Realisierung",
                                            "1. UND-Schaltung",
                                            "2. ODER-Schaltung"};
}

void TestTeachingTexts::sentencesInOrder() {
    QFETCH(QString, box);
    QFETCH(QStringList, sentences);
    TeachingFixture fixture;
    const QString text = fixture.box(box)->toPlainText();
    // Starting at -1 makes the first search begin at position 0.
    qsizetype previous = -1;
    for (const QString& sentence : sentences) {
        // The search resumes one character after the start of the previous match, not after its
        // end, so neighbouring fragments may overlap but not share a starting point. Taking the
        // earliest match leaves the most room for the fragments that follow.
        const qsizetype at = text.indexOf(sentence, previous + 1);
        // A missing fragment gives -1, which is not greater than previous even at the start, where
        // that is -1 too. Absent and misplaced fragments therefore both fail here, with the same
        // message.
        QVERIFY2(at > previous, qPrintable(QStringLiteral("out of order: ") + sentence));
        previous = at;
    }
}

// A row names one character, as an offset into a needle, and one property of it. The property is
// "colour", "valign", "italic" or "bold", and the expected value is the text that characterFormat
// forms for it. Colours are written as "#rrggbb" in lower case, because that is what
// QColor::name() returns.
void TestTeachingTexts::characterFormat_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");

    const QString red = QStringLiteral("#ff0000");
    QTest::newRow("rtDezimal 258 red") << "rtDezimal"
                                       << "258 = 2" << 0 << "colour" << red;
    // In "258 = 2" offset 0 is the first digit, 4 the equals sign and 6 the coefficient 2. The
    // three rows together show that the figures are red and the sign between them is not.
    QTest::newRow("rtDezimal figure red") << "rtDezimal"
                                          << "258 = 2" << 6 << "colour" << red;
    QTest::newRow("rtDezimal equals black") << "rtDezimal"
                                            << "258 = 2" << 4 << "colour"
                                            << "#000000";
    // Offset 6 is the exponent and offset 5, in the next row, the 0 of the base 10. Testing both
    // catches a raised format that covers too much.
    QTest::newRow("rtDezimal exponent raised") << "rtDezimal"
                                               << "2 · 102" << 6 << "valign"
                                               << "super";
    QTest::newRow("rtDezimal base on the line") << "rtDezimal"
                                                << "2 · 102" << 5 << "valign"
                                                << "normal";
    QTest::newRow("rtDezimal digits red") << "rtDezimal"
                                          << "0 , 1 , 2" << 4 << "colour" << red;
    // Offset 2 is the minus sign, so the sign must be raised together with the digit. It is the
    // typographic minus, not the hyphen from the keyboard.
    QTest::newRow("rtDezimal negative exponent") << "rtDezimal"
                                                 << "10−1" << 2 << "valign"
                                                 << "super";
    QTest::newRow("rtDual number red") << "rtDual"
                                       << "110101B" << 3 << "colour" << red;
    QTest::newRow("rtDual base mark lowered") << "rtDual"
                                              << "110101B" << 6 << "valign"
                                              << "sub";
    QTest::newRow("rtDual coefficient red") << "rtDual"
                                            << "= 1 · 25" << 2 << "colour" << red;
    // Offset 7 is the 5 of two to the power of 5; offset 2 in the row above is the coefficient 1.
    QTest::newRow("rtDual exponent raised") << "rtDual"
                                            << "= 1 · 25" << 7 << "valign"
                                            << "super";
    QTest::newRow("rtDual note italic") << "rtDual"
                                        << "Dualzahl eins-null" << 0 << "italic"
                                        << "true";
    // The tab at the end of the needle ties it to the column heading. Without it the search would
    // stop at the opening sentence, which also contains this word.
    QTest::newRow("rtDual1 head maroon italic") << "rtDual1"
                                                << "Assemblerprogramm\t" << 0 << "italic"
                                                << "true";
    QTest::newRow("rtDual1 head maroon") << "rtDual1"
                                         << "Assemblerprogramm\t" << 0 << "colour"
                                         << "#800000";
    QTest::newRow("rtDual1 head navy") << "rtDual1"
                                       << "Maschinenprogramm" << 0 << "colour"
                                       << "#000080";
    QTest::newRow("rtDual1 line maroon") << "rtDual1"
                                         << "MOV B,A" << 0 << "colour"
                                         << "#800000";
    QTest::newRow("rtDual1 words navy") << "rtDual1"
                                        << "0101 0011" << 0 << "colour"
                                        << "#000080";
    QTest::newRow("rtHoeherePrg assembler purple") << "rtHoeherePrg"
                                                   << "LD A,12" << 0 << "colour"
                                                   << "#800080";
    QTest::newRow("rtHoeherePrg code red") << "rtHoeherePrg"
                                           << "x := 12 + 9;" << 0 << "colour" << red;
    QTest::newRow("rtDual2 assembler purple") << "rtDual2"
                                              << "JNZ 05" << 0 << "colour"
                                              << "#7030a0";
    QTest::newRow("rtDual2 code red") << "rtDual2"
                                      << "until x=9;" << 0 << "colour" << red;
    // The two rows for this heading sample different characters, the leading 1 for weight and the
    // T at offset 3 for colour.
    QTest::newRow("rtKodierung1 heading bold") << "rtKodierung1"
                                               << "1. Texte" << 0 << "bold"
                                               << "true";
    QTest::newRow("rtKodierung1 heading blue") << "rtKodierung1"
                                               << "1. Texte" << 3 << "colour"
                                               << "#004080";
    QTest::newRow("rtKodierung1 row maroon") << "rtKodierung1"
                                             << "Carriage Return" << 0 << "colour"
                                             << "#800000";
    QTest::newRow("rtDual4 heading 2 blue") << "rtDual4"
                                            << "2. Töne" << 0 << "colour"
                                            << "#004080";
    QTest::newRow("rtDual4 heading 3 bold") << "rtDual4"
                                            << "3. Bilder" << 0 << "bold"
                                            << "true";
    QTest::newRow("rtDual4 body black") << "rtDual4"
                                        << "Die Dauer" << 0 << "colour"
                                        << "#000000";
    // Offset 6 in "y := x1 ^" is the index digit 1 behind the x.
    QTest::newRow("rtDual3 index lowered") << "rtDual3"
                                           << "y := x1 ^" << 6 << "valign"
                                           << "sub";
    QTest::newRow("rtDual3 navy") << "rtDual3"
                                  << "Realisierung" << 0 << "colour"
                                  << "#000080";
    QTest::newRow("rtAssembler body black") << "rtAssembler"
                                            << "Nun ist das" << 0 << "colour"
                                            << "#000000";
}

// Turns the requested property into a string, so that one test covers four kinds of formatting
// with a single comparison at the end.
void TestTeachingTexts::characterFormat() {
    QFETCH(QString, box);
    QFETCH(QString, needle);
    QFETCH(int, offset);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    TeachingFixture fixture;
    const std::optional<QTextCharFormat> format = FormatAt(*fixture.box(box), needle, offset);
    // An absent needle stops the test here with the needle as message, before the empty optional
    // is dereferenced.
    QVERIFY2(format.has_value(), qPrintable(needle));

    // Stays empty if the property name matches none of the branches. Since the expected values are
    // not empty, a mistyped name in the data fails instead of passing unnoticed.
    QString actual;
    if (property == QLatin1String("colour")) {
        // Body text without its own colour is drawn in the document's default black.
        actual = format->hasProperty(QTextFormat::ForegroundBrush)
                     ? format->foreground().color().name()
                     : QStringLiteral("#000000");
    } else if (property == QLatin1String("valign")) {
        // Raised and lowered text are told apart; the remaining alignments, including the ordinary
        // one, count as "normal".
        switch (format->verticalAlignment()) {
        case QTextCharFormat::AlignSuperScript:
            actual = QStringLiteral("super");
            break;
        case QTextCharFormat::AlignSubScript:
            actual = QStringLiteral("sub");
            break;
        default:
            actual = QStringLiteral("normal");
            break;
        }
    } else if (property == QLatin1String("italic")) {
        actual = format->fontItalic() ? QStringLiteral("true") : QStringLiteral("false");
    } else if (property == QLatin1String("bold")) {
        // Weights are numbers, so anything at least as heavy as Bold passes as bold.
        actual =
            format->fontWeight() >= QFont::Bold ? QStringLiteral("true") : QStringLiteral("false");
    }
    QCOMPARE(actual, expected);
}

// The needles pick running text rather than headings. rtAssembler has a second row, because text
// inside a table might not take over the font of the paragraphs around it. rtDual3 is the box with
// a different family.
void TestTeachingTexts::bodyFont_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("pointSize");

    const QString sans = QStringLiteral("Microsoft Sans Serif");
    QTest::newRow("rtDezimal") << "rtDezimal"
                               << "Unser" << sans << 9.0;
    QTest::newRow("rtDual") << "rtDual"
                            << "Eine" << sans << 9.0;
    QTest::newRow("rtAssembler") << "rtAssembler"
                                 << "Nun ist" << sans << 9.0;
    QTest::newRow("rtAssembler table") << "rtAssembler"
                                       << "Halte die" << sans << 9.0;
    QTest::newRow("rtDual1") << "rtDual1"
                             << "Beispiel" << sans << 9.0;
    QTest::newRow("rtHoeherePrg") << "rtHoeherePrg"
                                  << "Grundprinzip" << sans << 9.0;
    QTest::newRow("rtDual2") << "rtDual2"
                             << "Compiler" << sans << 9.0;
    QTest::newRow("rtKodierung1") << "rtKodierung1"
                                  << "Texte bestehen" << sans << 9.0;
    QTest::newRow("rtDual4") << "rtDual4"
                             << "Die Dauer" << sans << 9.0;
    QTest::newRow("rtDual3") << "rtDual3"
                             << "Damit eine"
                             << "Segoe UI" << 9.0;
}

// Reads the font requested by the first character of the needle. This is the family named in the
// document, whether or not the machine has it installed.
void TestTeachingTexts::bodyFont() {
    QFETCH(QString, box);
    QFETCH(QString, needle);
    QFETCH(QString, family);
    QFETCH(double, pointSize);
    TeachingFixture fixture;
    const std::optional<QTextCharFormat> format = FormatAt(*fixture.box(box), needle, 0);
    QVERIFY(format.has_value());
    // A format can list several families with fallbacks, so the expected one has to be among them,
    // not stand alone. The message prints the complete list.
    QVERIFY2(format->fontFamilies().toStringList().contains(family),
             qPrintable(format->fontFamilies().toStringList().join(',')));
    // fontPointSize() is 0 for text without a point size, so this also fails if the size was never
    // set or was given in pixels.
    QCOMPARE(format->fontPointSize(), pointSize);
}

// The positions are the complete list of stops of the paragraph that holds the needle, in order.
// The kind is given for the last stop alone, as an int.
void TestTeachingTexts::tabStops_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QList<qreal>>("positions");
    QTest::addColumn<int>("lastType");

    QTest::newRow("rtDual1 program rows")
        << "rtDual1"
        << "MOV B,A" << QList<qreal>{40, 200} << int(QTextOption::LeftTab);
    QTest::newRow("rtDezimal powers")
        << "rtDezimal"
        << "Tausender" << QList<qreal>{40, 110} << int(QTextOption::LeftTab);
    QTest::newRow("rtDual tasks") << "rtDual"
                                  << "0+1=1" << QList<qreal>{90, 150} << int(QTextOption::LeftTab);
    // The needle contains the tab itself. A single right-aligned stop at 170 makes "M:" end there,
    // inside its table cell.
    QTest::newRow("rtDual2 jump mark in its cell")
        << "rtDual2"
        << "2. Operand\tM:" << QList<qreal>{170} << int(QTextOption::RightTab);
    // Centred stops place the middle of each caption at 118 and 298, so the captions stay over
    // their pictures whatever their width.
    QTest::newRow("rtDual3 captions centred over the circuits")
        << "rtDual3"
        << "2. ODER-Schaltung" << QList<qreal>{118, 298} << int(QTextOption::CenterTab);
    QTest::newRow("rtDual3 legend")
        << "rtDual3"
        << "Übertrag in die nächste Stelle" << QList<qreal>{120} << int(QTextOption::LeftTab);
    QTest::newRow("rtDual4 steps")
        << "rtDual4"
        << "Dieser Spannungswert" << QList<qreal>{20} << int(QTextOption::LeftTab);
}

// Compares the stops stored in the paragraph's format; how the line is finally laid out is not
// measured.
void TestTeachingTexts::tabStops() {
    QFETCH(QString, box);
    QFETCH(QString, needle);
    QFETCH(QList<qreal>, positions);
    QFETCH(int, lastType);
    TeachingFixture fixture;
    const QTextBlock block = BlockWith(*fixture.box(box), needle);
    // An invalid block would have an empty format, and the comparison below would then report
    // wrong stops although the needle was what was missing.
    QVERIFY(block.isValid());
    const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
    QList<qreal> actual;
    for (const QTextOption::Tab& tab : tabs) {
        actual.append(tab.position);
    }
    QCOMPARE(actual, positions);
    // Calling last() needs a non-empty list. The comparison above ensures that: the expected lists
    // all have entries, and a mismatch leaves the function before this line.
    QCOMPARE(int(tabs.last().type), lastType);
}

void TestTeachingTexts::tabsSurviveLoading() {
    // Tabs in ordinary HTML paragraphs collapse into blanks; the aligned rows must keep
    // them, and a paragraph without its own stops must not get any.
    TeachingFixture fixture;
    QTextBrowser* box = fixture.box(QStringLiteral("rtDual1"));
    // The first tab leads the line in to its first stop and the second separates the mnemonic from
    // its code. With collapsed white space both would be blanks, and the exact comparison would
    // fail.
    QCOMPARE(BlockWith(*box, QStringLiteral("OUT A")).text(), QStringLiteral("\tOUT A\t0010"));
    QVERIFY(
        BlockWith(*box, QStringLiteral("Beispiel eines")).blockFormat().tabPositions().isEmpty());
}

// Lists the nine text boxes by object name and serves blanksStayOrdinaryBlanks as well. A box
// added to the teaching pages needs an entry here to be covered by both tests.
void TestTeachingTexts::boxIsReadOnly_data() {
    QTest::addColumn<QString>("box");
    for (const char* name : {"rtDezimal", "rtDual", "rtAssembler", "rtDual1", "rtHoeherePrg",
                             "rtDual2", "rtKodierung1", "rtDual4", "rtDual3"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

// First checks the flags, then tries to change the text by typing, deleting, cutting and pasting.
// The flags state the intention; the attempts show that it holds for the running widget.
void TestTeachingTexts::boxIsReadOnly() {
    QFETCH(QString, box);
    TeachingFixture fixture;
    QTextBrowser* browser = fixture.box(box);
    QVERIFY(browser->isReadOnly());
    const Qt::TextInteractionFlags flags = browser->textInteractionFlags();
    // Read-only must not mean inert: selecting with mouse and keyboard is needed for copying,
    // which selectionCanBeCopied relies on.
    QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
    QVERIFY(flags.testFlag(Qt::TextSelectableByKeyboard));
    QVERIFY(!flags.testFlag(Qt::TextEditable));

    const QString before = browser->toPlainText();
    // Gives the paste attempts something to insert. With an empty clipboard they would leave the
    // text alone even in an editable box.
    QApplication::clipboard()->setText(QStringLiteral("eingefügt"));
    browser->show();
    browser->setFocus();
    QTest::keyClicks(browser, QStringLiteral("abc"));
    QTest::keyClick(browser, Qt::Key_Delete);
    QTest::keyClick(browser, Qt::Key_Backspace);
    // Cutting needs a selection, otherwise it does nothing in an editable box either. With
    // everything selected, a successful cut or paste would change the whole text and could not be
    // missed.
    browser->selectAll();
    // These calls go straight to the widget's slots, while the key press after them takes the
    // shortcut route; both ways have to be closed.
    browser->cut();
    browser->paste();
    QTest::keyClick(browser, Qt::Key_V, Qt::ControlModifier);
    // One comparison after the attempts is enough, since the text would have to return to exactly
    // its former state to hide a change.
    QCOMPARE(browser->toPlainText(), before);
}

// The counterpart to boxIsReadOnly: text that cannot be edited can still be taken out through the
// clipboard.
void TestTeachingTexts::selectionCanBeCopied() {
    TeachingFixture fixture;
    QTextBrowser* browser = fixture.box(QStringLiteral("rtDual1"));
    const QTextCursor found = browser->document()->find(QStringLiteral("heißt Assembler."));
    QVERIFY(!found.isNull());
    // The cursor returned by find has the match selected, and setting it on the browser turns that
    // into the visible selection that copy() uses.
    browser->setTextCursor(found);
    // The clipboard outlives a single test, and boxIsReadOnly puts its own text there. Clearing it
    // makes sure that what is read below comes from this copy.
    QApplication::clipboard()->clear();
    browser->copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("heißt Assembler."));
}

// Qt Test finds data by slot name, so the shared list of boxes needs this forwarding slot.
void TestTeachingTexts::blanksStayOrdinaryBlanks_data() {
    boxIsReadOnly_data();
}

void TestTeachingTexts::blanksStayOrdinaryBlanks() {
    // Some HTML white-space modes turn blanks into no-break spaces; copied text would then
    // carry them into the pupil's own documents.
    QFETCH(QString, box);
    TeachingFixture fixture;
    // The raw text is needed here, because toPlainText() replaces no-break spaces with ordinary
    // ones and the count would be 0 whatever the document held.
    const QString raw = fixture.box(box)->document()->toRawText();
    QCOMPARE(raw.count(QChar::Nbsp), 0);
}

void TestTeachingTexts::selectionStaysVisibleWithoutFocus() {
    // Many styles grey out the selection of an unfocused box; the teaching boxes must not.
    QWidget window;
    // The window is the parent and deletes the box when it leaves scope, so there is no delete
    // here.
    auto* box = new QTextBrowser(&window);
    // The texts are matched to boxes by object name, so the box has to carry one of the known
    // names to be treated as a teaching box.
    box->setObjectName(QStringLiteral("rtHoeherePrg"));
    // Active and inactive colours are set clearly apart. If the style's own palette already used
    // the same colours for both, the test would pass without showing anything.
    QPalette greyed = box->palette();
    greyed.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 120, 215));
    greyed.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    greyed.setColor(QPalette::Inactive, QPalette::Highlight, QColor(240, 240, 240));
    greyed.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    box->setPalette(greyed);
    // The order matters: the palette has to be in place before this call, since its active colours
    // are the ones expected in the inactive group afterwards.
    teaching::FillTeachingTexts(&window);
    const QPalette palette = box->palette();
    // The inactive colours now equal the active ones, background as well as text. Changing just
    // one of them could leave black on blue or white on light grey.
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0, 120, 215));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));
}

// Fills a window that has one known box and one with an unrelated name. The known box must get its
// text although the others are absent, and the unrelated one must stay empty.
void TestTeachingTexts::missingBoxesAreSkipped() {
    QWidget window;
    auto* only = new QTextBrowser(&window);
    only->setObjectName(QStringLiteral("rtDual4"));
    auto* stranger = new QTextBrowser(&window);
    stranger->setObjectName(QStringLiteral("mAusgabe"));
    teaching::FillTeachingTexts(&window);
    QVERIFY(only->toPlainText().startsWith(QStringLiteral("2. Töne, Sprache, Musik")));
    QVERIFY(stranger->toPlainText().isEmpty());
    teaching::FillTeachingTexts(nullptr); // nothing to fill, nothing to break
}

// The picture is looked up by both type and object name, so a widget of another class called
// Image1 would count as missing.
void TestTeachingTexts::pictureBoxGetsThePicture() {
    TeachingFixture fixture;
    auto* picture = fixture.window().findChild<SvgPicture*>(QStringLiteral("Image1"));
    QVERIFY(picture != nullptr);
    // Checked before the size, so that a picture that did not load is reported as such and not as
    // a wrong size hint.
    QVERIFY(picture->hasPicture());
    QCOMPARE(picture->sizeHint(), QSize(1936, 893));
}

// The number at the end of the meta name becomes the key of the set. In "40 x 120r 7.5c" a bare
// number is a left stop, r marks a right and c a centred one, and x is dropped as unreadable,
// which leaves 40, 120 and 7.5. The third tag is in capitals to show that case does not matter.
void TestTeachingTexts::parseTabStopsReadsKindsAndSkipsJunk() {
    const teaching::TabStopSets sets = teaching::ParseTabStops(
        QStringLiteral("<head><meta name=\"tab-stops-2\" content=\"40 x 120r 7.5c\">"
                       "<meta name=\"other\" content=\"1\">"
                       "<META NAME=\"tab-stops-5\" CONTENT=\"\"></head>"));
    // Two sets, 2 and 5: the meta tag named "other" must not produce one.
    QCOMPARE(sets.size(), 2);
    const QList<QTextOption::Tab> tabs = sets.value(2);
    // The size is checked before the elements are accessed, as indexing past the end of the list
    // is not allowed.
    QCOMPARE(tabs.size(), 3);
    QCOMPARE(tabs[0].position, 40.0);
    QCOMPARE(tabs[0].type, QTextOption::LeftTab);
    QCOMPARE(tabs[1].position, 120.0);
    QCOMPARE(tabs[1].type, QTextOption::RightTab);
    QCOMPARE(tabs[2].position, 7.5);
    QCOMPARE(tabs[2].type, QTextOption::CenterTab);
    // An empty content still creates an entry. The contains() check is needed, because value(5)
    // would also return an empty list if the key were absent.
    QVERIFY(sets.contains(5));
    QVERIFY(sets.value(5).isEmpty());
}

// Covers both outcomes of the expansion: text without a complete template comes back as it was,
// and a closed template is repeated for the instructions.
void TestTeachingTexts::textWithoutRowTemplateIsUnchanged() {
    const QString html = QStringLiteral("<table><!-- instruction-row --><tr><td>{code}</td></tr>"
                                        "</table>"); // template opened but never closed
    // An opening marker without its closing one is no template, so even the placeholder {code}
    // stays in place.
    QCOMPARE(teaching::ExpandInstructionRows(html), html);
    const QString expanded = teaching::ExpandInstructionRows(QStringLiteral(
        "<p>a</p><!-- instruction-row -->[{code}|{mnemonic}]<!-- /instruction-row --><p>b</p>"));
    // The markers disappear, the placeholders are replaced and the copies follow one another in
    // opcode order without anything in between. The text before and after the template is kept.
    QVERIFY(expanded.startsWith(QStringLiteral("<p>a</p>[0000|HLT][0001|IN A]")));
    QVERIFY(expanded.endsWith(QStringLiteral("[1111|RLC]<p>b</p>")));
    // The template contains one opening bracket, so counting brackets counts the copies: sixteen,
    // one per opcode from 0000 to 1111.
    QCOMPARE(expanded.count(QLatin1Char('[')), 16);
}

// Provides the entry point with its application object, which the widgets and the clipboard used
// above require.
QTEST_MAIN(TestTeachingTexts)
#include "test_teaching_texts.moc"
