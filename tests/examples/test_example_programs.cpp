// The example programs run to their expected output on the model processor.
#include "example_files.h"

#include "calculator/load_program.h"
#include "core/calculator_port.h"
#include "core/headless.h"
#include "core/machine_state.h"
#include "core/memory.h"
#include "core/nibble.h"
#include "core/processor.h"
#include "core/processor_display.h"
#include "support/virtual_clock.h"

#include <QtTest>

#include <deque>

namespace {

/// A display that keeps what the output device shows and types the queued inputs into
/// the input boxes, pressing "Enter", whenever the input instruction waits.
class DeviceDisplay final : public core::NullProcessorDisplay {
public:
    QStringList lines;          ///< lines of the output memo
    std::vector<int> flipFlops; ///< the flip-flops' value after every output
    std::deque<int> inputs;     ///< values still to type
    bool inputShown = false;

    void AppendOutputLine(std::string_view line) override {
        lines << QString::fromUtf8(line.data(), static_cast<int>(line.size()));
    }
    void SetOutputFlipFlop(int bit, bool on) override {
        if (bit == 0) {
            flipFlops.push_back(0);
        }
        if (on) {
            flipFlops.back() |= 1 << bit;
        }
    }
    void ShowInputDevice() override { inputShown = true; }
    void HideInputDevice() override { inputShown = false; }
    bool InputBoxTicked(int bit) const override { return (m_boxes >> bit & 1) != 0; }
    void SetBoxes(int value) { m_boxes = value; }

private:
    int m_boxes = 0;
};

/// An example program loaded from its .MPR file, run on a virtual clock with the
/// holds of generator II.
struct ExampleRun {
    explicit ExampleRun(const std::string& mprName) {
        calculator::FinishLoadProgram(examples_support::ExamplePath(mprName), memory, state,
                                      [this](bool on) { state.CalculatorMode = on; });
        state.ClockDelay = 1;
        clock.SetPump([this] {
            if (display.inputShown && !state.EnterFlag && !display.inputs.empty()) {
                display.SetBoxes(display.inputs.front());
                display.inputs.pop_front();
                state.EnterFlag = true;
            }
            if (clock.Now() >= abandonInputAt) {
                processor.SetInputWaitAbandoned(true);
            }
        });
    }
    core::HeadlessRunResult Run(uint64_t maxInstructions) {
        return core::RunUntilHalt(processor, maxInstructions);
    }

    uint64_t abandonInputAt = UINT64_MAX; ///< virtual ms at which IN A stops waiting
    core::MachineState state;
    core::Memory memory;
    testing_support::VirtualClock clock;
    DeviceDisplay display;
    core::NullCalculatorPort port;
    core::Processor processor{state, memory, display, clock, port};
};

QStringList Numbers(std::initializer_list<int> values) {
    QStringList result;
    for (int value : values) {
        result << QString::number(value);
    }
    return result;
}

} // namespace

class TestExamplePrograms : public QObject {
    Q_OBJECT

private slots:
    void countingLoopOutputsZeroToNine() {
        ExampleRun run("Zaehlschleife.MPR");
        QVERIFY(!run.state.CalculatorMode);
        const core::HeadlessRunResult result = run.Run(1000);
        QVERIFY(result.halted);
        QCOMPARE(run.display.lines, Numbers({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(QString::fromStdString(run.memory.WordAt(26)), QString("1001"));
        QVERIFY(run.clock.Now() > 0);
    }

    void echoRepeatsEveryInput_data() {
        QTest::addColumn<QList<int>>("inputs");
        QTest::newRow("only the end") << QList<int>{0};
        QTest::newRow("one value") << QList<int>{9, 0};
        QTest::newRow("all boxes") << QList<int>{15, 0};
        QTest::newRow("several") << QList<int>{5, 12, 7, 1, 8, 0};
    }
    void echoRepeatsEveryInput() {
        QFETCH(QList<int>, inputs);
        ExampleRun run("Eingabe-Echo.MPR");
        run.display.inputs.assign(inputs.begin(), inputs.end());
        const core::HeadlessRunResult result = run.Run(1000);
        QVERIFY(result.halted);
        QStringList expected;
        for (int value : inputs) {
            expected << QString::number(value);
        }
        QCOMPARE(run.display.lines, expected);
        QVERIFY(run.display.inputs.empty());
    }

    void echoWaitsForEnter() {
        ExampleRun run("Eingabe-Echo.MPR");
        run.abandonInputAt = 5000;
        const core::HeadlessRunResult result = run.Run(1);
        // Nothing typed: IN A kept waiting for "Enter" until it was told to give up.
        QCOMPARE(result.instructions, uint64_t{1});
        QVERIFY(run.clock.Now() >= 5000);
        QVERIFY(run.display.lines.isEmpty());
    }

    void runningLightWalksOverTheFlipFlops() {
        ExampleRun run("Lauflicht.MPR");
        // LD A,1, then nine rounds of OUT A, RLC, JMP.
        const core::HeadlessRunResult result = run.Run(1 + 9 * 3);
        QVERIFY(!result.halted);
        QCOMPARE(run.display.flipFlops, (std::vector<int>{1, 2, 4, 8, 1, 2, 4, 8, 1}));
        // The bit that RLC moves from bit 3 to bit 0 also sets the carry flag.
        QCOMPARE(run.display.lines,
                 (QStringList{"1", "2", "4", "8", "1 + 16", "2", "4", "8", "1 + 16"}));
    }

    void textbookCountingLoopCountsXToNine() {
        ExampleRun run("Beispiel2-Zaehlen.MPR");
        const core::HeadlessRunResult result = run.Run(1000);
        QVERIFY(result.halted);
        QCOMPARE(run.display.lines, Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(QString::fromStdString(run.memory.WordAt(24)), QString("1001"));
    }

    void textbookSumSubtractsSixteen_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("subtracted");
        QTest::newRow("as shipped, 9 + 9") << 9 << 9 << "2 + 16" << 2 << 1;
        QTest::newRow("small, 3 + 4") << 3 << 4 << "7" << 7 << 0;
        QTest::newRow("exactly 15") << 7 << 8 << "15" << 15 << 0;
        QTest::newRow("exactly 16") << 8 << 8 << "0 + 16" << 0 << 1;
        QTest::newRow("largest, 15 + 15") << 15 << 15 << "14 + 16" << 14 << 1;
        QTest::newRow("zeros") << 0 << 0 << "0" << 0 << 0;
    }
    void textbookSumSubtractsSixteen() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, line);
        QFETCH(int, x);
        QFETCH(int, subtracted);
        ExampleRun run("Beispiel3-Summe.MPR");
        if (a != 9 || b != 9) {
            run.memory.Replace(27, core::IntToBin4(a));
            run.memory.Replace(28, core::IntToBin4(b));
        }
        const core::HeadlessRunResult result = run.Run(100);
        QVERIFY(result.halted);
        QCOMPARE(run.display.lines, QStringList{line});
        QCOMPARE(core::BinToInt(run.memory.WordAt(29)), x);
        QCOMPARE(core::BinToInt(run.memory.WordAt(30)), subtracted);
    }
};

QTEST_GUILESS_MAIN(TestExamplePrograms)
#include "test_example_programs.moc"
