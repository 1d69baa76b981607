#include "calculator/calculator_terminal.h"
#include "recording_view.h"

#include <QtTest>

#include <memory>

namespace {

// A memory long enough for the keypad, with markers in the calculator cells so that
// every write shows: cell 15 "1111" (no key), cell 17 "0110" (what it held before).
std::vector<std::string> KeypadMemory(int size = 19) {
    std::vector<std::string> words(static_cast<size_t>(size), "0000");
    if (size > 15) {
        words[15] = "1111";
    }
    if (size > 17) {
        words[17] = "0110";
    }
    return words;
}

QString ObjectNameOf(const QString& caption) {
    static const QMap<QString, QString> names{{"+", "bOpAdd"},
                                              {"-", "bOpSub"},
                                              {"=", "bOpGleich"},
                                              {"+/-", "bPlusMinus"},
                                              {"C", "bOpClr"}};
    return names.value(caption, "bZahl" + caption);
}

struct Fixture {
    explicit Fixture(int size = 19) : memory(KeypadMemory(size)), terminal(memory, view) {}
    core::Memory memory;
    RecordingView view;
    calculator::CalculatorTerminal terminal;

    // A key caption, or "[5]"/"[3]" for selecting "5 St."/"3 St.".
    void Press(const QString& token) {
        if (token == "[5]" || token == "[3]") {
            terminal.rbTR5Change(token == "[5]");
            return;
        }
        QVERIFY2(terminal.bTastenClick(ObjectNameOf(token).toStdString()), qPrintable(token));
    }
    QStringList Cells() const {
        QStringList cells;
        for (int address = 15; address <= 18; ++address) {
            cells << QString::fromStdString(memory.WordAt(address));
        }
        return cells;
    }
};

} // namespace

class TestCalculatorKeypad : public QObject {
    Q_OBJECT
private slots:
    void sequence_data();
    void sequence();
    void cells_data();
    void cells();
    void keyNames_data();
    void keyNames();
    void unknownNameDoesNothing_data();
    void unknownNameDoesNothing();
    void threeDigitDigitWritesOnlyKeyCell();
    void threeDigitEqualsShowsZero();
    void modeSwitch();
    void indexError_data();
    void indexError();
    void failedOperatorKeysStayWithinRows();
};

void TestCalculatorKeypad::sequence_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("shown");
    auto row = [](const char* name, const QString& keys, const QString& shown) {
        QTest::newRow(name) << keys.split(' ') << shown.split(' ');
    };
    row("addition", "[5] 1 2 + 9 =", "+00000 +00001 +00012 +00012 +00009 +00021");
    row("signs and chained subtraction", "[5] 1 3 + 2 +/- - 5 +/- =",
        "+00000 +00001 +00013 +00013 +00002 -00002 +00011 +00005 -00005 +00016");
    row("sixth result digit dropped",
        "[5] 9 9 9 9 9 + 1 =", "+00000 +00009 +00099 +00999 +09999 +99999 +99999 +00001 +00000");
    row("first digit shifted out", "[5] 1 2 3 4 5 6",
        "+00000 +00001 +00012 +00123 +01234 +12345 +23456");
    row("negative result", "[5] 5 - 8 =", "+00000 +00005 +00005 +00008 -00003");
    row("sign of the next operand",
        "[5] 1 2 + +/- 3 =", "+00000 +00001 +00012 +00012 -00012 -00003 +00009");
    row("chain applies the previous operator",
        "[5] 1 2 + 9 - 3 =", "+00000 +00001 +00012 +00012 +00009 +00021 +00003 +00018");
    row("equals starts afresh", "[5] 4 + 3 = = 2 + 1 =",
        "+00000 +00004 +00004 +00003 +00007 +00007 +00002 +00002 +00001 +00003");
    row("clear keeps the operator",
        "[5] 1 + 2 C 3 + 4 =", "+00000 +00001 +00001 +00002 +00000 +00003 +00003 +00004 +00007");
    row("negative first operand", "[5] +/- 5 + 3 =", "+00000 -00000 -00005 -00005 +00003 -00002");
    row("sign toggles back", "[5] 7 +/- +/-", "+00000 +00007 -00007 +00007");
    row("zero result is positive",
        "[5] 5 +/- - 5 +/- =", "+00000 +00005 -00005 -00005 +00005 -00005 +00000");
    row("negative sixth digit dropped", "[5] 9 9 9 9 9 +/- - 9 9 9 9 9 =",
        "+00000 +00009 +00099 +00999 +09999 +99999 -99999 -99999 "
        "+00009 +00099 +00999 +09999 +99999 -99998");
    row("digits and sign shown as entered", "[5] 2 1 + +/-", "+00000 +00002 +00021 +00021 -00021");
    row("clear after a sign", "[5] 1 2 +/- C", "+00000 +00001 +00012 -00012 +00000");
    row("operands left over from five digits",
        "[5] 4 2 + 3 [3] 9 =", "+00000 +00004 +00042 +00042 +00003 +00003 +00003 +00045");
    row("five digits again restarts the operand", "[5] 1 2 + 3 +/- [3] [5] 4 =",
        "+00000 +00001 +00012 +00012 +00003 -00003 -00003 -00003 +00124 +00124");
    row("three digits: digit keys leave the display", "1 2 3", "+00000 +00000 +00000");
}

