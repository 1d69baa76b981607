// The tables of the teaching texts: the instruction list built from the program's own
// instruction table, the character codes, the example programs with their merged
// columns, the arithmetic tables and the truth tables.
#include "teaching_fixture.h"

#include <QTest>

// Checks the tables of the teaching texts cell by cell: size, wording, borders, alignment, shading
// and merged cells. Qt Test runs a slot ending in _data first and then calls the slot of the same
// name once per row it added, so such a pair communicates through named columns that QFETCH reads
// back. The tests build their own TeachingFixture, ask it for a table by box name and zero-based
// position within that box, and stop at the null check if there is none. Where a table has a
// header, that header is row 0 and the body starts at row 1.
class TestTeachingTables : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the first test, so the font substitutions are in place
    // before a fixture is built.
    void initTestCase() { InstallFontSubstitutions(); }

    void instructionTableHasHeaderAndSixteenRows();
    void instructionRow_data();
    void instructionRow();
    void characterTableHasTwentyOneRows();
    void characterRow_data();
    void characterRow();
    void tableFrame_data();
    void tableFrame();
    void headerShading_data();
    void headerShading();
    void mergedCell_data();
    void mergedCell();
    void exampleRow_data();
    void exampleRow();
    void arithmeticCell_data();
    void arithmeticCell();
    void truthTableRow_data();
    void truthTableRow();
};

// Sixteen opcodes plus the header make 17 rows. The wording of the body is left to instructionRow;
// this test pins what surrounds it: the column count, the headings, their style and the shade of
// the body.
void TestTeachingTables::instructionTableHasHeaderAndSixteenRows() {
    TeachingFixture fixture;
    QTextTable* table = fixture.table(QStringLiteral("rtAssembler"), 0);
    QVERIFY(table != nullptr);
    QCOMPARE(table->rows(), 17);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(CellText(*table, 0, 0), QStringLiteral("Code"));
    QCOMPARE(CellText(*table, 0, 1), QStringLiteral("Mnemonik"));
    QCOMPARE(CellText(*table, 0, 2), QStringLiteral("Beschreibung"));
    // Font properties belong to the text inside a cell, so they are read at a cursor placed in it.
    // The background checked below belongs to the cell itself and is read from the cell's format.
    const QTextCharFormat head = table->cellAt(0, 2).firstCursorPosition().charFormat();
    QVERIFY(head.fontItalic());
    QCOMPARE(head.fontWeight(), int(QFont::Bold));
    // Row 5 holds opcode 4 (SUB B) and row 16 holds opcode 15 (RLC). Sampling a middle row and the
    // last one, in different columns, catches a shade that stops early.
    QCOMPARE(table->cellAt(5, 2).format().background().color(), QColor(234, 241, 221));
    QCOMPARE(table->cellAt(16, 0).format().background().color(), QColor(234, 241, 221));
}

