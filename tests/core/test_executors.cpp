#include "core/nibble.h"
#include "processor_harness.h"

#include <QtTest>

using testing_support::Padded;
using testing_support::ProcessorHarness;
using testing_support::Q;

namespace {

constexpr int32_t D = 10;

std::vector<std::string> Std(const QStringList& list) {
    std::vector<std::string> words;
    for (const QString& word : list) {
        words.push_back(word.toStdString());
    }
    return words;
}

// The log entries of ShowAddressBus(bits) at time t.
QStringList AddressBusLog(int t, const QString& bits) {
    const QString stamp = QString("@%1 ").arg(t);
    const QString trunk = bits == "LLLLLLLL" ? "navy" : "red";
    QStringList log{stamp + "LAdr9 " + trunk, stamp + "LAdr10 " + trunk};
    for (int bit = 0; bit < 8; ++bit) {
        const int index = static_cast<int>(bits.size()) - 1 - bit;
        const bool one = index >= 0 && bits[index] == '1';
        log << stamp + QString("LAdr%1 %2").arg(bit).arg(one ? "red" : "navy");
    }
    return log;
}

// The log entries of ShowDataBus(bits, value) at time t.
QStringList DataBusLog(int t, const QString& bits, int value) {
    const QString stamp = QString("@%1 ").arg(t);
    QStringList log;
    for (int bit = 0; bit < 4; ++bit) {
        const bool one = bits[3 - bit] == '1';
        log << stamp + QString("Bus%1 %2").arg(1 << bit).arg(one ? "red" : "black")
            << stamp + QString("rbBusAusg4%1 %2").arg(1 << bit).arg(one ? "on" : "off");
    }
    log << stamp + QString("pAusgabe1 '%1'").arg(value);
    return log;
}

} // namespace

class TestExecutors : public QObject {
    Q_OBJECT
private slots:
    void holdingTimes_data();
    void holdingTimes();
    void readOperandWordStepOrder();
    void aluEdgeCases_data();
    void aluEdgeCases();
    void aluStepOrder();
    void rotations_data();
    void rotations();
    void loadFromMemoryUsesTwoWordAddress();
    void longWordLoadsAndStoresLowBits();
    void storeToMemory();
    void conditionalJumps_data();
    void conditionalJumps();
    void jumpLeavesBusShowingHighWord();
    void addressFromLongWords_data();
    void addressFromLongWords();
    void inputFromBoxes();
    void inputInCalculatorMode();
    void output_data();
    void output();
    void moves_data();
    void moves();
    void memoryErrors_data();
    void memoryErrors();
};

void TestExecutors::holdingTimes_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<int>("held");  // in units of the clock delay
    QTest::addColumn<int>("polls"); // seconds of input polling

    auto words = [&](QStringList head) {
        while (head.size() < 20) {
            head << "0000";
        }
        return head;
    };
    QTest::newRow("HLT") << words({"0000"}) << false << false << false << 0 << 0;
    QTest::newRow("IN A") << words({"0001"}) << false << false << false << 4 << 3;
    QTest::newRow("IN A calculator") << words({"0001"}) << true << false << false << 4 << 0;
    QTest::newRow("OUT A") << words({"0010"}) << false << false << false << 3 << 0;
    QTest::newRow("OUT A calculator") << words({"0010"}) << true << false << false << 3 << 0;
    QTest::newRow("ADD B") << words({"0011"}) << false << false << false << 5 << 0;
    QTest::newRow("SUB B") << words({"0100"}) << false << false << false << 5 << 0;
    QTest::newRow("LD A,n") << words({"0101", "0111"}) << false << false << false << 7 << 0;
    QTest::newRow("LD A,(nn)") << words({"0110", "0011", "0001"}) << false << false << false << 19
                               << 0;
    QTest::newRow("LD (nn),A") << words({"0111", "0011", "0001"}) << false << false << false << 16
                               << 0;
    QTest::newRow("MOV B,A") << words({"1000"}) << false << false << false << 3 << 0;
    QTest::newRow("MOV A,B") << words({"1001"}) << false << false << false << 3 << 0;
    QTest::newRow("JMP nn") << words({"1010", "0100"}) << false << false << false << 12 << 0;
    QTest::newRow("JNZ taken") << words({"1011", "0100"}) << false << false << false << 12 << 0;
    QTest::newRow("JNZ not taken") << words({"1011", "0100"}) << false << true << false << 0 << 0;
    QTest::newRow("JC taken") << words({"1100", "0100"}) << false << false << true << 12 << 0;
    QTest::newRow("JC not taken") << words({"1100", "0100"}) << false << false << false << 0 << 0;
    QTest::newRow("AND B") << words({"1101"}) << false << false << false << 5 << 0;
    QTest::newRow("RRC") << words({"1110"}) << false << false << false << 1 << 0;
    QTest::newRow("RLC") << words({"1111"}) << false << false << false << 1 << 0;
}

