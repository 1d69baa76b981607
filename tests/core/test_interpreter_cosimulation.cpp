// The plain interpreter that the command-line tools run must leave the machine exactly as
// the animated processor does. Both run side by side from the same start, each with its own
// memory, input, output and calculator terminal, instruction by instruction and in runs of
// many instructions; after every instruction, and after every run, the whole state, the
// memory and its selection, the output lines, the calculator display and any memory error
// must be the same.

#include "calculator/calculator_terminal.h"
#include "calculator/mpr_file.h"
#include "calculator/terminal_view.h"
#include "core/plain_interpreter.h"
#include "core/processor.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr std::string_view NoKey = "1111";

/// The calculator display as one text, every caption it was given.
class CaptionView final : public calculator::TerminalView {
public:
    QString text;
    void SetDigitCaption(int position, const std::string& caption) override {
        text += QString(" %1=%2").arg(position).arg(QString::fromStdString(caption));
    }
    void SetSignCaption(char sign) override { text += QString(" sign=%1").arg(sign); }
    void SetFiveDigitControlsEnabled(bool enabled) override {
        text += QString(" five=%1").arg(enabled);
    }
    void SetClockEnabled(bool enabled) override { text += QString(" clock=%1").arg(enabled); }
};

/// The values the user types, the same sequence for both machines: the next value of a
/// fixed sequence at every input.
struct TypedValues {
    uint32_t next = 7;
    int32_t Take() {
        next = next * 1103515245u + 12345u;
        return static_cast<int32_t>((next >> 16) & 15u);
    }
};

/// The animated processor's user: output memo and input boxes.
struct AnimatedUser final : core::NullProcessorDisplay {
    QStringList output;
    TypedValues typed;
    int32_t boxes = 0;
    bool waiting = false; ///< the input group is shown
    void AppendOutputLine(std::string_view line) override {
        output << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    void ShowInputDevice() override {
        boxes = typed.Take();
        waiting = true;
    }
    void HideInputDevice() override { waiting = false; }
    bool InputBoxTicked(int bit) const override { return ((boxes >> bit) & 1) != 0; }
};

/// A user who presses "Enter" at the first poll of every input wait.
struct EnterAtOnce final : core::HoldClock {
    EnterAtOnce(core::MachineState& state, const AnimatedUser& user)
        : m_state(state), m_user(user) {}
    void WaitPumping(uint32_t) override {
        if (m_user.waiting) {
            m_state.EnterFlag = true;
        }
    }
    void Terminate() override {}
    bool Terminated() const override { return false; }
    core::MachineState& m_state;
    const AnimatedUser& m_user;
};

/// The plain interpreter's user.
struct PlainUser final : core::InterpreterIo {
    QStringList output;
    TypedValues typed;
    std::optional<int32_t> NextInput() override { return typed.Take(); }
    void OutputLine(std::string_view line) override {
        output << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
};

/// One machine's memory, state and calculator terminal.
struct Machine {
    Machine(const std::vector<std::string>& words, bool calculatorMode, bool zFlag, bool ueFlag)
        : memory(words) {
        state.CalculatorMode = calculatorMode;
        state.FlagZ = zFlag;
        state.FlagUe = ueFlag;
        state.ClockDelay = 1;
    }
    core::MachineState state;
    core::Memory memory;
    CaptionView view;
    calculator::CalculatorTerminal terminal{memory, view};
    QString error; ///< the message of the memory error that ended the run
};

QStringList Words(const core::Memory& memory) {
    QStringList list;
    for (const std::string& word : memory.Words()) {
        list << QString::fromStdString(word);
    }
    return list;
}

/// The state of one machine and what its last instruction showed, as text, so that a
/// difference names its field. The memory and the output lines are compared on their own.
QStringList Snapshot(const Machine& m, const QStringList& output) {
    const core::MachineState& s = m.state;
    return QStringList{
        QString("A=%1 B=%2 ALU=%3 bus=%4").arg(s.RegA).arg(s.RegB).arg(s.AluResult).arg(s.DataBus),
        QString("Z=%1 Ü=%2 V=%3").arg(s.FlagZ).arg(s.FlagUe).arg(s.FlagV),
        QString("PC=%1 saved=%2 step=%3 selected=%4")
            .arg(s.ProgramCounter)
            .arg(s.SavedProgramCounter)
            .arg(s.CycleStep)
            .arg(m.memory.Selected()),
        QString("IR=\"%1\" current=\"%2\"")
            .arg(QString::fromStdString(s.InstructionRegister),
                 QString::fromStdString(s.CurrentInstruction)),
        QString("enter=%1 done=%2 calc=%3")
            .arg(s.EnterFlag)
            .arg(s.CycleDoneFlag)
            .arg(s.CalculatorMode),
        "last output: " + (output.isEmpty() ? QString() : output.last()),
        "display:" + m.view.text,
        "error: " + m.error,
    };
}

/// A random program of `size` words: instructions with their operands, loads and stores
/// of addresses within the memory (so the program overwrites its own words), jumps within
/// it and conditional ones that depend on the flags, now and then a HLT, a word that is no
/// instruction or an address beyond the end.
std::vector<std::string> RandomProgram(QRandomGenerator& random, int size, bool beyond) {
    static const char* const odd[] = {
        "", "0101 ", "abcd", "1", "00000", "10000", "11111111111111111111111111111111", "2222"};
    const auto nibble = [](quint32 value) { return core::IntToBin4(static_cast<int32_t>(value)); };
    std::vector<std::string> words;
    const auto address = [&] {
        // Mostly a word of the memory; sometimes one beyond its end.
        const quint32 target = beyond && random.bounded(50u) == 0
                                   ? static_cast<quint32>(size) + random.bounded(40u)
                                   : random.bounded(static_cast<quint32>(size));
        words.push_back(nibble(target & 15u));
        words.push_back(nibble(target >> 4));
    };
    while (static_cast<int>(words.size()) < size) {
        const quint32 pick = random.bounded(100u);
        if (pick < 3) {
            words.emplace_back(odd[random.bounded(8u)]);
            continue;
        }
        // HLT rarely, so that runs are long.
        const quint32 opcode = pick < 5 ? 0u : 1u + random.bounded(15u);
        words.push_back(nibble(opcode));
        if (opcode == 5) {
            words.push_back(nibble(random.bounded(16u)));
        } else if (opcode == 6 || opcode == 7 || (opcode >= 10 && opcode <= 12)) {
            address();
        }
    }
    words.resize(static_cast<size_t>(size));
    if (!beyond) {
        // Round again instead of running off the end.
        std::copy_n(std::begin({"1010", "0000", "0000"}), 3, words.end() - 3);
    }
    return words;
}

/// The two machines of one case, from the same start: the animated processor and the plain
/// interpreter, each with its own memory, user and calculator terminal.
struct Twins {
    Twins(const std::vector<std::string>& words, bool calculatorMode, bool zFlag, bool ueFlag)
        : animated(words, calculatorMode, zFlag, ueFlag),
          plain(words, calculatorMode, zFlag, ueFlag) {}

