#pragma once

#include "core/machine_state.h"
#include "core/memory.h"
#include "core/processor.h"
#include "core/run_control.h"
#include "recording_display.h"
#include "support/virtual_clock.h"

#include <QString>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// One processor with everything it talks to: state, memory, a virtual clock, a
/// recording display and calculator, and the clock control on top.
struct ProcessorHarness {
    explicit ProcessorHarness(std::vector<std::string> words = core::Memory::StartupWords())
        : memory(std::move(words)) {}

    core::MachineState state;
    core::Memory memory;
    VirtualClock clock;
    RecordingDisplay display{&clock};
    RecordingCalculator calculator{display};
    core::RunControl control{state, memory, display, clock, calculator};
    core::Processor& processor = control.Proc();

    /// Leaves selection and program counter as the fetch leaves them for the opcode word
    /// at `address`, with hold `delay` per step.
    void AtOpcode(int address, int32_t delay) {
        memory.Select(address);
        state.ProgramCounter = address + 1;
        state.ClockDelay = delay;
    }
    /// Runs MicroStep until the instruction in progress (or the next one) is complete.
    void RunInstruction(int32_t delay) {
        state.ClockDelay = delay;
        do {
            processor.MicroStep(delay);
        } while (state.CycleStep != 0);
    }
    /// The memory as a list for comparisons.
    QStringList Words() const {
        QStringList words;
        for (const std::string& word : memory.Words()) {
            words << QString::fromStdString(word);
        }
        return words;
    }
};

/// `words` followed by "0000" words up to `size` words.
inline std::vector<std::string> Padded(std::vector<std::string> words, size_t size) {
    words.resize(std::max(size, words.size()), "0000");
    return words;
}

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace testing_support