void TestExecutors::holdingTimes() {
    QFETCH(QStringList, words);
    QFETCH(bool, calculator);
    QFETCH(bool, zero);
    QFETCH(bool, carry);
    QFETCH(int, held);
    QFETCH(int, polls);
    ProcessorHarness h(Std(words));
    h.state.CalculatorMode = calculator;
    h.state.FlagZ = zero;
    h.state.FlagUe = carry;
    h.state.ClockDelay = D;
    for (int phase = 1; phase <= 5; ++phase) {
        h.processor.MicroStep(D);
    }
    QCOMPARE(h.clock.Now(), uint64_t{11 * D});
    const uint64_t start = h.clock.Now();
    if (polls > 0) {
        // "Enter" half-way through the third poll is noticed when that poll ends.
        h.clock.ScheduleAt(start + D + 1000 * (polls - 1) + 500, [&] { h.control.bEnterClick(); });
    }
    h.processor.MicroStep(D);
    QCOMPARE(h.state.CycleStep, 0);
    QCOMPARE(h.clock.Now() - start, uint64_t(D + held * D + 1000 * polls));
}

void TestExecutors::readOperandWordStepOrder() {
    ProcessorHarness h({"0101", "0110"});
    h.AtOpcode(0, D);
    h.processor.LoadImmediate();
    QStringList expected{"@0 LTakt red", "@0 LTakt.height 2", "@10 LTakt.height 1",
                         "@10 LTakt teal", "@10 lBZ '2'"};
    expected << AddressBusLog(10, "0001") << "@20 LSpCE red" << DataBusLog(30, "0110", 6)
             << AddressBusLog(50, "LLLLLLLL") << "@50 LStRegA red"
             << "@60 LRA1 black"
             << "@60 LRA2 red"
             << "@60 LRA4 red"
             << "@60 LRA8 black"
             << "@60 lRegisterA '6'"
             << "@70 LStRegA maroon"
             << "@70 LSpCE maroon" << DataBusLog(70, "0000", 0);
    QCOMPARE(h.display.log, expected);
    QCOMPARE(h.state.RegA, 6);
    QCOMPARE(h.state.ProgramCounter, 2);
    QCOMPARE(h.memory.Selected(), 1);
}

void TestExecutors::aluEdgeCases_data() {
    QTest::addColumn<QString>("opcode");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("z");
    QTest::addColumn<bool>("ue");
    QTest::addColumn<bool>("v");
    QTest::addColumn<QString>("resultLines");
    QTest::addColumn<QString>("line");
    QTest::newRow("ADD with carry")
        << "0011" << 9 << 9 << false << 2 << false << true << false << "0010"
        << "LStAdd";
    QTest::newRow("ADD sum 16") << "0011" << 8 << 8 << false << 0 << false << true << false
                                << "0000"
                                << "LStAdd";
    QTest::newRow("ADD zero") << "0011" << 0 << 0 << false << 0 << true << false << false << "0000"
                              << "LStAdd";
    QTest::newRow("SUB negative") << "0100" << 3 << 5 << false << 2 << false << false << true
                                  << "0010"
                                  << "LStSub";
    QTest::newRow("SUB negative calculator")
        << "0100" << 3 << 5 << true << 2 << false << true << true << "0010"
        << "LStSub";
    QTest::newRow("SUB equal") << "0100" << 7 << 7 << false << 0 << true << false << false << "0000"
                               << "LStSub";
    QTest::newRow("AND") << "1101" << 12 << 10 << false << 8 << false << false << false << "1000"
                         << "LStSub";
    QTest::newRow("AND calculator")
        << "1101" << 5 << 10 << true << 0 << true << false << false << "0000"
        << "LStSub";
}

