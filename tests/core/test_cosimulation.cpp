// Every instruction, from many start states, run through the real instruction cycle with
// the recording display must leave the machine as a small reference model written from
// the instruction table alone (no display, no holds) says.

#include "core/nibble.h"
#include "processor_harness.h"

#include <QtTest>

using testing_support::ProcessorHarness;

namespace {

constexpr int MemorySize = 32;

// The reference machine: just the architectural state.
struct Reference {
    int a = 0;
    int b = 0;
    int alu = 0;
    int bus = 0;
    bool z = false;
    bool ue = false;
    bool v = false;
    int pc = 0;
    std::vector<std::string> memory;
    QStringList output;
    int flipFlops = -1; // -1: never written
    int calculatorCalls = 0;
    bool halted = false;
    bool z0 = false; // the flags before the instruction
    bool ue0 = false;
    bool v0 = false;
};

int ValueOf(const std::string& word) {
    int value = 0;
    for (char c : word) {
        value = 2 * value + (c == '1' ? 1 : 0);
    }
    return value;
}

std::string WordOf(int value) {
    std::string word;
    for (int bit = 3; bit >= 0; --bit) {
        word += ((value >> bit) & 1) != 0 ? '1' : '0';
    }
    return word;
}

// One instruction at pc, as the instruction table describes it. `input` is what the user
// enters on the input boxes.
void ReferenceStep(Reference& m, bool calculator, int input) {
    const int opcode = ValueOf(m.memory[static_cast<size_t>(m.pc)]);
    m.pc += 1;
    auto address = [&] {
        const int low = ValueOf(m.memory[static_cast<size_t>(m.pc)]);
        const int high = ValueOf(m.memory[static_cast<size_t>(m.pc + 1)]);
        return 16 * high + low;
    };
    auto flags = [&](int raw) {
        m.z = raw == 0;
        m.ue = raw > 15 || (calculator && raw < 0);
        m.v = raw < 0;
    };
    switch (opcode) {
    case 0: // HLT
        m.halted = true;
        break;
    case 1: // IN A
        m.a = calculator ? ValueOf(m.memory[15]) : input;
        m.alu = m.a;
        m.bus = m.a;
        break;
    case 2: // OUT A
        m.flipFlops = m.a % 16;
        if (calculator) {
            ++m.calculatorCalls;
        } else {
            m.output << QString::number(m.a) + (m.ue ? " + 16" : "");
        }
        break;
    case 3: { // ADD B
        const int raw = m.a + m.b;
        flags(raw);
        m.a = raw > 15 ? raw - 16 : raw;
        m.alu = m.a;
        break;
    }
    case 4: { // SUB B
        const int raw = m.a - m.b;
        flags(raw);
        m.a = raw < 0 ? -raw : raw;
        m.alu = m.a;
        break;
    }
    case 5: // LD A,n
        m.a = ValueOf(m.memory[static_cast<size_t>(m.pc)]);
        m.pc += 1;
        break;
    case 6: // LD A,(nn)
        m.a = ValueOf(m.memory[static_cast<size_t>(address())]);
        m.pc += 2;
        break;
    case 7: // LD (nn),A
        m.memory[static_cast<size_t>(address())] = WordOf(m.a % 16);
        m.pc += 2;
        break;
    case 8: // MOV B,A
        m.b = m.a;
        break;
    case 9: // MOV A,B
        m.a = m.b;
        break;
    case 10: // JMP nn
        m.pc = address();
        break;
    case 11: // JNZ nn
        m.pc = !m.z ? address() : m.pc + 2;
        break;
    case 12: // JC nn
        m.pc = m.ue ? address() : m.pc + 2;
        break;
    case 13: { // AND B
        const int raw = m.a & m.b;
        flags(raw);
        m.a = raw;
        m.alu = m.a;
        break;
    }
    case 14: // RRC
        m.ue = (m.a & 1) != 0;
        m.a = (m.a >> 1) | ((m.a & 1) << 3);
        break;
    case 15: // RLC
        m.ue = (m.a & 8) != 0;
        m.a = ((m.a << 1) & 15) | (m.a >> 3);
        break;
    }
}

// The memory of a row: the instruction at address 0, then data words 3..31 that differ.
std::vector<std::string> RowMemory(const QStringList& instruction, int keyCell) {
    std::vector<std::string> memory;
    for (int address = 0; address < MemorySize; ++address) {
        memory.push_back(WordOf((address * 7 + 3) % 16));
    }
    for (qsizetype i = 0; i < instruction.size(); ++i) {
        memory[static_cast<size_t>(i)] = instruction[i].toStdString();
    }
    memory[15] = WordOf(keyCell);
    return memory;
}

void AddColumns() {
    QTest::addColumn<QStringList>("instruction");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("flags"); // Z = 1, Ü = 2, V = 4
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<int>("input");
}

void AddRow(const QString& name, const QStringList& instruction, int a, int b, int flags,
            bool calculator, int input = 0) {
    QTest::newRow(qPrintable(QString("%1 a=%2 b=%3 flags=%4 calc=%5 in=%6")
                                 .arg(name)
                                 .arg(a)
                                 .arg(b)
                                 .arg(flags)
                                 .arg(calculator)
                                 .arg(input)))
        << instruction << a << b << flags << calculator << input;
}

QStringList Words(const std::vector<std::string>& words) {
    QStringList list;
    for (const std::string& word : words) {
        list << QString::fromStdString(word);
    }
    return list;
}

QString Address(int address) {
    return QString::fromStdString(WordOf(address % 16)) + " " +
           QString::fromStdString(WordOf(address / 16));
}

// A display that draws nothing but keeps what the instructions hand to the user.
struct QuietDisplay : core::NullProcessorDisplay {
    QStringList output;
    int flipFlops = -1;
    int input = 0;
    bool halted = false;
    void AppendOutputLine(std::string_view line) override {
        output << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    void SetOutputFlipFlop(int bit, bool on) override {
        flipFlops = (flipFlops < 0 ? 0 : flipFlops & ~(1 << bit)) | (on ? 1 << bit : 0);
    }
    bool InputBoxTicked(int bit) const override { return ((input >> bit) & 1) != 0; }
    void SetTaktEnabled(bool enabled) override { halted = !enabled; }
};

struct CountingCalculator : core::CalculatorPort {
    int calls = 0;
    void CalculatorOutput() override { ++calls; }
};

void CheckState(const core::MachineState& state, const core::Memory& memory,
                const Reference& expected, const QStringList& instruction) {
    QCOMPARE(state.RegA, expected.a);
    QCOMPARE(state.RegB, expected.b);
    QCOMPARE(state.AluResult, expected.alu);
    QCOMPARE(state.DataBus, expected.bus);
    QCOMPARE(state.FlagZ, expected.z);
    QCOMPARE(state.FlagUe, expected.ue);
    QCOMPARE(state.FlagV, expected.v);
    QCOMPARE(state.ProgramCounter, expected.pc);
    QCOMPARE(state.CycleStep, 0);
    QCOMPARE(state.CurrentInstruction, instruction.first().toStdString());
    QCOMPARE(Words(memory.Words()), Words(expected.memory));
}

} // namespace

class TestCosimulation : public QObject {
    Q_OBJECT
private slots:
    void alu_data();
    void alu() { Run(); }
    void rotate_data();
    void rotate() { Run(); }
    void move_data();
    void move() { Run(); }
    void loadImmediate_data();
    void loadImmediate() { Run(); }
    void loadStore_data();
    void loadStore() { Run(); }
    void jumps_data();
    void jumps() { Run(); }
    void input_data();
    void input() { Run(); }
    void output_data();
    void output() { Run(); }
    void halt_data();
    void halt() { Run(); }

private:
    void Run();
};

void TestCosimulation::Run() {
    QFETCH(QStringList, instruction);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, flags);
    QFETCH(bool, calculator);
    QFETCH(int, input);

