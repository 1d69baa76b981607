#pragma once

#include "core/calculator_port.h"
#include "core/machine_state.h"
#include "core/memory.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

/// What a run without a window hands to its user: the output lines and the input values.
class InterpreterIo {
public:
    virtual ~InterpreterIo() = default;
    /// The value the four input boxes hold when IN A is reached outside calculator mode
    /// (only its low four bits count, as there are four boxes), or nothing when the user
    /// has no more input: the run then ends before that instruction.
    virtual std::optional<int32_t> NextInput() = 0;
    /// The line OUT A adds to the output memo outside calculator mode ("9", "2 + 16").
    virtual void OutputLine(std::string_view line) = 0;
};

/// Input and output for a host that has neither: no input, output dropped.
class NoInterpreterIo final : public InterpreterIo {
public:
    std::optional<int32_t> NextInput() override { return std::nullopt; }
    void OutputLine(std::string_view) override {}
};

/// Why a run of the plain interpreter returned.
enum class InterpreterStop {
    Halted,          ///< the last instruction was HLT
    LimitReached,    ///< the requested number of instructions is done
    WaitingForInput, ///< an IN A found no input; it has not begun (ProgramCounter on it)
};

/// What a run of the plain interpreter did.
struct InterpreterRun {
    uint64_t instructions = 0; ///< instructions completed
    InterpreterStop stop = InterpreterStop::LimitReached;
};

/// The model processor without a panel: whole instructions, one after the other, over the
/// words as the memory keeps them decoded. It leaves the state, the memory and its
/// selection, the output and the calculator exactly as the animated Processor leaves them
/// after the same whole instructions, so the command-line tools can use it in its place;
/// it never holds and never draws. Between instructions (CycleStep 0) is where it starts
/// and stops. During a run the registers live in locals of one loop that calls nothing
/// outside; they are written back whenever the host can look: at input, output, an error
/// and the end of the run.
class PlainInterpreter {
public:
    /// Works on the caller's objects; none is owned, all must outlive the interpreter.
    PlainInterpreter(MachineState& state, Memory& memory, CalculatorPort& calculator,
                     InterpreterIo& io);

    /// Runs up to `maxInstructions` whole instructions, ending early after a HLT or at an
    /// IN A without input. A memory address beyond the end throws MemoryIndexError with
    /// the state as the animated processor has it at that point: a failed fetch leaves
    /// CycleStep 1, a failed execution CycleStep 0 with everything done before it.
    InterpreterRun Run(uint64_t maxInstructions);

    /// The address of the last instruction a run reached: fetched, failed in its fetch, or
    /// waiting for input; −1 before any.
    int32_t InstructionAddress() const { return m_instructionAddress; }
    /// Instructions completed by all runs so far, those of a run that threw included.
    uint64_t Completed() const { return m_completed; }

private:
    struct Registers;
    // Why the loop over the registers handed back to Run.
    enum class Pause {
        LimitReached, ///< the instructions asked for are done
        Halt,         ///< a HLT completed
        Input,        ///< an IN A outside calculator mode is next, not yet begun
        Output,       ///< an OUT A is fetched and waits for its output
        Fault,        ///< an execution found the address `fault` beyond the end
        FetchFault,   ///< the fetch from `fault` failed
    };

    Registers Load() const;
    // Writes the registers back; with `fetched`, also what the last fetch of this run left.
    void Store(const Registers& cpu, bool fetched);
    // An execution found the address `cpu.fault` beyond the end.
    [[noreturn]] void Fail(const Registers& cpu);
    // The fetch from `cpu.fault` failed; `fetched`: this run fetched before.
    [[noreturn]] void FailFetch(const Registers& cpu, bool fetched);
    // Runs whole instructions on the registers until the interpreter's count reaches `end`
    // or the host is needed; the registers are as the animated processor has them there.
    Pause Execute(Registers& registers, uint64_t end);
    void Output(const Registers& cpu);

    MachineState& m_state;
    Memory& m_memory;
    CalculatorPort& m_calculator;
    InterpreterIo& m_io;
    int32_t m_instructionAddress = -1;
    uint64_t m_completed = 0;
};

} // namespace core