void TestCalculatorKeypad::sequence() {
    QFETCH(QStringList, keys);
    QFETCH(QStringList, shown);
    QCOMPARE(keys.size(), shown.size());
    Fixture f;
    QStringList actual;
    for (const auto& key : keys) {
        f.Press(key);
        actual << f.view.Display();
    }
    QCOMPARE(actual, shown);
}

void TestCalculatorKeypad::cells_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("operandIndex");
    auto row = [](const char* name, const QString& keys, const QString& cells, int index) {
        QTest::newRow(name) << keys.split(' ') << cells.split(' ') << index;
    };
    row("digit", "7", "0111 0000 0110 0000", 1);
    row("nine", "9", "1001 0000 0110 0000", 1);
    row("plus", "+", "1010 0010 1010 0110", 2);
    row("minus after plus", "[5] + -", "1011 0010 1011 1010", 2);
    row("plus after minus", "[5] - +", "1010 0010 1010 1011", 2);
    row("equals", "=", "1100 0011 0110 0000", 1);
    row("three digits 1 + 2 =", "1 + 2 =", "1100 0011 1010 0110", 1);
    row("plus minus", "+/-", "1101 0000 0110 0000", 1);
    row("clear", "C", "1110 0000 0110 0000", 1);
    row("clear keeps operator cells", "+ C", "1110 0010 1010 0110", 1);
    row("clear in five digits", "[5] 1 + 2 C", "1110 0010 1010 0110", 1);
}

void TestCalculatorKeypad::cells() {
    QFETCH(QStringList, keys);
    QFETCH(QStringList, cells);
    QFETCH(int, operandIndex);
    Fixture f;
    for (const auto& key : keys) {
        f.Press(key);
    }
    QCOMPARE(f.Cells(), cells);
    QCOMPARE(f.terminal.State().OperandIndex, operandIndex);
    QCOMPARE(QString::fromStdString(f.terminal.State().KeyCode), cells.first());
    // The keypad writes only cells 15 to 18.
    for (int address = 0; address < 15; ++address) {
        QCOMPARE(f.memory.WordAt(address), std::string("0000"));
    }
}

