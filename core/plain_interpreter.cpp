#include "core/plain_interpreter.h"

#include "core/alu.h"
#include "core/decimal_text.h"
#include "core/mnemonic_table.h"
#include "core/processor.h"

#include <string>

namespace core {

namespace {

// The calculator program's key cell, which IN A reads in calculator mode.
constexpr int32_t CalculatorKeyCell = 15;

// What the processor reads when nothing is selected (address −1): the empty word.
constexpr DecodedWord NoWord{};

// The four bits that IntToBin4 ends with: those of the value's magnitude.
constexpr uint32_t LowBitsOfMagnitude(int32_t value) {
    const uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return magnitude & 15u;
}

// Whether a memory of `size` words lets `address` be selected: −1 (none) up to its last
// word. Counted unsigned, −1 becomes the lowest value and the test one comparison.
constexpr bool Selectable(int32_t address, int32_t size) {
    return static_cast<uint32_t>(address) + 1u <= static_cast<uint32_t>(size);
}

} // namespace

// The state a run works on. Execute keeps it in a local whose address never leaves the
// loop, so that the compiler keeps it in registers; it goes back into MachineState and
// Memory before anything outside the loop can look at it. Its methods make no calls. A
// method that finds an address beyond the end leaves the registers as the animated
// processor has them at that point, notes the address in `fault` and answers false.
struct PlainInterpreter::Registers {
    int32_t a = 0;
    int32_t b = 0;
    int32_t alu = 0;
    int32_t bus = 0;
    bool z = false;
    bool ue = false;
    bool v = false;
    bool calculatorMode = false;
    int32_t pc = 0;
    int32_t saved = 0;
    int32_t selected = -1;
    int32_t size = 0;
    const DecodedWord* words = nullptr;
    int32_t instruction = -1; ///< where the instruction fetched last came from
    int8_t opcode = -1;       ///< its decoded opcode, as fetched
    int32_t fault = 0;        ///< the address that a failed method found beyond the end
    uint64_t completed = 0;   ///< instructions completed by the interpreter, all runs

