#pragma once

// A reference model of the model computer written from its instruction table alone:
// registers, flags, program counter and memory, instruction by instruction, with no
// display, no holds and no phases. It also knows what the calculator keypad writes into
// the protocol cells and what the output instruction does with them in calculator mode.
// Every field is public so that a test can start it from any state it likes.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// The value of a bit string: every '1' adds its weight, anything else adds nothing.
inline int ValueOfWord(const std::string& word) {
    int value = 0;
    for (char c : word) {
        value = 2 * value + (c == '1' ? 1 : 0);
    }
    return value;
}

/// The four-bit word of the low four bits of `value`.
inline std::string LowWord(int value) {
    std::string word;
    for (int bit = 3; bit >= 0; --bit) {
        word += ((value >> bit) & 1) != 0 ? '1' : '0';
    }
    return word;
}

/// One machine as the instruction table describes it.
class ReferenceMachine {
public:
    /// What answers OUT A in calculator mode.
    enum class CalculatorSide {
        Terminal, ///< the calculator terminal: shows the digit group, obeys the clear request
        Counter,  ///< a port that only counts its calls and touches no cell
    };

    /// A machine at address 0 with all registers and flags 0 and `words` as its memory.
    explicit ReferenceMachine(std::vector<std::string> words, bool calculatorMode,
                              CalculatorSide side = CalculatorSide::Terminal)
        : memory(std::move(words)), calculator(calculatorMode), calculatorSide(side) {}

    int a = 0;
    int b = 0;
    int alu = 0;
    int bus = 0;
    bool z = false;
    bool ue = false;
    bool v = false;
    int pc = 0;
    std::vector<std::string> memory;
    bool calculator;
    CalculatorSide calculatorSide;
    bool halted = false;
    QStringList output;                 ///< lines of the output memo
    int flipFlops = -1;                 ///< value on the output flip-flops, −1 before any output
    int calculatorCalls = 0;            ///< OUT A handed to the calculator port
    std::array<int, 3> digits{0, 0, 0}; ///< calculator display bZif3, bZif2, bZif1
    std::deque<int> inputs;             ///< what the user types at each IN A (not calculator)
    int inputsTaken = 0;

    /// The virtual ms the instruction at pc holds with generator II (delay 1): the fetch
    /// (11), the clock pulse of the execution phase (1) and the executor's own holds; IN A
    /// outside calculator mode also waits one second per poll, and the test's user answers at
    /// the first poll.
    int HoldOfNext() const {
        const std::string& code = Word(pc);
        if (!IsInstruction(code)) {
            return 12;
        }
        const int opcode = ValueOfWord(code);
        static const int held[16] = {0, 4, 3, 5, 5, 7, 19, 16, 3, 3, 12, 12, 12, 5, 1, 1};
        int hold = held[opcode];
        if ((opcode == 11 && z) || (opcode == 12 && !ue)) {
            hold = 0; // a jump not taken skips its operand without a sound
        }
        if (opcode == 1 && !calculator) {
            hold += 1000;
        }
        return 12 + hold;
    }

    /// Runs the instruction at pc. Throws std::out_of_range for an address beyond the end.
    void Step() {
        const std::string code = Word(pc);
        const int opcode = ValueOfWord(code);
        pc += 1;
        if (!IsInstruction(code)) {
            return; // no instruction: nothing runs
        }
        switch (opcode) {
        case 0: // HLT
            halted = true;
            break;
        case 1: // IN A
            Input();
            break;
        case 2: // OUT A
            Output();
            break;
        case 3: // ADD B
            Alu(a + b);
            break;
        case 4: // SUB B
            Alu(a - b);
            break;
        case 5: // LD A,n
            a = ValueOfWord(Word(pc));
            pc += 1;
            break;
        case 6: // LD A,(nn)
            a = ValueOfWord(Word(Address()));
            pc += 2;
            break;
        case 7: // LD (nn),A
            Cell(Address()) = LowWord(a);
            pc += 2;
            break;
        case 8: // MOV B,A
            b = a;
            break;
        case 9: // MOV A,B
            a = b;
            break;
        case 10: // JMP nn
            pc = Address();
            break;
        case 11: // JNZ nn
            pc = z ? pc + 2 : Address();
            break;
        case 12: // JC nn
            pc = ue ? Address() : pc + 2;
            break;
        case 13: // AND B
            Alu(a & b);
            break;
        case 14: // RRC: the low four bits turn, bit 0 goes round into bit 3 and the carry
            ue = (a & 1) != 0;
            a = ((a & 15) >> 1) | ((a & 1) << 3);
            break;
        case 15: // RLC: bit 3 goes round into bit 0 and the carry
            ue = (a & 8) != 0;
            a = ((a << 1) & 15) | ((a & 8) >> 3);
            break;
        }
    }

    /// What a click on the calculator key `key` ('0'..'9', '+', '=', 'C') writes into the
    /// protocol cells in "3 St.".
    void PressKey(char key) {
        switch (key) {
        case '+':
            Cell(15) = "1010";
            Cell(16) = "0010";
            Cell(18) = Word(17);
            Cell(17) = "1010";
            break;
        case '=':
            Cell(15) = "1100";
            Cell(16) = "0011";
            break;
        case 'C':
            Cell(15) = "1110";
            break;
        default:
            Cell(15) = LowWord(key - '0');
            break;
        }
    }

private:
    static bool IsInstruction(const std::string& code) {
        return code.size() == 4 && code.find_first_not_of("01") == std::string::npos;
    }
    const std::string& Word(int address) const {
        if (address < 0 || address >= static_cast<int>(memory.size())) {
            throw std::out_of_range("address " + std::to_string(address));
        }
        return memory[static_cast<size_t>(address)];
    }
    std::string& Cell(int address) {
        Word(address);
        return memory[static_cast<size_t>(address)];
    }
    /// The two-word address behind the opcode, low word first.
    int Address() const { return 16 * ValueOfWord(Word(pc + 1)) + ValueOfWord(Word(pc)); }

    /// The flags come from the raw result; A gets it reduced by 16 once, then made positive.
    void Alu(int raw) {
        z = raw == 0;
        ue = raw > 15 || (calculator && raw < 0);
        v = raw < 0;
        if (raw > 15) {
            raw -= 16;
        }
        a = raw < 0 ? -raw : raw;
        alu = a;
    }

    /// The key cell in calculator mode, else the next typed value; no flag changes.
    void Input() {
        if (calculator) {
            a = ValueOfWord(Word(15));
        } else {
            a = inputs.empty() ? 0 : inputs.front();
            if (!inputs.empty()) {
                inputs.pop_front();
            }
            ++inputsTaken;
        }
        alu = a;
        bus = a;
    }

    void Output() {
        flipFlops = a & 15;
        if (!calculator) {
            output << QString::number(a) + (ue ? " + 16" : "");
            return;
        }
        ++calculatorCalls;
        if (calculatorSide == CalculatorSide::Counter) {
            return;
        }
        const std::string select = Word(16);
        const int units = select == "0001" ? 3 : select == "0010" ? 6 : select == "0011" ? 9 : -1;
        if (units > 0) {
            digits = {ValueOfWord(Word(units + 2)), ValueOfWord(Word(units + 1)),
                      ValueOfWord(Word(units))};
        }
        if (Word(17) == "1110") {
            for (int cell = 3; cell <= 11; ++cell) {
                Cell(cell) = "0000";
            }
            Cell(15) = "1111";
            Cell(16) = "0001";
            Cell(17) = "0000";
            digits = {0, 0, 0};
        }
    }
};

} // namespace testing_support