void TestExecutors::aluEdgeCases() {
    QFETCH(QString, opcode);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, calculator);
    QFETCH(int, result);
    QFETCH(bool, z);
    QFETCH(bool, ue);
    QFETCH(bool, v);
    QFETCH(QString, resultLines);
    QFETCH(QString, line);
    ProcessorHarness h({opcode.toStdString(), "0000"});
    h.state.RegA = a;
    h.state.RegB = b;
    h.state.CalculatorMode = calculator;
    h.state.FlagUe = !ue; // must be overwritten
    h.RunInstruction(D);
    QCOMPARE(h.state.RegA, result);
    QCOMPARE(h.state.AluResult, result);
    QCOMPARE(h.state.RegB, b);
    QCOMPARE(h.state.FlagZ, z);
    QCOMPARE(h.state.FlagUe, ue);
    QCOMPARE(h.state.FlagV, v);
    QString lines;
    for (int weight : {8, 4, 2, 1}) {
        lines += h.display.Colour(QString("LErg%1").arg(weight)) == "red" ? '1' : '0';
    }
    QCOMPARE(lines, resultLines);
    const QString other = line == "LStAdd" ? "LStSub" : "LStAdd";
    QCOMPARE(h.display.LogOf(line), QStringList({line + " red", line + " maroon"}));
    QCOMPARE(h.display.LogOf(other), QStringList());
    QCOMPARE(h.display.Text("lRegisterA"), QString::number(result));
}

void TestExecutors::aluStepOrder() {
    ProcessorHarness h({"0011"});
    h.AtOpcode(0, D);
    h.state.RegA = 9;
    h.state.RegB = 9;
    h.processor.ExecuteAlu(core::AluOperation::Add);
    QStringList log = h.display.log.filter(QRegularExpression("LSt|LErg|lRegisterA"));
    QCOMPARE(log, QStringList({"@10 LStAdd red", "@30 LStAdd maroon", "@30 LErgZero black",
                               "@30 LErgUe red", "@30 LErgVZ black", "@30 LErg1 black",
                               "@30 LErg2 red", "@30 LErg4 black", "@30 LErg8 black",
                               "@30 LStRegA red", "@50 lRegisterA '2'", "@50 LStRegA maroon"}));
}

void TestExecutors::rotations_data() {
    QTest::addColumn<QString>("opcode");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("carry");
    QTest::newRow("RRC 1") << "1110" << 1 << 8 << true;
    QTest::newRow("RRC 6") << "1110" << 6 << 3 << false;
    QTest::newRow("RLC 8") << "1111" << 8 << 1 << true;
    QTest::newRow("RLC 6") << "1111" << 6 << 12 << false;
    QTest::newRow("RRC of 20 uses its low four bits") << "1110" << 20 << 2 << false;
    QTest::newRow("RLC of 25 uses its low four bits") << "1111" << 25 << 3 << true;
}

void TestExecutors::rotations() {
    QFETCH(QString, opcode);
    QFETCH(int, a);
    QFETCH(int, result);
    QFETCH(bool, carry);
    ProcessorHarness h({opcode.toStdString()});
    h.state.RegA = a;
    h.state.FlagZ = true;
    h.state.FlagV = true;
    h.state.FlagUe = !carry;
    h.RunInstruction(D);
    QCOMPARE(h.state.RegA, result);
    QCOMPARE(h.state.FlagUe, carry);
    QVERIFY(h.state.FlagZ); // the rotations touch only the carry
    QVERIFY(h.state.FlagV);
    QCOMPARE(h.display.Colour("LErgZero"), "red");
    QCOMPARE(h.display.Colour("LErgUe"), carry ? "red" : "black");
    QCOMPARE(h.display.Text("lRegisterA"), QString::number(result));
    QCOMPARE(h.display.LogOf("LTakt red").size(), 6); // no pulse of its own
}

void TestExecutors::loadFromMemoryUsesTwoWordAddress() {
    std::vector<std::string> words = Padded({"0110", "0011", "0001", "0101"}, 20);
    words[19] = "1010";
    ProcessorHarness h(words);
    h.RunInstruction(D);
    QCOMPARE(h.state.RegA, 10);
    QCOMPARE(h.state.ProgramCounter, 3);
    QCOMPARE(h.state.SavedProgramCounter, 3);
    QCOMPARE(h.memory.Selected(), 3);
    QCOMPARE(h.display.Text("lBZ"), "3");
    QCOMPARE(h.display.LogOf("lBZ"),
             QStringList({"lBZ '1'", "lBZ '2'", "lBZ '3'", "lBZ '19'", "lBZ '3'"}));
    QCOMPARE(h.display.Colour("LSpCE"), "maroon");
    QCOMPARE(h.display.Text("pAusgabe1"), "0");
    // The address bus showed 19 while the word was read.
    QVERIFY(h.display.BareLog().contains("LAdr4 red"));
}

