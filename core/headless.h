#pragma once

#include "core/calculator_port.h"
#include "core/hold_clock.h"
#include "core/machine_state.h"
#include "core/memory.h"
#include "core/processor.h"
#include "core/processor_display.h"

#include <cstdint>

namespace core {

/// A clock whose holds return at once: for running machine programs without a window.
class ImmediateClock final : public HoldClock {
public:
    void WaitPumping(uint32_t) override {}
    void Terminate() override { m_terminated = true; }
    bool Terminated() const override { return m_terminated; }

private:
    bool m_terminated = false;
};

/// How a headless run ended.
struct HeadlessRunResult {
    uint64_t instructions = 0; ///< instructions completed (phase 6 reached its end)
    bool halted = false;       ///< the last one was HLT
};

/// Runs whole instructions through the real instruction cycle, holding with the state's
/// ClockDelay, until a HLT has been executed or `maxInstructions` are done. An instruction
/// begun before stays counted as one when it completes. IN A outside calculator mode still
/// waits for EnterFlag: the host supplies input from its HoldClock (ticking its display's
/// boxes and setting EnterFlag inside WaitPumping) or terminates the clock. Errors
/// (MemoryIndexError) propagate with the state reached.
HeadlessRunResult RunUntilHalt(Processor& processor, uint64_t maxInstructions);

/// A processor with no window: a display that shows nothing, a clock that never holds and
/// no calculator terminal, on the caller's state and memory.
class HeadlessProcessor {
public:
    HeadlessProcessor(MachineState& state, Memory& memory)
        : m_processor(state, memory, m_display, m_clock, m_calculator) {}
    HeadlessProcessor(const HeadlessProcessor&) = delete;
    HeadlessProcessor& operator=(const HeadlessProcessor&) = delete;

    /// The processor.
    Processor& Proc() { return m_processor; }
    /// See RunUntilHalt.
    HeadlessRunResult Run(uint64_t maxInstructions) {
        return RunUntilHalt(m_processor, maxInstructions);
    }

private:
    NullProcessorDisplay m_display;
    ImmediateClock m_clock;
    NullCalculatorPort m_calculator;
    Processor m_processor;
};

} // namespace core