// The opcode column picks the table row, while code is the text expected there: the same number as
// four binary digits, for example 10 = 8 + 2 gives 1010. The strings are compared exactly, so
// spacing counts: "LD A, (nn)" has a blank after the comma and "LD (nn),A" has none.
void TestTeachingTables::instructionRow_data() {
    QTest::addColumn<int>("opcode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("description");

    QTest::newRow("HLT") << 0 << "0000"
                         << "HLT"
                         << "Halte die Programmabarbeitung an";
    QTest::newRow("IN A") << 1 << "0001"
                          << "IN A"
                          << "Bringe das Inhalt des Eingabegerätes in das Register A";
    QTest::newRow("OUT A") << 2 << "0010"
                           << "OUT A"
                           << "Gebe den Inhalt des Registers A auf das Ausgabegerät";
    QTest::newRow("ADD B") << 3 << "0011"
                           << "ADD B"
                           << "Addiere zum Inhalt des Registers A den Inhalt des Registers B";
    QTest::newRow("SUB B") << 4 << "0100"
                           << "SUB B"
                           << "Subtrahiere vom Inhalt des Registers A den Inhalt des Registers B";
    QTest::newRow("LD A, n") << 5 << "0101"
                             << "LD A, n"
                             << "Lade den nachfolgenden Operanden in das Register A";
    QTest::newRow("LD A, (nn)") << 6 << "0110"
                                << "LD A, (nn)"
                                << "Lade den Inhalt der Speicherzelle nn in das Register A";
    QTest::newRow("LD (nn),A") << 7 << "0111"
                               << "LD (nn),A"
                               << "Speichere den Inhalt des Registers A in die Speicherzelle nn";
    QTest::newRow("MOV B,A") << 8 << "1000"
                             << "MOV B,A"
                             << "Bewege den Inhalt des Registers A in das Register B";
    QTest::newRow("MOV A,B") << 9 << "1001"
                             << "MOV A,B"
                             << "Bewege den Inhalt des Registers B in das Register A";
    QTest::newRow("JMP nn") << 10 << "1010"
                            << "JMP nn"
                            << "Springe in der Programmabarbeitung zur Speicherzelle nn";
    QTest::newRow("JNZ nn") << 11 << "1011"
                            << "JNZ nn"
                            << "Sprung zur Speicherzelle nn, wenn das Zero-Flag nicht gesetzt";
    QTest::newRow("JC nn") << 12 << "1100"
                           << "JC nn"
                           << "Sprung zur Speicherzelle nn, wenn das Carry-Flag gesetzt ist";
    QTest::newRow("AND B") << 13 << "1101"
                           << "AND B"
                           << "Verknüpfung der Register A und B durch ein logisches UND";
    // The description ends in a blank, as does the one for RLC. The comparison does not trim, so
    // removing the blank here makes the row fail.
    QTest::newRow("RRC") << 14 << "1110"
                         << "RRC"
                         << "Rotation der Bit-Stellen des Registers A nach rechts ";
    QTest::newRow("RLC") << 15 << "1111"
                         << "RLC"
                         << "Rotation der Bit-Stellen des Registers A nach links ";
}

// Runs once per opcode with a fresh fixture. The table pointer is used only while that fixture is
// in scope.
void TestTeachingTables::instructionRow() {
    QFETCH(int, opcode);
    QFETCH(QString, code);
    QFETCH(QString, mnemonic);
    QFETCH(QString, description);
    TeachingFixture fixture;
    QTextTable* table = fixture.table(QStringLiteral("rtAssembler"), 0);
    QVERIFY(table != nullptr);
    // The header takes row 0, so an opcode sits one row further down: HLT (0) in row 1, RLC (15)
    // in row 16, the last of the 17 rows.
    QCOMPARE(CellText(*table, opcode + 1, 0), code);
    QCOMPARE(CellText(*table, opcode + 1, 1), mnemonic);
    QCOMPARE(CellText(*table, opcode + 1, 2), description);
}

// The 21 in the name counts the characters; the header brings the table to 22 rows. The contents
// are checked row by row in characterRow.
void TestTeachingTables::characterTableHasTwentyOneRows() {
    TeachingFixture fixture;
    QTextTable* table = fixture.table(QStringLiteral("rtKodierung1"), 0);
    QVERIFY(table != nullptr);
    QCOMPARE(table->rows(), 22);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(CellText(*table, 0, 0), QStringLiteral("Zeichen"));
    QCOMPARE(CellText(*table, 0, 1), QStringLiteral("Kode"));
    QVERIFY(table->cellAt(0, 1).firstCursorPosition().charFormat().fontItalic());
    // Row 7 is the entry for Space. The colour is that of the text, read through the cursor, not
    // the background of the cell.
    QCOMPARE(table->cellAt(7, 0).firstCursorPosition().charFormat().foreground().color(),
             QColor(128, 0, 0));
}

// The table shows a selection of codes, so a row number says nothing about the code in it: "A" has
// code 65 but stands in row 13.
void TestTeachingTables::characterRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("code");

    // The order must follow the table, because the loop below derives the row number from the
    // position in this list. A character added in the middle moves the later ones down by one.
    const QList<QPair<QString, QString>> rows{{"Null", "0"},
                                              {"Start of Heading", "1"},
                                              {"End of Heading", "2"},
                                              {"Bell", "7"},
                                              {"Carriage Return", "13"},
                                              {"Escape", "27"},
                                              {"Space", "32"},
                                              {"!", "33"},
                                              {"\"", "34"},
                                              {"0", "48"},
                                              {"1", "49"},
                                              {"9", "57"},
                                              {"A", "65"},
                                              {"B", "66"},
                                              {"Z", "90"},
                                              {"a", "97"},
                                              {"b", "98"},
                                              {"z", "122"},
                                              {"{", "123"},
                                              {"¬", "172"},
                                              {"ÿ", "255"}};
    for (int i = 0; i < rows.size(); ++i) {
        // The tag is the code rather than the character: codes are plain digits and do not repeat
        // in this list, whereas entries such as ¬ and ÿ are not ASCII.
        QTest::addRow("%s", qPrintable(rows[i].second)) << i + 1 << rows[i].first << rows[i].second;
    }
}

