#include "core/headless.h"

namespace core {

HeadlessRunResult RunUntilHalt(Processor& processor, uint64_t maxInstructions) {
    MachineState& state = processor.State();
    HeadlessRunResult result;
    while (result.instructions < maxInstructions) {
        processor.CompleteInstruction(state.ClockDelay);
        ++result.instructions;
        if (DecodeOpcode(state.CurrentInstruction) == 0) { // HLT
            result.halted = true;
            break;
        }
    }
    return result;
}

} // namespace core