void TestExecutors::longWordLoadsAndStoresLowBits() {
    ProcessorHarness h(Padded({"0101", "10100", "0111", "1000", "0000"}, 10));
    h.RunInstruction(D);
    QCOMPARE(h.state.RegA, 20);
    QCOMPARE(h.display.LogOf("pAusgabe1").at(2), "pAusgabe1 '20'");
    h.RunInstruction(D);
    QCOMPARE(h.memory.WordAt(8), std::string("0100"));
    QCOMPARE(h.memory.Size(), 10);
}

void TestExecutors::storeToMemory() {
    ProcessorHarness h(Padded({"0111", "0011", "0001"}, 20));
    h.state.RegA = 2;
    h.RunInstruction(D);
    QCOMPARE(h.memory.WordAt(19), std::string("0010"));
    QCOMPARE(h.memory.Size(), 20);
    QCOMPARE(h.state.ProgramCounter, 3);
    QCOMPARE(h.memory.Selected(), 3);
    QCOMPARE(h.display.Colour("LSpCE"), "black");
    QCOMPARE(h.display.Colour("LSpRW"), "black");
    QCOMPARE(h.display.Colour("Bus2"), "red"); // the data bus keeps the stored bits
    QCOMPARE(h.display.Text("pAusgabe1"), "2");
    QCOMPARE(h.display.LogOf("LStRegA1"), QStringList({"LStRegA1 red", "LStRegA1 maroon"}));
    QCOMPARE(h.display.LogOf("LSpRW"), QStringList({"LSpRW red", "LSpRW black"}));
}

void TestExecutors::conditionalJumps_data() {
    QTest::addColumn<QString>("opcode");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<bool>("taken");
    QTest::newRow("JNZ zero clear") << "1011" << false << true << true;
    QTest::newRow("JNZ zero set") << "1011" << true << false << false;
    QTest::newRow("JC carry set") << "1100" << true << true << true;
    QTest::newRow("JC carry clear") << "1100" << false << false << false;
    QTest::newRow("JMP") << "1010" << true << false << true;
}

void TestExecutors::conditionalJumps() {
    QFETCH(QString, opcode);
    QFETCH(bool, zero);
    QFETCH(bool, carry);
    QFETCH(bool, taken);
    ProcessorHarness h(Padded({"0000", "0000", opcode.toStdString(), "1101", "0000"}, 16));
    h.AtOpcode(2, D);
    h.state.FlagZ = zero;
    h.state.FlagUe = carry;
    h.processor.Execute(core::DecodeOpcode(opcode.toStdString()));
    if (taken) {
        QCOMPARE(h.state.ProgramCounter, 13);
        QCOMPARE(h.memory.Selected(), 13);
        QCOMPARE(h.display.Text("lBZ"), "13");
        QCOMPARE(h.clock.Now(), uint64_t{12 * D});
    } else {
        QCOMPARE(h.state.ProgramCounter, 5);
        QCOMPARE(h.memory.Selected(), 2);
        QCOMPARE(h.display.log, QStringList()); // skipped without any animation
        QCOMPARE(h.clock.Now(), uint64_t{0});
    }
}

void TestExecutors::jumpLeavesBusShowingHighWord() {
    ProcessorHarness h(Padded({"1010", "0000", "0001"}, 17));
    h.RunInstruction(D);
    QCOMPARE(h.state.ProgramCounter, 16);
    QCOMPARE(h.display.Colour("LSpCE"), "red");
    QCOMPARE(h.display.Text("pAusgabe1"), "1");
    QCOMPARE(h.display.Colour("Bus1"), "red");
    QCOMPARE(h.display.Text("lBefDek"), QString());
    QCOMPARE(h.display.Text("lBefReg"), "    ");
}