void TestTeachingTables::characterRow() {
    QFETCH(int, row);
    QFETCH(QString, character);
    QFETCH(QString, code);
    TeachingFixture fixture;
    QTextTable* table = fixture.table(QStringLiteral("rtKodierung1"), 0);
    QVERIFY(table != nullptr);
    QCOMPARE(CellText(*table, row, 0), character);
    QCOMPARE(CellText(*table, row, 1), code);
}

// The two flags are separate: tableCentred is about the table as a block in the page, cellCentred
// about the text in the body cells of one column. A false is an expectation too, so rtDual3 must
// not be centred although its cells are.
void TestTeachingTables::tableFrame_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("tableCentred");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("cellCentred");

    QTest::newRow("rtDezimal addition") << "rtDezimal" << 0 << true << 1 << true;
    QTest::newRow("rtDezimal multiplication") << "rtDezimal" << 1 << true << 4 << true;
    QTest::newRow("rtAssembler code") << "rtAssembler" << 0 << true << 0 << true;
    QTest::newRow("rtAssembler mnemonic") << "rtAssembler" << 0 << true << 1 << true;
    QTest::newRow("rtAssembler description") << "rtAssembler" << 0 << true << 2 << false;
    QTest::newRow("rtHoeherePrg example 1") << "rtHoeherePrg" << 0 << true << 1 << false;
    QTest::newRow("rtDual2 example 2") << "rtDual2" << 0 << true << 0 << false;
    QTest::newRow("rtDual2 example 3") << "rtDual2" << 1 << true << 1 << false;
    QTest::newRow("rtKodierung1 characters") << "rtKodierung1" << 0 << true << 0 << true;
    QTest::newRow("rtKodierung1 codes") << "rtKodierung1" << 0 << true << 1 << true;
    QTest::newRow("rtDual3 truth tables") << "rtDual3" << 0 << false << 5 << true;
}

// Checks the frame of the whole table, then the paragraph alignment in one body cell.
void TestTeachingTables::tableFrame() {
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(bool, tableCentred);
    QFETCH(int, column);
    QFETCH(bool, cellCentred);
    TeachingFixture fixture;
    QTextTable* table = fixture.table(box, index);
    QVERIFY(table != nullptr);
    const QTextTableFormat format = table->format();
    // Single black lines: one-pixel borders drawn once between neighbouring cells.
    QCOMPARE(format.border(), 1.0);
    // Without collapsed borders two neighbours would each draw their own line, and the one-pixel
    // border would show up doubled between them.
    QVERIFY(format.borderCollapse());
    QCOMPARE(format.borderBrush().color(), QColor(Qt::black));
    QCOMPARE(format.cellSpacing(), 0.0);
    QCOMPARE(format.alignment().testFlag(Qt::AlignHCenter), tableCentred);
    // Row 1 is used because row 0 is a header in most of these tables. In rtDezimal, which has no
    // header, row 1 is an ordinary row of sums or products.
    const Qt::Alignment cell =
        table->cellAt(1, column).firstCursorPosition().blockFormat().alignment();
    QCOMPARE(cell.testFlag(Qt::AlignHCenter), cellCentred);
}

