#include "calculator/calculator_terminal.h"
#include "recording_view.h"

#include <QtTest>

namespace {

// Cells 3..11 hold the three groups 1 2 3 (first number), 4 5 6 (second number) and
// 7 8 9 (result), units at the lowest address; cells 15..17 as given.
std::vector<std::string> OutputMemory(const QString& cell16, const QString& cell17) {
    std::vector<std::string> words(19, "0000");
    const char* groups[9] = {"0011", "0010", "0001", "0110", "0101",
                             "0100", "1001", "1000", "0111"};
    for (int i = 0; i < 9; ++i) {
        words[static_cast<size_t>(3 + i)] = groups[i];
    }
    words[15] = "0101";
    words[16] = cell16.toStdString();
    words[17] = cell17.toStdString();
    words[18] = "1010";
    return words;
}

struct Fixture {
    explicit Fixture(std::vector<std::string> words)
        : memory(std::move(words)), terminal(memory, view) {
        // What the display showed before the output instruction.
        view.digits = {"8", "8", "8", "8", "8"};
        view.sign = "-";
    }
    core::Memory memory;
    RecordingView view;
    calculator::CalculatorTerminal terminal;
};

} // namespace

class TestCalculatorDisplay : public QObject {
    Q_OBJECT
private slots:
    void output_data();
    void output();
    void clearRequest_data();
    void clearRequest();
    void wordValuesShown_data();
    void wordValuesShown();
    void shortMemory_data();
    void shortMemory();
    void trAusgabeShowsOperandSign();
    void clearShowsZero_data();
    void clearShowsZero();
};

void TestCalculatorDisplay::output_data() {
    QTest::addColumn<QString>("cell16");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first number") << "0001"
                                  << "-88123";
    QTest::newRow("second number") << "0010"
                                   << "-88456";
    QTest::newRow("result") << "0011"
                            << "-88789";
    QTest::newRow("no group") << "0000"
                              << "-88888";
    QTest::newRow("code above three") << "0100"
                                      << "-88888";
    QTest::newRow("longer word") << "00001"
                                 << "-88888";
    QTest::newRow("empty word") << ""
                                << "-88888";
}

void TestCalculatorDisplay::output() {
    QFETCH(QString, cell16);
    QFETCH(QString, shown);
    const auto words = OutputMemory(cell16, "0000");
    Fixture f(words);
    core::CalculatorPort& port = f.terminal;
    port.CalculatorOutput();
    QCOMPARE(f.view.Display(), shown);
    QCOMPARE(f.memory.Words(), words);
}

void TestCalculatorDisplay::clearRequest_data() {
    QTest::addColumn<QString>("cell16");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("after the result")
        << "0011"
        << QStringList({"bZif3=7", "bZif2=8", "bZif1=9", "bZif3=0", "bZif2=0", "bZif1=0"});
    QTest::newRow("without a group") << "0000" << QStringList({"bZif3=0", "bZif2=0", "bZif1=0"});
}

void TestCalculatorDisplay::clearRequest() {
    QFETCH(QString, cell16);
    QFETCH(QStringList, log);
    Fixture f(OutputMemory(cell16, "1110"));
    f.terminal.CalculatorOutput();
    QCOMPARE(f.view.log, log);
    QCOMPARE(f.view.Display(), QString("-88000"));
    std::vector<std::string> cleared(19, "0000");
    cleared[15] = "1111";
    cleared[16] = "0001";
    cleared[17] = "0000";
    cleared[18] = "1010";
    QCOMPARE(f.memory.Words(), cleared);
}

void TestCalculatorDisplay::wordValuesShown_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("caption");
    QTest::newRow("BCD digit") << "0111"
                               << "7";
    QTest::newRow("ten") << "1010"
                         << "10";
    QTest::newRow("fifteen") << "1111"
                             << "15";
    QTest::newRow("five bits") << "10100"
                               << "20";
    QTest::newRow("empty word") << ""
                                << "0";
    QTest::newRow("not a bit string") << "1a01"
                                      << "9";
}

void TestCalculatorDisplay::wordValuesShown() {
    QFETCH(QString, word);
    QFETCH(QString, caption);
    auto words = OutputMemory("0010", "0000");
    words[7] = word.toStdString();
    Fixture f(words);
    f.terminal.CalculatorOutput();
    QCOMPARE(f.view.digits[1], caption);
    QCOMPARE(f.view.digits[0], QString("6"));
    QCOMPARE(f.view.digits[2], QString("4"));
}

void TestCalculatorDisplay::shortMemory_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shown");
    QTest::newRow("16 words") << 16 << "-88888";
    QTest::newRow("17 words: group shown, clear test fails") << 17 << "-88789";
}

void TestCalculatorDisplay::shortMemory() {
    QFETCH(int, size);
    QFETCH(QString, shown);
    auto words = OutputMemory("0011", "1110");
    words.resize(static_cast<size_t>(size));
    Fixture f(words);
    QVERIFY_THROWS_EXCEPTION(core::MemoryIndexError, f.terminal.CalculatorOutput());
    QCOMPARE(f.view.Display(), shown);
    QCOMPARE(f.memory.Words(), words);
}

void TestCalculatorDisplay::trAusgabeShowsOperandSign() {
    // Digits 1 and 2 entered, three digits never set, second operand made negative.
    Fixture f(OutputMemory("0000", "0000"));
    f.terminal.rbTR5Change(true);
    f.terminal.bTastenClick("bZahl2");
    f.terminal.bTastenClick("bZahl1");
    f.terminal.bTastenClick("bOpAdd");
    f.terminal.bTastenClick("bPlusMinus");
    const auto& state = f.terminal.State();
    QCOMPARE(state.DisplayDigits[0], std::string("0001"));
    QCOMPARE(state.DisplayDigits[1], std::string("0010"));
    QCOMPARE(state.DisplayDigits[2], std::string());
    QCOMPARE(state.OperandIndex, 2);
    f.view.log.clear();
    f.terminal.TRAusgabe();
    QCOMPARE(f.view.log,
             QStringList({"bZif1=1", "bZif2=2", "bZif3=0", "bZif4=0", "bZif5=0", "bVZ=-"}));
    QCOMPARE(f.view.Display(), QString("-00021"));
}

void TestCalculatorDisplay::clearShowsZero_data() {
    QTest::addColumn<bool>("fiveDigits");
    QTest::newRow("3 St.") << false;
    QTest::newRow("5 St.") << true;
}

void TestCalculatorDisplay::clearShowsZero() {
    QFETCH(bool, fiveDigits);
    Fixture f(OutputMemory("0000", "0000"));
    f.terminal.rbTR5Change(fiveDigits);
    f.terminal.bTastenClick("bZahl4");
    f.terminal.bTastenClick("bOpAdd");
    f.terminal.bTastenClick("bPlusMinus");
    f.terminal.bTastenClick("bOpClr");
    QCOMPARE(f.view.Display(), QString("+00000"));
    QCOMPARE(f.terminal.State().OperandIndex, 1);
}

QTEST_GUILESS_MAIN(TestCalculatorDisplay)
#include "test_calculator_display.moc"