void TestExecutors::addressFromLongWords_data() {
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<int>("address");
    QTest::newRow("five-bit low word") << "00001"
                                       << "1" << 33;
    QTest::newRow("short words") << "1"
                                 << "1" << 3;
    QTest::newRow("empty words") << ""
                                 << "" << 0;
    QTest::newRow("blank in low word") << "1 11"
                                       << "0001" << 27;
    // 32 characters in the low word leave no weight for the high word.
    QTest::newRow("low word fills 32 places") << QString(31, '0') + "1"
                                              << "1111" << 1;
    QTest::newRow("high word partly past 32 places") << QString(28, '0') + "10"
                                                     << "0111" << -1073741822;
}

void TestExecutors::addressFromLongWords() {
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(int, address);
    QCOMPARE(core::BinToInt((high + low).toStdString()), address); // the rule itself
    ProcessorHarness h(Padded({"1010", low.toStdString(), high.toStdString()}, 40));
    h.AtOpcode(0, 1);
    if (address < 0 || address >= 40) {
        QVERIFY_THROWS_EXCEPTION(core::MemoryIndexError, h.processor.Jump());
    } else {
        h.processor.Jump();
    }
    QCOMPARE(h.state.ProgramCounter, address);
}

void TestExecutors::inputFromBoxes() {
    ProcessorHarness h({"0001"});
    h.AtOpcode(0, D);
    h.state.EnterFlag = true; // an old "Enter" does not count
    h.display.TickInput(8);
    bool shownWhileWaiting = false;
    h.clock.ScheduleAt(1500, [&] {
        shownWhileWaiting = h.display.On("gbZahlE.visible");
        h.display.TickInput(5);
    });
    h.clock.ScheduleAt(2200, [&] { h.control.bEnterClick(); });
    h.processor.InputA();
    QVERIFY(shownWhileWaiting);
    QVERIFY(!h.display.On("gbZahlE.visible"));
    QCOMPARE(h.state.RegA, 5);
    QCOMPARE(h.state.AluResult, 5);
    QCOMPARE(h.state.DataBus, 5);
    QCOMPARE(h.clock.Now(), uint64_t{3000 + 4 * D});
    QCOMPARE(h.display.LogOf("pAusgabe1"), QStringList({"pAusgabe1 '5'", "pAusgabe1 '0'"}));
    QCOMPARE(h.display.LogOf("LRA"),
             QStringList({"LRA1 red", "LRA2 black", "LRA4 red", "LRA8 black"}));
    QCOMPARE(h.display.Text("lRegisterA"), "5");
    QVERIFY(h.display.InputBoxTicked(0)); // the boxes keep their ticks
    QVERIFY(h.display.InputBoxTicked(2));
    QCOMPARE(h.display.LogOf("LTakt"), QStringList()); // no clock pulse
}

void TestExecutors::inputInCalculatorMode() {
    std::vector<std::string> words = Padded({"0001"}, 16);
    words[15] = "1111";
    ProcessorHarness h(words);
    h.state.CalculatorMode = true;
    h.AtOpcode(0, D);
    h.processor.InputA();
    QCOMPARE(h.state.RegA, 15);
    QCOMPARE(h.state.AluResult, 15);
    QCOMPARE(h.state.DataBus, 15);
    QCOMPARE(h.memory.Selected(), 0); // read without selecting
    QCOMPARE(h.display.LogOf("gbZahlE"), QStringList());
    QCOMPARE(h.clock.Now(), uint64_t{4 * D});
    QCOMPARE(h.display.LogOf("pAusgabe1"), QStringList({"pAusgabe1 '15'", "pAusgabe1 '0'"}));
}

void TestExecutors::output_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("carryText");
    QTest::newRow("without carry") << 9 << false << false << QStringList{"9"} << "";
    QTest::newRow("with carry") << 9 << true << false << QStringList{"9 + 16"} << "16";
    QTest::newRow("calculator") << 9 << true << true << QStringList() << "never";
}