    const std::vector<std::string> memory = RowMemory(instruction, input);
    Reference expected;
    expected.a = a;
    expected.b = b;
    expected.alu = 99;
    expected.bus = 77;
    expected.z = (flags & 1) != 0;
    expected.ue = (flags & 2) != 0;
    expected.v = (flags & 4) != 0;
    expected.z0 = expected.z;
    expected.ue0 = expected.ue;
    expected.v0 = expected.v;
    expected.memory = memory;
    ReferenceStep(expected, calculator, input);

    ProcessorHarness h(memory);
    h.state.RegA = a;
    h.state.RegB = b;
    h.state.AluResult = 99;
    h.state.DataBus = 77;
    h.state.FlagZ = expected.z;
    h.state.FlagUe = expected.ue;
    h.state.FlagV = expected.v;
    h.state.CalculatorMode = calculator;
    if (!calculator) {
        h.display.TickInput(input);
        h.clock.ScheduleAt(7000, [&] { h.control.bEnterClick(); });
    }
    h.RunInstruction(3);
    CheckState(h.state, h.memory, expected, instruction);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(h.display.output, expected.output);
    QCOMPARE(h.calculator.calls, expected.calculatorCalls);
    if (expected.flipFlops >= 0) {
        for (int bit = 0; bit < 4; ++bit) {
            QCOMPARE(h.display.On(QString("rbBusAusgFF%1").arg(1 << bit)),
                     ((expected.flipFlops >> bit) & 1) != 0);
        }
    } else {
        QCOMPARE(h.display.LogOf("rbBusAusgFF").size(), 0);
    }
    QCOMPARE(h.display.switches.count("bTakt.enabled") == 1, expected.halted);
    // The panel shows register A as the state holds it whenever the instruction loads it.
    if (expected.a != a) {
        QCOMPARE(h.display.Text("lRegisterA"), QString::number(expected.a));
    }

