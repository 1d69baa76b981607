#include "core/decimal_text.h"
#include "core/nibble.h"
#include "core/processor.h"

#include <string>

namespace core {

namespace {

// The calculator program's key cell, which IN A reads in calculator mode.
constexpr int CalculatorKeyCell = 15;

} // namespace

Processor::OperandWord Processor::ReadOperandWord(bool shortWait) {
    m_panel.ClockPulse(StepDelay());
    m_state.ProgramCounter = WrapAdd(m_state.ProgramCounter, 1);
    ShowProgramCounter();
    m_panel.ShowAddress(m_memory.Selected() + 1);
    Hold(StepDelay());
    Line(ControlLine::LSpCE, Colour::Red);
    // Looked at again: the user may have clicked another word while the step held.
    m_memory.Select(m_memory.Selected() + 1);
    Hold(shortWait ? int64_t{StepDelay()} : 2 * int64_t{StepDelay()});
    OperandWord word = SelectedOperand();
    m_panel.ShowDataBus(word.text, word.value);
    Hold(2 * int64_t{StepDelay()});
    m_panel.ShowAddressBus(ProcessorPanel::IdleAddress);
    return word;
}

Processor::OperandWord Processor::SelectedOperand() const {
    const std::string& selected = SelectedWord();
    return OperandWord{selected, BinToInt(selected), selected.size()};
}

int32_t Processor::ReadOperandAddress() {
    const OperandWord low = ReadOperandWord(false);
    const OperandWord high = ReadOperandWord(false);
    // The second word is the high-order part of the address.
    return JoinedValue(high.value, low.length, low.value);
}

void Processor::EnterOperandAddress(int32_t address) {
    m_state.SavedProgramCounter = m_state.ProgramCounter;
    m_state.ProgramCounter = address;
    m_memory.Select(address);
    ShowProgramCounter();
}

void Processor::ReturnFromOperandAddress() {
    m_state.ProgramCounter = m_state.SavedProgramCounter;
    m_memory.Select(m_state.ProgramCounter);
    ShowProgramCounter();
}

void Processor::LoadRegisterA(const OperandWord& word) {
    Line(ControlLine::LStRegA, Colour::Red);
    Hold(StepDelay());
    m_panel.ShowRegisterA(word.text, word.value);
    Hold(StepDelay());
    Line(ControlLine::LStRegA, Colour::Maroon);
    m_state.RegA = word.value;
}

void Processor::ShowOutputFlipFlops(std::string_view bits) {
    for (int bit = 0; bit < 4; ++bit) {
        m_display.SetOutputFlipFlop(bit, BitAt(bits, bit) == '1');
    }
}

void Processor::ExecuteAlu(AluOperation op) {
    m_panel.ClockPulse(StepDelay());
    // AND drives the subtract line: the ALU has no line of its own for it.
    const ControlLine line = op == AluOperation::Add ? ControlLine::LStAdd : ControlLine::LStSub;
    Line(line, Colour::Red);
    Hold(2 * int64_t{StepDelay()});
    Line(line, Colour::Maroon);

    const AluOutcome outcome = RunAlu(op, m_state.RegA, m_state.RegB);
    m_state.AluResult = outcome.result;
    m_state.FlagZ = outcome.Zero();
    m_state.FlagUe = outcome.Carry();
    m_state.FlagV = outcome.Negative();
    if (outcome.Negative() && m_state.CalculatorMode) {
        m_state.FlagUe = true;
    }
    m_panel.ShowAluFlags(m_state.FlagZ, m_state.FlagUe, m_state.FlagV);

    m_state.AluResult = outcome.Output();
    const std::string bits = IntToBin4(m_state.AluResult);
    m_panel.ShowAluOutput(bits);
    m_state.RegA = m_state.AluResult;

    Line(ControlLine::LStRegA, Colour::Red);
    Hold(2 * int64_t{StepDelay()});
    m_panel.ShowRegisterA(bits, m_state.RegA);
    Line(ControlLine::LStRegA, Colour::Maroon);
}

void Processor::LoadImmediate() {
    const OperandWord word = ReadOperandWord(true);
    LoadRegisterA(word);
    Line(ControlLine::LSpCE, Colour::Maroon);
    m_panel.ShowDataBus("0000", 0);
}

void Processor::LoadFromMemory() {
    const int32_t address = ReadOperandAddress();
    EnterOperandAddress(address);
    m_panel.ClockPulse(StepDelay());
    m_panel.ShowAddress(address);
    Hold(StepDelay());
    Line(ControlLine::LSpCE, Colour::Red);
    Hold(StepDelay());
    const OperandWord word = SelectedOperand();
    m_panel.ShowDataBus(word.text, word.value);
    Hold(2 * int64_t{StepDelay()});
    m_panel.ShowAddressBus(ProcessorPanel::IdleAddress);
    LoadRegisterA(word);
    Line(ControlLine::LSpCE, Colour::Maroon);
    m_panel.ShowDataBus("0000", 0);
    ReturnFromOperandAddress();
}

void Processor::StoreToMemory() {
    const int32_t address = ReadOperandAddress();
    EnterOperandAddress(address);
    m_panel.ClockPulse(StepDelay());
    Line(ControlLine::LStRegA1, Colour::Red);
    std::string bits = LastFourChars(IntToBin4(m_state.RegA));
    m_panel.ShowDataBus(bits, m_state.RegA);
    Line(ControlLine::LStRegA1, Colour::Maroon);
    Hold(2 * int64_t{StepDelay()});
    Line(ControlLine::LSpRW, Colour::Red);
    m_memory.Replace(m_state.ProgramCounter, std::move(bits));
    Hold(StepDelay());
    // After a write the memory lines go black rather than back to idle maroon.
    Line(ControlLine::LSpCE, Colour::Black);
    Line(ControlLine::LSpRW, Colour::Black);
    ReturnFromOperandAddress();
}

void Processor::MoveRegister(Register dest) {
    m_panel.ClockPulse(StepDelay());
    if (dest == Register::B) {
        m_state.RegB = m_state.RegA;
        Line(ControlLine::LStRegB, Colour::Red);
        Hold(StepDelay());
        m_panel.ShowRegisterB(IntToBin4(m_state.RegB), m_state.RegB);
        Hold(StepDelay());
        Line(ControlLine::LStRegB, Colour::Maroon);
    } else {
        m_state.RegA = m_state.RegB;
        Line(ControlLine::LStRegA, Colour::Red);
        Hold(StepDelay());
        m_panel.ShowRegisterA(IntToBin4(m_state.RegA), m_state.RegA);
        Hold(StepDelay());
        Line(ControlLine::LStRegA, Colour::Maroon);
    }
}

void Processor::InputA() {
    std::string bits;
    if (m_state.CalculatorMode) {
        bits = m_memory.WordAt(CalculatorKeyCell);
        m_state.DataBus = BinToInt(bits);
        m_panel.ShowDataBus(bits, m_state.DataBus);
    } else {
        m_display.ShowInputDevice();
        m_state.DataBus = 0;
        m_state.EnterFlag = false;
        // "Enter" only sets a flag; it is looked at once per second. Closing the window
        // (or a Reset or load waiting for the run to end) ends the wait too.
        do {
            m_clock.WaitPumping(1000);
        } while (!m_state.EnterFlag && !m_clock.Terminated() && !m_inputWaitAbandoned);
        int32_t value = 0;
        for (int bit = 0; bit < 4; ++bit) {
            if (m_display.InputBoxTicked(bit)) {
                value += 1 << bit;
            }
        }
        m_state.DataBus = value;
        bits = IntToBin4(m_state.DataBus);
        m_panel.ShowDataBus(bits, m_state.DataBus);
        m_display.HideInputDevice();
    }
    Line(ControlLine::LStRegA, Colour::Red);
    m_state.RegA = m_state.DataBus;
    m_state.AluResult = m_state.DataBus;
    Hold(2 * int64_t{StepDelay()});
    for (int bit = 0; bit < 4; ++bit) {
        m_display.SetRegisterLine(Register::A, bit, LevelColour(BitAt(bits, bit) == '1'));
    }
    Line(ControlLine::LStRegA, Colour::Maroon);
    m_display.SetRegisterText(Register::A, DecimalText(m_state.RegA).View());
    Hold(2 * int64_t{StepDelay()});
    m_panel.ShowDataBus("0000", 0);
}

void Processor::OutputA() {
    m_panel.ClockPulse(StepDelay());
    Line(ControlLine::LStRegA1, Colour::Red);
    const std::string bits = IntToBin4(m_state.RegA);
    m_panel.ShowDataBus(bits, m_state.RegA);
    if (m_state.CalculatorMode) {
        Hold(2 * int64_t{StepDelay()});
        Line(ControlLine::LStRegA1, Colour::Maroon);
        ShowOutputFlipFlops(bits);
        m_calculator.CalculatorOutput();
        return;
    }
    m_panel.ShowFlagRegister(m_state.FlagUe, m_state.FlagZ, m_state.FlagV);
    std::string line = std::to_string(m_state.RegA);
    if (m_state.FlagUe) {
        line += " + 16";
    }
    m_display.AppendOutputLine(line);
    Hold(2 * int64_t{StepDelay()});
    Line(ControlLine::LStRegA1, Colour::Maroon);
    ShowOutputFlipFlops(bits);
}

void Processor::Jump() {
    const int32_t address = ReadOperandAddress();
    m_state.ProgramCounter = address;
    m_memory.Select(address);
    ShowProgramCounter();
}

void Processor::JumpIfNotZero() {
    if (!m_state.FlagZ) {
        Jump();
    } else {
        m_state.ProgramCounter = WrapAdd(m_state.ProgramCounter, 2);
    }
}

void Processor::JumpIfCarry() {
    if (m_state.FlagUe) {
        Jump();
    } else {
        m_state.ProgramCounter = WrapAdd(m_state.ProgramCounter, 2);
    }
}

void Processor::Halt() {
    m_display.SetTaktEnabled(false);
}

void Processor::RotateRight() {
    const std::string s = LastFourChars(IntToBin4(m_state.RegA));
    m_state.FlagUe = s[3] == '1';
    const char rotated[4] = {s[3], s[0], s[1], s[2]};
    FinishRotation(std::string_view(rotated, 4));
}

void Processor::RotateLeft() {
    const std::string s = LastFourChars(IntToBin4(m_state.RegA));
    m_state.FlagUe = s[0] == '1';
    const char rotated[4] = {s[1], s[2], s[3], s[0]};
    FinishRotation(std::string_view(rotated, 4));
}

void Processor::FinishRotation(std::string_view bits) {
    m_state.RegA = BinToInt(bits);
    m_panel.ShowRegisterA(bits, m_state.RegA);
    m_panel.ShowAluFlags(m_state.FlagZ, m_state.FlagUe, m_state.FlagV);
    Hold(StepDelay());
}

} // namespace core