// For rtDual3 the columns 0 and 7 are the outermost ones, so a shade is required on both sides of
// the gap that separates its two truth tables.
void TestTeachingTables::headerShading_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("shade");

    QTest::newRow("rtAssembler") << "rtAssembler" << 0 << 0 << QColor(194, 214, 155);
    QTest::newRow("rtHoeherePrg") << "rtHoeherePrg" << 0 << 2 << QColor(214, 227, 188);
    QTest::newRow("rtDual2 example 2") << "rtDual2" << 0 << 3 << QColor(214, 227, 188);
    QTest::newRow("rtDual2 example 3") << "rtDual2" << 1 << 0 << QColor(214, 227, 188);
    QTest::newRow("rtKodierung1") << "rtKodierung1" << 0 << 1 << QColor(0, 255, 0);
    QTest::newRow("rtDual3 product") << "rtDual3" << 0 << 0 << QColor(194, 214, 155);
    QTest::newRow("rtDual3 carry") << "rtDual3" << 0 << 7 << QColor(194, 214, 155);
}

// Compares two cells of the same column: the header must have the given shade and the row below
// must differ from it. The second half would catch a colour applied to the whole table.
void TestTeachingTables::headerShading() {
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(int, column);
    QFETCH(QColor, shade);
    TeachingFixture fixture;
    QTextTable* table = fixture.table(box, index);
    QVERIFY(table != nullptr);
    QCOMPARE(table->cellAt(0, column).format().background().color(), shade);
    // The body is not shaded like the header.
    QVERIFY(table->cellAt(1, column).format().background().color() != shade);
}

// The text of a merged cell spans several lines. "\n\n" stands for an empty line between two
// parts, and the leading blanks of "  x := x + 1" are indentation that must survive loading.
void TestTeachingTables::mergedCell_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<QString>("text");

    QTest::newRow("rtHoeherePrg code")
        << "rtHoeherePrg" << 0 << 2 << 5 << "var x: integer;\n\nx := 12 + 9;";
    QTest::newRow("rtHoeherePrg explanation")
        << "rtHoeherePrg" << 0 << 3 << 5
        << "Deklaration der Variablen x\n\nx erhält das Ergebnis der Addition von 12 und 9";
    QTest::newRow("rtDual2 loop code")
        << "rtDual2" << 0 << 2 << 11 << "x := 0;\n\nrepeat\n  x := x + 1\nuntil x=9;";
    QTest::newRow("rtDual2 loop explanation")
        << "rtDual2" << 0 << 3 << 11
        << "x erhält den Wert 0\n\nwiederhole:\n  erhöhe x um 1\nbis x = 9 ist";
    QTest::newRow("rtDual2 condition code")
        << "rtDual2" << 1 << 2 << 11 << "x := a+b;\n\nif x>15 then\n x:=x-16;";
    QTest::newRow("rtDual2 condition explanation")
        << "rtDual2" << 1 << 3 << 11
        << "x erhält die Summe a+b\n\nist x größer als 15,\n dann ziehe 16 ab";
}

// Shows that one cell covers the whole body of a column: it starts right below the header, reaches
// the last row and holds the complete text.
void TestTeachingTables::mergedCell() {
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(int, column);
    QFETCH(int, rowSpan);
    QFETCH(QString, text);
    TeachingFixture fixture;
    QTextTable* table = fixture.table(box, index);
    QVERIFY(table != nullptr);
    // The span covers the body and the header adds one row: 5 + 1 = 6 rows for rtHoeherePrg, 11 +
    // 1 = 12 for the two tables in rtDual2.
    QCOMPARE(table->rows(), rowSpan + 1);
    const QTextTableCell cell = table->cellAt(1, column);
    // A start row of 0 would mean that the cell had swallowed the header.
    QCOMPARE(cell.row(), 1);
    QCOMPARE(cell.rowSpan(), rowSpan);
    QCOMPARE(table->cellAt(rowSpan, column).row(), 1); // the last body row shares it
    QCOMPARE(CellText(*table, 1, column), text);
}