void TestExecutors::output() {
    QFETCH(int, a);
    QFETCH(bool, carry);
    QFETCH(bool, calculator);
    QFETCH(QStringList, lines);
    QFETCH(QString, carryText);
    ProcessorHarness h({"0010"});
    h.state.RegA = a;
    h.state.FlagUe = carry;
    h.state.CalculatorMode = calculator;
    h.AtOpcode(0, D);
    h.processor.OutputA();
    QCOMPARE(h.display.output, lines);
    QCOMPARE(h.calculator.calls, calculator ? 1 : 0);
    QCOMPARE(h.display.Text("pAusgUeber"), carryText == "never" ? QString() : carryText);
    QCOMPARE(h.display.LogOf("rbFlag").isEmpty(), calculator);
    QCOMPARE(h.display.LogOf("rbBusAusgFF"), QStringList({"rbBusAusgFF1 on", "rbBusAusgFF2 off",
                                                          "rbBusAusgFF4 off", "rbBusAusgFF8 on"}));
    QCOMPARE(h.display.Text("pAusgabe1"), "9"); // the bus keeps showing A
    QCOMPARE(h.display.LogOf("LStRegA1"), QStringList({"LStRegA1 red", "LStRegA1 maroon"}));
    QCOMPARE(h.clock.Now(), uint64_t{3 * D});
    if (calculator) {
        QCOMPARE(h.display.BareLog().last(), "CalculatorOutput");
    }
}

void TestExecutors::moves_data() {
    QTest::addColumn<QString>("opcode");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("label");
    QTest::newRow("MOV B,A") << "1000" << 6 << 6 << "LStRegB"
                             << "lRegisterB";
    QTest::newRow("MOV A,B") << "1001" << 3 << 3 << "LStRegA"
                             << "lRegisterA";
}

void TestExecutors::moves() {
    QFETCH(QString, opcode);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, line);
    QFETCH(QString, label);
    ProcessorHarness h({opcode.toStdString()});
    h.state.RegA = 6;
    h.state.RegB = 3;
    h.state.FlagZ = true;
    h.RunInstruction(D);
    QCOMPARE(h.state.RegA, a);
    QCOMPARE(h.state.RegB, b);
    QVERIFY(h.state.FlagZ);
    QCOMPARE(h.display.LogOf(line), QStringList({line + " red", line + " maroon"}));
    QCOMPARE(h.display.Text(label), QString::number(a));
}

void TestExecutors::memoryErrors_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<int>("badIndex");
    QTest::addColumn<int>("pc");
    QTest::addColumn<int>("savedPc");
    QTest::addColumn<int>("a");
    const QStringList loadZero{"0110", "0000", "0000"};
    QTest::newRow("operand beyond end") << QStringList{"0101"} << false << 1 << 2 << 0 << 7;
    QTest::newRow("second address word beyond end")
        << QStringList{"1010", "0001"} << false << 2 << 3 << 0 << 7;
    QTest::newRow("LD A,(nn) beyond end")
        << QStringList{"0110", "1111", "1111"} << false << 255 << 255 << 3 << 7;
    QTest::newRow("LD (nn),A beyond end")
        << QStringList{"0111", "0000", "0001"} << false << 16 << 16 << 3 << 7;
    QTest::newRow("JMP beyond end")
        << QStringList{"1010", "0100", "0000"} << false << 4 << 4 << 0 << 7;
    QTest::newRow("IN A calculator short memory")
        << QStringList{"0001"} << true << 15 << 1 << 0 << 7;
    // The load itself succeeds (word 0 is "0110"); only the return to word 3 fails.
    QTest::newRow("LD A,(nn) return beyond end") << loadZero << false << 3 << 3 << 3 << 6;
}

void TestExecutors::memoryErrors() {
    QFETCH(QStringList, words);
    QFETCH(bool, calculator);
    QFETCH(int, badIndex);
    QFETCH(int, pc);
    QFETCH(int, savedPc);
    QFETCH(int, a);
    ProcessorHarness h(Std(words));
    h.state.CalculatorMode = calculator;
    h.state.RegA = 7;
    h.state.ClockDelay = D;
    int index = -1;
    try {
        h.RunInstruction(D);
    } catch (const core::MemoryIndexError& error) {
        index = error.index();
    }
    QCOMPARE(index, badIndex);
    QCOMPARE(h.state.ProgramCounter, pc);
    QCOMPARE(h.state.SavedProgramCounter, savedPc);
    QCOMPARE(h.state.RegA, a);
    QCOMPARE(h.Words(), words);
    // The failed instruction is over: the next clock starts a new fetch.
    QCOMPARE(h.state.CycleStep, 0);
    QCOMPARE(h.display.Text("lBefDek"), QString());
    QCOMPARE(h.state.CurrentInstruction, words.first().toStdString());
}

QTEST_GUILESS_MAIN(TestExecutors)
#include "test_executors.moc"
