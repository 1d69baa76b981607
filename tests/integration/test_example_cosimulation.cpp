// Every example program, loaded from its .MPR file, runs instruction by instruction
// through the real instruction cycle and executors (with the recording display, holds of
// generator II on the virtual clock) and through a reference model written from the
// instruction table. After every instruction both must agree on registers, flags,
// program counter, memory, the holding time and what reached the user; the echo program
// gets typed inputs and the calculator program keypad clicks.
#include "calculator/calculator_terminal.h"
#include "calculator/load_program.h"
#include "calculator/terminal_view.h"
#include "processor_harness.h"
#include "support/reference_machine.h"

#include <QDir>
#include <QtTest>

#include <array>
#include <deque>
#include <memory>

using testing_support::ProcessorHarness;
using testing_support::ReferenceMachine;

namespace {

/// Instructions the calculator program may run on after its last key was taken.
constexpr int kRunOnAfterLastKey = 200;

std::string ExamplePath(const QString& name) {
    return std::string(MRT_EXAMPLES_DIR) + "/" + name.toStdString();
}

/// The three right-hand digits of the calculator display.
class DigitsView final : public calculator::TerminalView {
public:
    std::array<QString, 3> digits{"0", "0", "0"}; ///< bZif3, bZif2, bZif1

    void SetDigitCaption(int position, const std::string& caption) override {
        if (position >= 1 && position <= 3) {
            digits[static_cast<size_t>(3 - position)] = QString::fromStdString(caption);
        }
    }
    void SetSignCaption(char) override {}
    void SetFiveDigitControlsEnabled(bool) override {}
    void SetClockEnabled(bool) override {}
};

/// The first difference between the processor and the reference, empty when none.
QString Difference(const core::MachineState& s, const core::Memory& memory,
                   const ReferenceMachine& r) {
    const auto field = [](const char* name, int real, int expected) {
        return real == expected
                   ? QString()
                   : QString("%1 is %2, reference %3").arg(name).arg(real).arg(expected);
    };
    for (const QString& difference :
         {field("RegA", s.RegA, r.a), field("RegB", s.RegB, r.b),
          field("AluResult", s.AluResult, r.alu), field("DataBus", s.DataBus, r.bus),
          field("FlagZ", s.FlagZ, r.z), field("FlagUe", s.FlagUe, r.ue),
          field("FlagV", s.FlagV, r.v), field("ProgramCounter", s.ProgramCounter, r.pc),
          field("CycleStep", s.CycleStep, 0),
          field("memory size", memory.Size(), static_cast<int>(r.memory.size()))}) {
        if (!difference.isEmpty()) {
            return difference;
        }
    }
    for (int address = 0; address < memory.Size(); ++address) {
        const std::string& real = memory.Words()[static_cast<size_t>(address)];
        const std::string& expected = r.memory[static_cast<size_t>(address)];
        if (real != expected) {
            return QString("word %1 is \"%2\", reference \"%3\"")
                .arg(address)
                .arg(QString::fromStdString(real), QString::fromStdString(expected));
        }
    }
    return QString();
}

/// The value on the output flip-flops as the display shows it, −1 before any output.
int FlipFlops(const testing_support::RecordingDisplay& display) {
    if (display.switches.count("rbBusAusgFF1") == 0) {
        return -1;
    }
    int value = 0;
    for (int bit = 0; bit < 4; ++bit) {
        value |= display.On(QString("rbBusAusgFF%1").arg(1 << bit)) ? 1 << bit : 0;
    }
    return value;
}

} // namespace

class TestExampleCosimulation : public QObject {
    Q_OBJECT

private slots:
    void everyExampleIsCovered();
    void sameStateAfterEveryInstruction_data();
    void sameStateAfterEveryInstruction();
};

void TestExampleCosimulation::sameStateAfterEveryInstruction_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("inputs"); // typed at each IN A, "Enter" at the first poll
    QTest::addColumn<QString>("keys");      // clicked whenever the key cell is free again
    QTest::addColumn<int>("bound");         // instructions at most
    QTest::addColumn<bool>("halts");
    QTest::newRow("Zaehlschleife") << "Zaehlschleife.MPR" << QList<int>{} << "" << 2000 << true;
    QTest::newRow("Eingabe-Echo") << "Eingabe-Echo.MPR" << QList<int>{5, 12, 7, 1, 8, 0} << ""
                                  << 2000 << true;
    QTest::newRow("Eingabe-Echo, every value")
        << "Eingabe-Echo.MPR" << QList<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}
        << "" << 2000 << true;
    QTest::newRow("Lauflicht") << "Lauflicht.MPR" << QList<int>{} << "" << 300 << false;
    QTest::newRow("Beispiel2-Zaehlen")
        << "Beispiel2-Zaehlen.MPR" << QList<int>{} << "" << 2000 << true;
    QTest::newRow("Beispiel3-Summe") << "Beispiel3-Summe.MPR" << QList<int>{} << "" << 2000 << true;
    QTest::newRow("TR-Rechner, sums and clear")
        << "TR-Rechner.MPR" << QList<int>{} << "123+456=C99+1=+5=2+3==" << 20000 << false;
    QTest::newRow("TR-Rechner, carries and overflow")
        << "TR-Rechner.MPR" << QList<int>{} << "98C765+1=999+999=500+500=+1=" << 20000 << false;
}