void TestCalculatorKeypad::keyNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("bZahl0") << "bZahl0"
                            << "0000";
    QTest::newRow("bZahl1") << "bZahl1"
                            << "0001";
    QTest::newRow("bZahl5") << "bZahl5"
                            << "0101";
    QTest::newRow("bZahl8") << "bZahl8"
                            << "1000";
    QTest::newRow("bZahl9") << "bZahl9"
                            << "1001";
    QTest::newRow("bOpAdd") << "bOpAdd"
                            << "1010";
    QTest::newRow("bOpSub") << "bOpSub"
                            << "1011";
    QTest::newRow("bOpGleich") << "bOpGleich"
                               << "1100";
    QTest::newRow("bPlusMinus") << "bPlusMinus"
                                << "1101";
    QTest::newRow("bOpClr") << "bOpClr"
                            << "1110";
}

void TestCalculatorKeypad::keyNames() {
    QFETCH(QString, name);
    QFETCH(QString, code);
    Fixture f;
    QVERIFY(f.terminal.bTastenClick(name.toStdString()));
    QCOMPARE(QString::fromStdString(f.terminal.State().KeyCode), code);
    QCOMPARE(QString::fromStdString(f.memory.WordAt(15)), code);
}

void TestCalculatorKeypad::unknownNameDoesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("display button") << "bZif1";
    QTest::newRow("clock button") << "bTakt";
    QTest::newRow("wrong case") << "bzahl1";
    QTest::newRow("no such digit") << "bZahl10";
    QTest::newRow("empty name") << "";
}

void TestCalculatorKeypad::unknownNameDoesNothing() {
    QFETCH(QString, name);
    Fixture f;
    f.Press("[5]");
    f.view.log.clear();
    QVERIFY(!f.terminal.bTastenClick(name.toStdString()));
    QCOMPARE(f.memory.Words(), KeypadMemory());
    QCOMPARE(f.terminal.State().KeyCode, std::string("1111"));
    QCOMPARE(f.view.log, QStringList());
}

void TestCalculatorKeypad::threeDigitDigitWritesOnlyKeyCell() {
    Fixture f;
    f.Press("4");
    QCOMPARE(f.memory.WordAt(15), std::string("0100"));
    QCOMPARE(f.terminal.State().KeyCode, std::string("0100"));
    QCOMPARE(f.terminal.State().CalcDigits[0][0], std::string());
    QCOMPARE(f.view.log, QStringList());
}

void TestCalculatorKeypad::threeDigitEqualsShowsZero() {
    Fixture f;
    // What a calculator program showed last.
    f.view.digits = {"3", "2", "1", "0", "0"};
    f.view.sign = "-";
    f.Press("1");
    f.Press("+");
    f.Press("2");
    QCOMPARE(f.view.Display(), QString("-00123"));
    f.Press("=");
    QCOMPARE(f.view.Display(), QString("+00000"));
    QCOMPARE(f.Cells(), QStringList({"1100", "0011", "1010", "0110"}));
}

void TestCalculatorKeypad::modeSwitch() {
    Fixture f;
    f.Press("[5]");
    QCOMPARE(f.view.log, QStringList({"five=1", "bTakt=0"}));
    QVERIFY(f.terminal.State().FiveDigitMode);
    f.Press("1");
    f.Press("+");
    f.Press("+/-");
    QCOMPARE(f.terminal.State().OperandIndex, 2);
    f.view.log.clear();
    f.Press("[3]");
    QCOMPARE(f.view.log, QStringList({"five=0", "bTakt=1"}));
    QVERIFY(!f.terminal.State().FiveDigitMode);
    // Three digits change nothing else.
    QCOMPARE(f.terminal.State().OperandIndex, 2);
    QCOMPARE(f.terminal.State().CalcSign[1], '-');
    f.Press("[3]");
    QCOMPARE(f.terminal.State().OperandIndex, 2);
    f.view.log.clear();
    f.Press("[5]");
    QCOMPARE(f.terminal.State().OperandIndex, 1);
    QCOMPARE(f.terminal.State().CalcSign[0], '+');
    QCOMPARE(f.terminal.State().CalcSign[1], '+');
    QCOMPARE(f.terminal.State().CalcDigits[0][0], std::string("0001"));
    // The display is not touched by the switch.
    QCOMPARE(f.view.log, QStringList({"five=1", "bTakt=0"}));
    f.Press("[5]");
    QCOMPARE(f.terminal.State().OperandIndex, 1);
    QCOMPARE(f.terminal.State().CalcDigits[0][0], std::string("0001"));
}