    // The same instruction on a display that draws nothing, through the fast path.
    core::MachineState state;
    state.RegA = a;
    state.RegB = b;
    state.AluResult = 99;
    state.DataBus = 77;
    state.FlagZ = expected.z0;
    state.FlagUe = expected.ue0;
    state.FlagV = expected.v0;
    state.CalculatorMode = calculator;
    state.ClockDelay = 3;
    core::Memory quietMemory(memory);
    testing_support::VirtualClock clock;
    QuietDisplay display;
    CountingCalculator counter;
    core::Processor quiet(state, quietMemory, display, clock, counter);
    if (!calculator) {
        display.input = input;
        clock.ScheduleAt(7000, [&] { state.EnterFlag = true; });
    }
    quiet.CompleteInstruction(3);
    CheckState(state, quietMemory, expected, instruction);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(clock.Now(), h.clock.Now()); // the same holds
    QCOMPARE(display.output, expected.output);
    QCOMPARE(counter.calls, expected.calculatorCalls);
    QCOMPARE(display.flipFlops, expected.flipFlops);
    QCOMPARE(display.halted, expected.halted);
}

void TestCosimulation::alu_data() {
    AddColumns();
    const std::pair<const char*, const char*> ops[] = {
        {"ADD", "0011"}, {"SUB", "0100"}, {"AND", "1101"}};
    for (auto [name, code] : ops) {
        for (int a = 0; a < 16; ++a) {
            for (int b = 0; b < 16; ++b) {
                for (int flags : {0, 7}) {
                    for (bool calculator : {false, true}) {
                        AddRow(name, {code}, a, b, flags, calculator);
                    }
                }
            }
        }
    }
}

void TestCosimulation::rotate_data() {
    AddColumns();
    for (auto [name, code] : {std::pair{"RRC", "1110"}, std::pair{"RLC", "1111"}}) {
        for (int a = 0; a < 16; ++a) {
            for (int flags : {0, 7}) {
                for (bool calculator : {false, true}) {
                    AddRow(name, {code}, a, 15 - a, flags, calculator);
                }
            }
        }
    }
}

void TestCosimulation::move_data() {
    AddColumns();
    for (auto [name, code] : {std::pair{"MOV B,A", "1000"}, std::pair{"MOV A,B", "1001"}}) {
        for (int a = 0; a < 16; ++a) {
            for (int b = 0; b < 16; ++b) {
                for (bool calculator : {false, true}) {
                    AddRow(name, {code}, a, b, (a + b) % 2 == 0 ? 7 : 0, calculator);
                }
            }
        }
    }
}

void TestCosimulation::loadImmediate_data() {
    AddColumns();
    for (int n = 0; n < 16; ++n) {
        for (int a = 0; a < 16; ++a) {
            for (bool calculator : {false, true}) {
                AddRow(QString("LD A,%1").arg(n), {"0101", QString::fromStdString(WordOf(n))}, a, n,
                       a % 3 == 0 ? 7 : 0, calculator);
            }
        }
    }
}

void TestCosimulation::loadStore_data() {
    AddColumns();
    for (auto [name, code] : {std::pair{"LD A,(nn)", "0110"}, std::pair{"LD (nn),A", "0111"}}) {
        for (int nn : {0, 3, 7, 15, 16, 19, 31}) {
            const QStringList words = QStringList{code} + Address(nn).split(' ');
            for (int a = 0; a < 16; ++a) {
                for (bool calculator : {false, true}) {
                    AddRow(QString("%1 nn=%2").arg(name).arg(nn), words, a, 15 - a,
                           a % 2 == 0 ? 7 : 0, calculator, 5);
                }
            }
        }
    }
}

void TestCosimulation::jumps_data() {
    AddColumns();
    const std::pair<const char*, const char*> ops[] = {
        {"JMP", "1010"}, {"JNZ", "1011"}, {"JC", "1100"}};
    for (auto [name, code] : ops) {
        for (int target : {0, 5, 17, 31}) {
            const QStringList words = QStringList{code} + Address(target).split(' ');
            // Every combination: each condition must look at its own flag only.
            for (int flags = 0; flags < 8; ++flags) {
                for (bool calculator : {false, true}) {
                    AddRow(QString("%1 %2").arg(name).arg(target), words, 3, 4, flags, calculator);
                }
            }
        }
    }
}

void TestCosimulation::input_data() {
    AddColumns();
    for (int input = 0; input < 16; ++input) {
        for (int a : {0, 6, 15}) {
            for (int flags : {0, 7}) {
                for (bool calculator : {false, true}) {
                    AddRow("IN A", {"0001"}, a, 2, flags, calculator, input);
                }
            }
        }
    }
}

void TestCosimulation::output_data() {
    AddColumns();
    for (int a = 0; a < 16; ++a) {
        for (int flags : {0, 7}) {
            for (bool calculator : {false, true}) {
                AddRow("OUT A", {"0010"}, a, 1, flags, calculator);
            }
        }
    }
}

void TestCosimulation::halt_data() {
    AddColumns();
    for (int flags : {0, 7}) {
        for (bool calculator : {false, true}) {
            AddRow("HLT", {"0000"}, 5, 6, flags, calculator);
        }
    }
}

QTEST_GUILESS_MAIN(TestCosimulation)
#include "test_cosimulation.moc"