    Machine animated;
    AnimatedUser animatedUser;
    EnterAtOnce enter{animated.state, animatedUser};
    core::Processor processor{animated.state, animated.memory, animatedUser, enter,
                              animated.terminal};
    Machine plain;
    PlainUser plainUser;
    core::PlainInterpreter interpreter{plain.state, plain.memory, plain.terminal, plainUser};

    /// Clicks the next of `keys` on both terminals once the calculator program has taken the
    /// last one; false when a click ran into a memory error on either (it is then noted).
    bool ClickKeyWhenTaken(const QString& keys, qsizetype& clicked) {
        if (clicked >= keys.size() || animated.memory.Size() <= calculator::kKeyCell ||
            animated.memory.Words()[calculator::kKeyCell] != NoKey) {
            return true;
        }
        const std::string_view key = calculator::KeyObjectName(keys[clicked].toLatin1()).value();
        ++clicked;
        for (Machine* machine : {&animated, &plain}) {
            try {
                machine->terminal.bTastenClick(key);
            } catch (const core::MemoryIndexError& error) {
                machine->error = QString::fromUtf8(error.what());
            }
        }
        return animated.error.isEmpty() && plain.error.isEmpty();
    }
    /// The animated processor's next instruction; false when it ran into a memory error.
    bool AnimatedInstruction() {
        try {
            processor.CompleteInstruction(animated.state.ClockDelay);
            return true;
        } catch (const core::MemoryIndexError& error) {
            animated.error = QString::fromUtf8(error.what());
            return false;
        }
    }
    bool AnimatedHalted() const { return animated.state.CurrentInstruction == "0000"; }
};

// How many instructions each run of the plain interpreter is asked for, one after the
// other, so that runs end on every kind of instruction.
constexpr std::array<uint64_t, 9> BatchSizes{1, 2, 3, 5, 8, 13, 40, 100, 7};

} // namespace

class TestInterpreterCosimulation : public QObject {
    Q_OBJECT
private slots:
    void sameAfterEveryInstruction_data();
    void sameAfterEveryInstruction();
    void sameAfterEveryRun_data() { sameAfterEveryInstruction_data(); }
    void sameAfterEveryRun();
};

void TestInterpreterCosimulation::sameAfterEveryInstruction_data() {
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<bool>("calculatorMode");
    QTest::addColumn<int>("flags"); // Z = 1, Ü = 2 at the start
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("bound");

    const auto list = [](const std::vector<std::string>& words) {
        QStringList program;
        for (const std::string& word : words) {
            program << QString::fromStdString(word);
        }
        return program;
    };

    // Every example, in the mode its name gives it and in the other one.
    const QDir examples(QStringLiteral(MRT_EXAMPLES_DIR));
    for (const QString& file : examples.entryList({"*.MPR"}, QDir::Files, QDir::Name)) {
        const std::vector<std::string> words =
            calculator::LoadMachineProgram(examples.filePath(file).toStdString());
        const bool byName = calculator::IsCalculatorProgramPath(file.toStdString());
        for (const bool mode : {byName, !byName}) {
            QTest::addRow("%s, calculator mode %d", qPrintable(file), mode)
                << list(words) << mode << 0 << (mode ? "12+9=C98-7=+5==" : "") << 5000;
        }
    }

    // Random programs; they overwrite their own words. In a memory of 256 words every
    // address that two nibbles make exists, so those runs are long; the small memories run
    // into every kind of memory error.
    QRandomGenerator random(20261221);
    for (int seed = 0; seed < 120; ++seed) {
        const bool full = seed % 4 < 2;
        const int size = full ? 256 : 20 + static_cast<int>(random.bounded(44u));
        const std::vector<std::string> words = RandomProgram(random, size, !full);
        const bool mode = seed % 2 == 1;
        QTest::addRow("random %d, %d words, calculator mode %d", seed, size, mode)
            << list(words) << mode << static_cast<int>(random.bounded(4u)) << (mode ? "1+2=C" : "")
            << (full ? 2000 : 500);
    }

    // Words that are no plain nibble, and addresses at and beyond both ends.
    const QString allOnes(32, '1');
    const std::vector<QStringList> rows = {
        {"0000"},
        {"0101", "101", "0010", "0101", "100000", "0010", "0000"}, // long, short
        {"0101", allOnes, "0010", "0011", "0010", "0000"},         // -1 + B
        {"1010", "1111", allOnes, "0000"},                         // JMP -1
        {"0110", "1111", allOnes, "0010", "0000"},                 // LD A,(-1)
        {"0111", "1111", allOnes, "0000"},                         // LD (-1),A
        {"0110", "0000", "0000"},                                  // return fails
        {"0101", "0101", "0111", "0001", "0000", "0000"},          // LD (1),A
        {"0101", "0111", "0111", "0000", "0000", "0000"},          // LD (0),A
        {"1010", "0000", "0001"},                                  // JMP 16
        {"1011", "0000"},                                          // operand
        {"0101", "0001", "1011", "1111", "1111"},                  // JNZ off
        {"0001", "0010", "0000"},                                  // IN A
        {"abcd", " 0101", "0101 ", "", "0011", "0000"},            // odd words
        {"0101", "1111", "1000", "0011", "0010", "0100", "0010", "1110", "1111", "0000"},
        // Long low address words: the high word weighs 2^31, or nothing from 32 on.
        {"1010", QString(29, '0') + "01", "0001", "0000"},         // JMP 2^31 + 1
        {"0110", allOnes, "0001", "0010", "0000"},                 // LD A,(-1)
        {"0110", QString(40, '0'), "0001", "0010", "0000"},        // LD A,(0)
        {"0111", QString(33, '0') + "11", "1111", "0000", "0000"}, // LD (3),A
    };
    int row = 0;
    for (const auto& program : rows) {
        for (const bool mode : {false, true}) {
            for (const int flags : {0, 3}) {
                QTest::addRow("odd %d, calculator mode %d, flags %d", row, mode, flags)
                    << program << mode << flags << QString() << 100;
            }
        }
        ++row;
    }
}

void TestInterpreterCosimulation::sameAfterEveryInstruction() {
    QFETCH(QStringList, program);
    QFETCH(bool, calculatorMode);
    QFETCH(int, flags);
    QFETCH(QString, keys);
    QFETCH(int, bound);

    std::vector<std::string> words;
    for (const QString& word : program) {
        words.push_back(word.toStdString());
    }
    Twins twins(words, calculatorMode, (flags & 1) != 0, (flags & 2) != 0);
    Machine& animated = twins.animated;
    Machine& plain = twins.plain;

    qsizetype keysClicked = 0;
    for (int executed = 0; executed < bound; ++executed) {
        // A key whenever the calculator program has taken the last one; both get the same.
        if (!twins.ClickKeyWhenTaken(keys, keysClicked)) {
            QCOMPARE(Snapshot(plain, twins.plainUser.output),
                     Snapshot(animated, twins.animatedUser.output));
            QCOMPARE(Words(plain.memory), Words(animated.memory));
            break;
        }
        const bool halted = twins.AnimatedInstruction() && twins.AnimatedHalted();
        try {
            const core::InterpreterRun run = twins.interpreter.Run(1);
            QCOMPARE(run.instructions, uint64_t{1});
            QCOMPARE(run.stop == core::InterpreterStop::Halted, halted);
        } catch (const core::MemoryIndexError& error) {
            plain.error = QString::fromUtf8(error.what());
        }
        const QString where = QString("after instruction %1").arg(executed + 1);
        QCOMPARE(Snapshot(plain, twins.plainUser.output) << where,
                 Snapshot(animated, twins.animatedUser.output) << where);
        // Every instruction adds at most one line, and the earlier ones were compared.
        QCOMPARE(twins.plainUser.output.size(), twins.animatedUser.output.size());
        // Comparing the texts only when the words differ keeps long runs quick.
        if (plain.memory.Words() != animated.memory.Words()) {
            QCOMPARE(Words(plain.memory) << where, Words(animated.memory) << where);
        }
        // A HLT does not end the run: the next clock fetches the word behind it, as after
        // "Weiter".
        if (!animated.error.isEmpty()) {
            break;
        }
    }
}

void TestInterpreterCosimulation::sameAfterEveryRun() {
    // Runs of many instructions leave the registers to the end of the run; after each the
    // machines must be the same as after the same instructions one by one.
    QFETCH(QStringList, program);
    QFETCH(bool, calculatorMode);
    QFETCH(int, flags);
    QFETCH(QString, keys);
    QFETCH(int, bound);

    std::vector<std::string> words;
    for (const QString& word : program) {
        words.push_back(word.toStdString());
    }
    Twins twins(words, calculatorMode, (flags & 1) != 0, (flags & 2) != 0);
    Machine& animated = twins.animated;
    Machine& plain = twins.plain;

    qsizetype keysClicked = 0;
    uint64_t executed = 0;
    // Each row starts elsewhere in the list of sizes.
    size_t nextSize = static_cast<size_t>(program.size() + flags) % BatchSizes.size();
    while (executed < static_cast<uint64_t>(bound)) {
        if (!twins.ClickKeyWhenTaken(keys, keysClicked)) {
            QCOMPARE(Snapshot(plain, twins.plainUser.output),
                     Snapshot(animated, twins.animatedUser.output));
            QCOMPARE(Words(plain.memory), Words(animated.memory));
            break;
        }
        const uint64_t size = BatchSizes[nextSize++ % BatchSizes.size()];
        // The animated processor: the same instructions, up to a HLT or a memory error.
        uint64_t animatedDone = 0;
        while (animatedDone < size && twins.AnimatedInstruction()) {
            ++animatedDone;
            if (twins.AnimatedHalted()) {
                break;
            }
        }
        const uint64_t before = twins.interpreter.Completed();
        uint64_t plainDone = 0;
        try {
            const core::InterpreterRun run = twins.interpreter.Run(size);
            plainDone = run.instructions;
            QCOMPARE(run.stop == core::InterpreterStop::Halted,
                     animated.error.isEmpty() && twins.AnimatedHalted() && animatedDone > 0);
        } catch (const core::MemoryIndexError& error) {
            plain.error = QString::fromUtf8(error.what());
            plainDone = twins.interpreter.Completed() - before;
        }
        executed += animatedDone;
        const QString where =
            QString("after a run of %1 to instruction %2").arg(size).arg(executed);
        QCOMPARE(plainDone, animatedDone);
        QCOMPARE(Snapshot(plain, twins.plainUser.output) << where,
                 Snapshot(animated, twins.animatedUser.output) << where);
        QCOMPARE(twins.plainUser.output, twins.animatedUser.output);
        if (plain.memory.Words() != animated.memory.Words()) {
            QCOMPARE(Words(plain.memory) << where, Words(animated.memory) << where);
        }
        if (!animated.error.isEmpty()) {
            break;
        }
    }
}

QTEST_GUILESS_MAIN(TestInterpreterCosimulation)
#include "test_interpreter_cosimulation.moc"