// Covers the two unmerged columns on the left; the merged ones on the right are checked by
// mergedCell. An empty explanation is an expectation as well: that cell must hold no text.
void TestTeachingTables::exampleRow_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("assembler");
    QTest::addColumn<QString>("explanation");

    // The number of rows per example must equal the row span listed in mergedCell_data: 5, 11 and
    // 11, which makes 27 test rows.
    const struct Example {
        const char* box;
        int index;
        QList<QPair<QString, QString>> rows;
    } examples[] = {
        {"rtHoeherePrg",
         0,
         {{"LD A,12", "1.Operand"},
          {"MOV B,A", "nach Register B"},
          {"LD A,9", "2. Operand"},
          {"ADD B", "Addiere 1. und 2. Operanden"},
          {"LD (128),A", "Merke dir das Ergebnis"}}},
        {"rtDual2",
         0,
         {{"LD A,0", "X=0 setzen"},
          {"LD (128),A", "Speicherplatz für X"},
          {"LD A,1", "2. Operand\tM:"},
          {"MOV B,A", "in Reg. B merken"},
          {"LD A,(128)", "hole 1. Operanden"},
          {"ADD B", "bilde die Summe"},
          {"LD (128),A", "und speichere in X"},
          {"MOV B,A", ""},
          {"LD A,9", ""},
          {"SUB B", "ist X schon 9 ?"},
          {"JNZ 05", "wenn nicht, wiederhole ab M:"}}},
        {"rtDual2",
         1,
         {{"LD A,(128)", "Hole 1. Operanden"},
          {"MOV B,A", "In Reg. B merken"},
          {"LD A,(129)", "Hole 2. Operanden"},
          {"ADD B", "Addiere beide Zahlen"},
          {"JNC M1", "Wenn Summe<16, gehe zu M1"},
          {"LD (130),A", "Sichere die Summe"},
          {"LD A,16", "16 nach Reg. B"},
          {"MOV B,A", ""},
          {"LD A,(130)", "Hole die Summe wieder"},
          {"SUB B", "Subtrahiere Summe-16"},
          {"M1:", "Hier geht es weiter"}}},
    };
    for (const Example& example : examples) {
        for (int i = 0; i < example.rows.size(); ++i) {
            // Box, table and row together make the tag unique, since rtDual2 appears twice. The
            // index i starts at 0 and the body at row 1, hence i + 1 in both the tag and the data.
            QTest::addRow("%s table %d row %d", example.box, example.index, i + 1)
                << QString::fromLatin1(example.box) << example.index << i + 1
                << example.rows[i].first << example.rows[i].second;
        }
    }
}

// Four columns are required: assembler line and explanation, then the merged program text and its
// explanation.
void TestTeachingTables::exampleRow() {
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(int, row);
    QFETCH(QString, assembler);
    QFETCH(QString, explanation);
    TeachingFixture fixture;
    QTextTable* table = fixture.table(box, index);
    QVERIFY(table != nullptr);
    QCOMPARE(table->columns(), 4);
    QCOMPARE(CellText(*table, row, 0), assembler);
    QCOMPARE(CellText(*table, row, 1), explanation);
}