void TestExampleCosimulation::sameStateAfterEveryInstruction() {
    QFETCH(QString, file);
    QFETCH(QList<int>, inputs);
    QFETCH(QString, keys);
    QFETCH(int, bound);
    QFETCH(bool, halts);

    ProcessorHarness h(std::vector<std::string>{});
    calculator::FinishLoadProgram(ExamplePath(file), h.memory, h.state,
                                  [&](bool on) { h.state.CalculatorMode = on; });
    QCOMPARE(h.state.CalculatorMode, file.contains("TR"));
    QVERIFY(h.memory.Size() > 0);

    DigitsView view;
    calculator::CalculatorTerminal terminal(h.memory, view);
    terminal.rbTR5Change(false); // "3 St."
    core::CalculatorPort& port =
        h.state.CalculatorMode ? static_cast<core::CalculatorPort&>(terminal) : h.calculator;
    core::Processor processor(h.state, h.memory, h.display, h.clock, port);
    h.state.ClockDelay = core::RunControl::FullSpeedDelay;

    ReferenceMachine reference(h.memory.Words(), h.state.CalculatorMode);
    reference.inputs.assign(inputs.begin(), inputs.end());

    // The user at the input device: ticks the next value and clicks "Enter" as soon as the
    // input group is shown; with nothing left to type the wait is abandoned (and fails).
    std::deque<int> typed(inputs.begin(), inputs.end());
    bool ranOutOfInput = false;
    h.clock.SetPump([&] {
        if (!h.display.On("gbZahlE.visible") || h.state.EnterFlag) {
            return;
        }
        if (typed.empty()) {
            ranOutOfInput = true;
            processor.SetInputWaitAbandoned(true);
            return;
        }
        h.display.TickInput(typed.front());
        typed.pop_front();
        h.state.EnterFlag = true;
    });

    qsizetype keysClicked = 0;
    int runOn = kRunOnAfterLastKey;
    int executed = 0;
    while (executed < bound && !reference.halted) {
        if (keysClicked < keys.size() && reference.memory[calculator::kKeyCell] == "1111") {
            QVERIFY(terminal.bTastenClick(
                calculator::KeyObjectName(keys[keysClicked].toLatin1()).value()));
            reference.PressKey(keys[keysClicked].toLatin1());
            ++keysClicked;
            QCOMPARE(Difference(h.state, h.memory, reference), QString());
        }
        if (!keys.isEmpty() && keysClicked == keys.size() &&
            reference.memory[calculator::kKeyCell] == "1111" && --runOn < 0) {
            break;
        }
        const int pc = reference.pc;
        const QString code = QString::fromStdString(h.memory.WordAt(pc));
        const int expectedHold = reference.HoldOfNext();
        const uint64_t before = h.clock.Now();
        reference.Step();
        h.display.log.clear();
        do {
            processor.MicroStep(h.state.ClockDelay);
        } while (h.state.CycleStep != 0);
        ++executed;

        const QString where =
            QString(" (instruction %1, \"%2\" at %3)").arg(executed).arg(code).arg(pc);
        QCOMPARE(Difference(h.state, h.memory, reference) + where, where);
        QCOMPARE(QString::number(h.clock.Now() - before) + where,
                 QString::number(expectedHold) + where);
        QCOMPARE(h.display.output, reference.output);
        QCOMPARE(FlipFlops(h.display), reference.flipFlops);
        QCOMPARE(h.display.switches.count("bTakt.enabled") != 0, reference.halted);
        if (h.state.CalculatorMode && code == "0010") {
            QCOMPARE(QStringList(view.digits.begin(), view.digits.end()) + QStringList{where},
                     (QStringList{QString::number(reference.digits[0]),
                                  QString::number(reference.digits[1]),
                                  QString::number(reference.digits[2]), where}));
        }
    }
    QVERIFY(!ranOutOfInput);
    QCOMPARE(reference.halted, halts);
    QCOMPARE(reference.inputsTaken, int(inputs.size()));
    QCOMPARE(int(keysClicked), int(keys.size()));
    if (!keys.isEmpty()) {
        // The last key was taken, and the program kept running its input loop.
        QCOMPARE(QString::fromStdString(h.memory.WordAt(calculator::kKeyCell)), QString("1111"));
        QVERIFY(runOn < 0);
    }
    if (!halts) {
        QVERIFY(executed >= (keys.isEmpty() ? bound : kRunOnAfterLastKey));
    }
}

void TestExampleCosimulation::everyExampleIsCovered() {
    // A machine program added to examples/ must get its row above.
    const QStringList files =
        QDir(QStringLiteral(MRT_EXAMPLES_DIR)).entryList({"*.MPR"}, QDir::Files, QDir::Name);
    QStringList covered{"Beispiel2-Zaehlen.MPR", "Beispiel3-Summe.MPR", "Eingabe-Echo.MPR",
                        "Lauflicht.MPR",         "TR-Rechner.MPR",      "Zaehlschleife.MPR"};
    QCOMPARE(files, covered);
}

QTEST_GUILESS_MAIN(TestExampleCosimulation)
#include "test_example_cosimulation.moc"
