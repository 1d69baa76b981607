#pragma once

#include <cstdint>
#include <string>

namespace core {

/// The model computer's registers, flags and counters. One instance lives for the whole
/// run; the processor, the adder page and the bus page all work on it. Everything starts
/// zero, false or empty.
struct MachineState {
    int32_t RegA = 0;      ///< register A, the accumulator; operand 1 of the adder pages
    int32_t RegB = 0;      ///< register B; operand 2 of the adder pages
    int32_t AluResult = 0; ///< latch of the last ALU result; "Reg A'" on the bus page
    int32_t DataBus = 0;   ///< value the input device put on the data bus
    bool FlagZ = false;    ///< zero flag "Z"
    bool FlagUe = false;   ///< carry flag "Ü"
    bool FlagV = false;    ///< sign flag "V"
    int32_t ProgramCounter = 0;
    int32_t SavedProgramCounter = 0;
    std::string InstructionRegister; ///< shown in the instruction register box
    std::string CurrentInstruction;  ///< opcode word of the instruction being executed
    int32_t CycleStep = 0;           ///< 1..6 inside an instruction, 0 between
    int32_t ClockDelay = 0;          ///< ms per held step; 0 until the clock is first used
    bool CalculatorMode = false;
    bool EnterFlag = false;
    bool StopFlag = false;
    bool CycleDoneFlag = false;
};

} // namespace core