void TestCalculatorKeypad::indexError_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("keyCode");
    QTest::addColumn<int>("operandIndex");
    QTest::addColumn<QStringList>("changedCells");
    QTest::addColumn<QString>("display");
    // changedCells: "address=word" for every cell that differs from the start.
    QTest::newRow("digit, 15 words") << 15 << "3"
                                     << "0011" << 1 << QStringList() << "+00012";
    QTest::newRow("plus, 15 words") << 15 << "+"
                                    << "1010" << 2 << QStringList() << "+00012";
    QTest::newRow("plus, 17 words")
        << 17 << "+"
        << "1010" << 2 << QStringList({"15=1010", "16=0010"}) << "+00012";
    QTest::newRow("plus, 18 words")
        << 18 << "+"
        << "1010" << 2 << QStringList({"15=1010", "16=0010"}) << "+00012";
    QTest::newRow("equals, 16 words") << 16 << "="
                                      << "1100" << 2 << QStringList({"15=1100"}) << "+00012";
    QTest::newRow("clear, 15 words") << 15 << "C"
                                     << "1110" << 1 << QStringList() << "+00012";
    QTest::newRow("plus minus, 15 words") << 15 << "+/-"
                                          << "1101" << 1 << QStringList() << "+00012";
}

void TestCalculatorKeypad::indexError() {
    QFETCH(int, size);
    QFETCH(QString, key);
    QFETCH(QString, keyCode);
    QFETCH(int, operandIndex);
    QFETCH(QStringList, changedCells);
    QFETCH(QString, display);
    // Enter 12 with a full memory, then make the memory short.
    Fixture f;
    f.Press("[5]");
    f.Press("1");
    f.Press("2");
    const auto shortMemory = KeypadMemory(size);
    f.memory.ReplaceAll(shortMemory);
    const auto digitsBefore = f.terminal.State().CalcDigits;
    QVERIFY_THROWS_EXCEPTION(core::MemoryIndexError, f.Press(key));
    QCOMPARE(QString::fromStdString(f.terminal.State().KeyCode), keyCode);
    QCOMPARE(f.terminal.State().OperandIndex, operandIndex);
    QCOMPARE(f.terminal.State().CalcDigits, digitsBefore);
    QStringList changed;
    for (int address = 0; address < size; ++address) {
        if (f.memory.WordAt(address) != shortMemory[static_cast<size_t>(address)]) {
            changed << QString("%1=%2").arg(address).arg(
                QString::fromStdString(f.memory.WordAt(address)));
        }
    }
    QCOMPARE(changed, changedCells);
    QCOMPARE(f.view.Display(), display);
}

void TestCalculatorKeypad::failedOperatorKeysStayWithinRows() {
    Fixture f(15);
    f.Press("[5]");
    for (int i = 0; i < 4; ++i) {
        QVERIFY_THROWS_EXCEPTION(core::MemoryIndexError, f.Press("+"));
    }
    QCOMPARE(f.terminal.State().OperandIndex, 3);
    // With a long enough memory again the keys work on the rows that exist.
    f.memory.ReplaceAll(KeypadMemory());
    f.Press("+/-");
    QCOMPARE(f.view.Display(), QString("+00000"));
    f.Press("5");
    QCOMPARE(f.view.Display(), QString("+00005"));
    f.Press("=");
    QCOMPARE(f.terminal.State().OperandIndex, 1);
}

QTEST_GUILESS_MAIN(TestCalculatorKeypad)
#include "test_calculator_keypad.moc"