// The column gives the first operand and the row the second. Columns 0 to 2 stand for 0 to 2,
// column 3 holds dots and column 4 stands for 9. Row 5 holds dots, row 6 stands for 8 and row 7
// for 9, so 2·8=16 is found at row 6, column 2. Index 0 is addition, index 1 multiplication.
void TestTeachingTables::arithmeticCell_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    QTest::newRow("0+0") << 0 << 0 << 0 << "0+0=0";
    QTest::newRow("9+0") << 0 << 0 << 4 << "9+0=9";
    QTest::newRow("2+4") << 0 << 4 << 2 << "2+4=6";
    QTest::newRow("dot row") << 0 << 5 << 1 << "…";
    QTest::newRow("dot column") << 0 << 2 << 3 << "…";
    QTest::newRow("0+9") << 0 << 7 << 0 << "0+9=9";
    QTest::newRow("9+9") << 0 << 7 << 4 << "9+9=18";
    QTest::newRow("0·0") << 1 << 0 << 0 << "0·0=0";
    QTest::newRow("9·0") << 1 << 0 << 4 << "9·0=0";
    QTest::newRow("2·8") << 1 << 6 << 2 << "2·8=16";
    QTest::newRow("0·9") << 1 << 7 << 0 << "0·9=0";
    QTest::newRow("9·9") << 1 << 7 << 4 << "9·9=81";
}

// Both tables share one shape, 8 by 5 without a header, so row 0 is already a row of results.
void TestTeachingTables::arithmeticCell() {
    QFETCH(int, index);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    TeachingFixture fixture;
    QTextTable* table = fixture.table(QStringLiteral("rtDezimal"), index);
    QVERIFY(table != nullptr);
    QCOMPARE(table->rows(), 8);
    QCOMPARE(table->columns(), 5);
    QCOMPARE(CellText(*table, row, column), text);
}

// One string describes a complete row: the product table to the left of the bar, the sum table
// with its carry Ü to the right. For 1 and 1 the product is 1, while the sum is 10 in binary, so y
// is 0 and Ü is 1.
void TestTeachingTables::truthTableRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cells");

    QTest::newRow("header") << 0 << "x1 x2 y | x1 x2 y Ü";
    QTest::newRow("0 0") << 1 << "0 0 0 | 0 0 0 0";
    QTest::newRow("1 0") << 2 << "1 0 0 | 1 0 1 0";
    QTest::newRow("0 1") << 3 << "0 1 0 | 0 1 1 0";
    QTest::newRow("1 1") << 4 << "1 1 1 | 1 1 0 1";
}

// Reads both truth tables from the single table that holds them: columns 0 to 2, the gap in column
// 3, and columns 4 to 7.
void TestTeachingTables::truthTableRow() {
    QFETCH(int, row);
    QFETCH(QString, cells);
    TeachingFixture fixture;
    QTextTable* table = fixture.table(QStringLiteral("rtDual3"), 0);
    QVERIFY(table != nullptr);
    QCOMPARE(table->rows(), 5);
    QCOMPARE(table->columns(), 8);
    // The gap between the two tables is one empty cell over all rows.
    const QTextTableCell gap = table->cellAt(row, 3);
    // Asking for any row of a merged cell yields the same cell, so its start row is 0 even when
    // the test row is 4.
    QCOMPARE(gap.row(), 0);
    QCOMPARE(gap.rowSpan(), 5);
    QCOMPARE(CellText(*table, row, 3), QString());
    QStringList actual;
    for (int column : {0, 1, 2}) {
        actual << CellText(*table, row, column);
    }
    // The bar is added here and is not in the document; it takes the place of the empty gap column
    // in the expected string.
    actual << QStringLiteral("|");
    for (int column : {4, 5, 6, 7}) {
        actual << CellText(*table, row, column);
    }
    // Joining with single blanks turns row 4 into "1 1 1 | 1 1 0 1". A difference in one cell
    // therefore shows the whole row in the failure message.
    QCOMPARE(actual.join(QLatin1Char(' ')), cells);
}

// Supplies main(), which creates the application object and runs the slots. The moc include has to
// follow the class, because the class is defined in this source file and not in a header.
QTEST_MAIN(TestTeachingTables)
#include "test_teaching_tables.moc"