    /// The fetch of the instruction at `at` with `code` has selected it and moved the
    /// program counter on.
    void Fetch(int32_t at, int8_t code) {
        selected = at;
        pc = at + 1;
        instruction = at;
        opcode = code;
    }
    /// Selects `address` (−1 selects none).
    bool Select(int32_t address) {
        if (!Selectable(address, size)) {
            fault = address;
            return false;
        }
        selected = address;
        return true;
    }
    /// The word the selection shows: the empty word when nothing is selected.
    const DecodedWord& SelectedWord() const { return selected < 0 ? NoWord : words[selected]; }
    /// Reads the `count` operand words behind the instruction at `at`, as the executors do:
    /// for each, the program counter moves on, then the next word is selected. The first
    /// one missing is the word at `size`, read with the selection on the last word.
    bool ReadOperands(int32_t at, int32_t count) {
        if (at + count >= size) {
            pc = WrapAdd(size, 1);
            selected = size - 1;
            fault = size;
            return false;
        }
        pc = at + 1 + count;
        selected = at + count;
        return true;
    }
    /// The address that the two operand words behind `at` make, low word first, as
    /// JoinedValue joins them; only after ReadOperands(at, 2). A decoded length is at most
    /// 32, so shifting in 64 bits pushes the high word out entirely at 32 without a test.
    int32_t OperandAddress(int32_t at) const {
        const DecodedWord& low = words[at + 1];
        const uint64_t high = static_cast<uint32_t>(words[at + 2].value);
        return static_cast<int32_t>(static_cast<uint32_t>(high << low.length) +
                                    static_cast<uint32_t>(low.value));
    }
    /// JMP nn from `at`: the program counter and the selection go to the address.
    bool Jump(int32_t at) {
        if (!ReadOperands(at, 2)) {
            return false;
        }
        pc = OperandAddress(at);
        return Select(pc);
    }
    /// `operation` on A and B through the machine's one ALU: its flags Z, V and Ü (which in
    /// calculator mode a negative result raises too), its four-bit output into A.
    void Calculate(AluOperation operation) {
        const AluOutcome outcome = RunAlu(operation, a, b);
        z = outcome.Zero();
        v = outcome.Negative();
        ue = outcome.Carry() || (outcome.Negative() && calculatorMode);
        alu = outcome.Output();
        a = alu;
    }
};

PlainInterpreter::PlainInterpreter(MachineState& state, Memory& memory, CalculatorPort& calculator,
                                   InterpreterIo& io)
    : m_state(state), m_memory(memory), m_calculator(calculator), m_io(io) {}

PlainInterpreter::Registers PlainInterpreter::Load() const {
    Registers cpu;
    cpu.a = m_state.RegA;
    cpu.b = m_state.RegB;
    cpu.alu = m_state.AluResult;
    cpu.bus = m_state.DataBus;
    cpu.z = m_state.FlagZ;
    cpu.ue = m_state.FlagUe;
    cpu.v = m_state.FlagV;
    cpu.calculatorMode = m_state.CalculatorMode;
    cpu.pc = m_state.ProgramCounter;
    cpu.saved = m_state.SavedProgramCounter;
    cpu.selected = m_memory.Selected();
    // The calculator port may write words but never changes how many there are.
    cpu.size = m_memory.Size();
    cpu.words = m_memory.Decoded().data();
    cpu.instruction = m_instructionAddress;
    cpu.completed = m_completed;
    return cpu;
}

void PlainInterpreter::Store(const Registers& cpu, bool fetched) {
    m_state.RegA = cpu.a;
    m_state.RegB = cpu.b;
    m_state.AluResult = cpu.alu;
    m_state.DataBus = cpu.bus;
    m_state.FlagZ = cpu.z;
    m_state.FlagUe = cpu.ue;
    m_state.FlagV = cpu.v;
    m_state.ProgramCounter = cpu.pc;
    m_state.SavedProgramCounter = cpu.saved;
    m_state.CycleStep = 0;
    m_instructionAddress = cpu.instruction;
    m_completed = cpu.completed;
    m_memory.Select(cpu.selected);
    if (!fetched) {
        return;
    }
    // Phases 1 to 5 of the last fetch are done, and its phase 6 was entered: the
    // instruction register is empty again and the instruction is the word fetched. A word
    // that decodes is its code; any other word cannot have changed since, as it executed
    // nothing.
    m_state.CycleDoneFlag = true;
    m_state.InstructionRegister = Processor::EmptyInstructionRegister;
    if (cpu.opcode >= 0) {
        m_state.CurrentInstruction = MnemonicTable[static_cast<size_t>(cpu.opcode)].code;
    } else if (cpu.instruction < 0) {
        m_state.CurrentInstruction.clear();
    } else {
        m_state.CurrentInstruction = m_memory.Words()[static_cast<size_t>(cpu.instruction)];
    }
}

void PlainInterpreter::Fail(const Registers& cpu) {
    Store(cpu, true);
    throw MemoryIndexError(cpu.fault, cpu.size);
}

void PlainInterpreter::FailFetch(const Registers& cpu, bool fetched) {
    // The fetch fails in its first phase: the instruction before stays the one shown.
    Store(cpu, fetched);
    m_state.CycleStep = 1;
    m_instructionAddress = cpu.fault;
    throw MemoryIndexError(cpu.fault, cpu.size);
}

void PlainInterpreter::Output(const Registers& cpu) {
    if (cpu.calculatorMode) {
        // The terminal reads the digit cells and may clear them; it sees the state as it is.
        Store(cpu, true);
        m_calculator.CalculatorOutput();
        return;
    }
    const DecimalText number(cpu.a);
    if (!cpu.ue) {
        m_io.OutputLine(number.View());
        return;
    }
    std::string line(number.View());
    line += " + 16";
    m_io.OutputLine(line);
}

PlainInterpreter::Pause PlainInterpreter::Execute(Registers& registers, uint64_t end) {
    // A copy that nothing outside this function can see, so that it lives in registers.
    Registers cpu = registers;
    const auto pause = [&](Pause reason) {
        registers = cpu;
        return reason;
    };
    while (cpu.completed != end) {
        const int32_t at = cpu.pc;
        if (static_cast<uint32_t>(at) >= static_cast<uint32_t>(cpu.size)) {
            if (at != -1) {
                cpu.fault = at;
                return pause(Pause::FetchFault);
            }
            // Address −1 selects nothing: the empty word, which is no instruction.
            cpu.Fetch(at, NoWord.opcode);
            ++cpu.completed;
            continue;
        }
        const DecodedWord& word = cpu.words[at];
        const Registers beforeFetch = cpu;
        cpu.Fetch(at, word.opcode);

        switch (word.opcode) {
        case 0: // HLT
            ++cpu.completed;
            return pause(Pause::Halt);
        case 1: // IN A
            if (!cpu.calculatorMode) {
                // The input is asked for before the instruction begins, so that without any
                // the machine stays where it was and a later run can go on with new input.
                cpu = beforeFetch;
                return pause(Pause::Input);
            }
            // In calculator mode: the key cell.
            if (CalculatorKeyCell >= cpu.size) {
                cpu.fault = CalculatorKeyCell;
                return pause(Pause::Fault);
            }
            cpu.bus = cpu.words[CalculatorKeyCell].value;
            cpu.a = cpu.bus;
            cpu.alu = cpu.bus;
            break;
        case 2: // OUT A
            return pause(Pause::Output);
        case 3: // ADD B
            cpu.Calculate(AluOperation::Add);
            break;
        case 4: // SUB B
            cpu.Calculate(AluOperation::Sub);
            break;
        case 5: // LD A,n
            if (!cpu.ReadOperands(at, 1)) {
                return pause(Pause::Fault);
            }
            cpu.a = cpu.SelectedWord().value;
            break;
        case 6: // LD A,(nn)
            if (!cpu.ReadOperands(at, 2)) {
                return pause(Pause::Fault);
            }
            cpu.saved = cpu.pc;
            cpu.pc = cpu.OperandAddress(at);
            if (!cpu.Select(cpu.pc)) {
                return pause(Pause::Fault);
            }
            cpu.a = cpu.SelectedWord().value;
            cpu.pc = cpu.saved;
            if (!cpu.Select(cpu.pc)) {
                return pause(Pause::Fault);
            }
            break;
        case 7: // LD (nn),A
            if (!cpu.ReadOperands(at, 2)) {
                return pause(Pause::Fault);
            }
            cpu.saved = cpu.pc;
            cpu.pc = cpu.OperandAddress(at);
            if (!cpu.Select(cpu.pc)) {
                return pause(Pause::Fault);
            }
            if (cpu.selected < 0) {
                cpu.fault = cpu.selected; // nothing selected: no word to write
                return pause(Pause::Fault);
            }
            // The only write of a run: the memory decodes the new word at once.
            m_memory.ReplaceWithNibble(cpu.selected, LowBitsOfMagnitude(cpu.a));
            cpu.words = m_memory.Decoded().data();
            cpu.pc = cpu.saved;
            if (!cpu.Select(cpu.pc)) {
                return pause(Pause::Fault);
            }
            break;
        case 8: // MOV B,A
            cpu.b = cpu.a;
            break;
        case 9: // MOV A,B
            cpu.a = cpu.b;
            break;
        case 10: // JMP nn
            if (!cpu.Jump(at)) {
                return pause(Pause::Fault);
            }
            break;
        case 11: // JNZ nn
            if (cpu.z) {
                cpu.pc = WrapAdd(cpu.pc, 2);
            } else if (!cpu.Jump(at)) {
                return pause(Pause::Fault);
            }
            break;
        case 12: // JC nn
            if (!cpu.ue) {
                cpu.pc = WrapAdd(cpu.pc, 2);
            } else if (!cpu.Jump(at)) {
                return pause(Pause::Fault);
            }
            break;
        case 13: // AND B
            cpu.Calculate(AluOperation::And);
            break;
        case 14: { // RRC
            const uint32_t bits = LowBitsOfMagnitude(cpu.a);
            cpu.ue = (bits & 1u) != 0;
            cpu.a = static_cast<int32_t>((bits >> 1) | ((bits & 1u) << 3));
            break;
        }
        case 15: { // RLC
            const uint32_t bits = LowBitsOfMagnitude(cpu.a);
            cpu.ue = (bits & 8u) != 0;
            cpu.a = static_cast<int32_t>(((bits << 1) & 15u) | (bits >> 3));
            break;
        }
        default: // a word that is no instruction runs nothing
            break;
        }
        ++cpu.completed;
    }
    return pause(Pause::LimitReached);
}

InterpreterRun PlainInterpreter::Run(uint64_t maxInstructions) {
    Registers cpu = Load();
    const uint64_t first = cpu.completed;
    const uint64_t end = first + maxInstructions;
    for (;;) {
        switch (Execute(cpu, end)) {
        case Pause::LimitReached:
            Store(cpu, cpu.completed != first);
            return {maxInstructions, InterpreterStop::LimitReached};
        case Pause::Halt:
            Store(cpu, true);
            return {cpu.completed - first, InterpreterStop::Halted};
        case Pause::Fault:
            Fail(cpu);
        case Pause::FetchFault:
            // Between instructions, what this run fetched has completed: a run has fetched
            // something exactly when it has completed something.
            FailFetch(cpu, cpu.completed != first);
        case Pause::Input: {
            // The user sees the machine as it is, on the IN A that waits; without input it
            // stays there, so that a later run can go on with new input.
            Store(cpu, cpu.completed != first);
            m_instructionAddress = cpu.pc;
            const std::optional<int32_t> value = m_io.NextInput();
            if (!value) {
                return {cpu.completed - first, InterpreterStop::WaitingForInput};
            }
            cpu.words = m_memory.Decoded().data();
            cpu.Fetch(cpu.pc, 1);
            cpu.bus = *value & 15;
            cpu.a = cpu.bus;
            cpu.alu = cpu.bus;
            m_state.EnterFlag = true; // as the user's "Enter" leaves it
            ++cpu.completed;
            break;
        }
        case Pause::Output:
            Output(cpu);
            cpu.words = m_memory.Decoded().data();
            ++cpu.completed;
            break;
        }
    }
}

} // namespace core
