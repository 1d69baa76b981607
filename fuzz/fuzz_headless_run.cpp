// The headless processor on arbitrary memory images for a bounded number of instructions:
// every run ends at HLT, at the bound or with MemoryIndexError, and nothing else happens.
//
// Input layout: byte 0 holds switches, bytes 1-4 the start state, byte 5 the bound; the
// rest is the memory image, either one word per byte (a nibble, or one of the odd words
// below) or, with switch kTextImage, the bytes of a machine-program file.

#include "calculator/calculator_terminal.h"
#include "calculator/mpr_file.h"
#include "core/headless.h"
#include "core/nibble.h"
#include "fuzz_support.h"

#include <array>
#include <exception>

using fuzz::Fail;
using fuzz::Require;

namespace {

enum Switch : uint8_t {
    kCalculatorMode = 1 << 0, ///< the program runs as a calculator program
    kAnimated = 1 << 1,       ///< a display that asks for every line and caption
    kTextImage = 1 << 2,      ///< the image is a file's bytes, not one word per byte
    kWindowClosed = 1 << 3,   ///< the clock is terminated: the input wait ends at once
    // bits 4-7: the ticked input boxes
};

// Words that a file may hold besides nibbles: empty, short, long, with blanks, other text.
constexpr std::array<std::string_view, 32> OddWords{"",
                                                    " ",
                                                    "0",
                                                    "1",
                                                    "01",
                                                    "101",
                                                    "00000",
                                                    "10000",
                                                    "11111",
                                                    "000000001",
                                                    "11111111111111111111111111111111",
                                                    "10000000000000000000000000000000",
                                                    "1111111111111111111111111111111111111111",
                                                    "1000000000000000000000000000000000000000",
                                                    "  01",
                                                    "0101 ",
                                                    "1 01",
                                                    " 1111",
                                                    "0101  0011",
                                                    "1010  0000   1000",
                                                    "0000   1000",
                                                    "abcd",
                                                    "2222",
                                                    "1111\t",
                                                    "\xEF\xBB\xBF"
                                                    "0101",
                                                    "\xFF\xFE",
                                                    "0x1F",
                                                    "-101",
                                                    std::string_view("1\0"
                                                                     "01",
                                                                     4),
                                                    "111",
                                                    "1110",
                                                    "0111"};

// A display that takes no part in drawing unless asked to, answers with the ticked boxes
// and receives the output lines.
class FuzzDisplay final : public core::NullProcessorDisplay {
public:
    FuzzDisplay(bool animated, unsigned ticked) : m_animated(animated), m_ticked(ticked) {}
    bool Animates() const override { return m_animated; }
    bool InputBoxTicked(int bit) const override { return ((m_ticked >> bit) & 1U) != 0; }
    void AppendOutputLine(std::string_view line) override {
        Require(!line.empty(), "OUT A appended an empty line");
        ++m_outputLines;
    }

private:
    bool m_animated;
    unsigned m_ticked;
    uint64_t m_outputLines = 0;
};

// The clock of a host that has typed ahead: every hold returns at once with "Enter"
// pressed, so the input instruction never waits. Counts its holds so that an instruction
// that holds for ever is caught.
class TypedAheadClock final : public core::HoldClock {
public:
    TypedAheadClock(core::MachineState& state, bool closed) : m_state(state), m_closed(closed) {}
    void WaitPumping(uint32_t) override {
        m_state.EnterFlag = true;
        Require(++m_holds < 100'000'000, "a run held the clock without end");
    }
    void Terminate() override { m_closed = true; }
    bool Terminated() const override { return m_closed; }

private:
    core::MachineState& m_state;
    bool m_closed;
    uint64_t m_holds = 0;
};

class NoTerminalView final : public calculator::TerminalView {
public:
    void SetDigitCaption(int, const std::string&) override {}
    void SetSignCaption(char) override {}
    void SetFiveDigitControlsEnabled(bool) override {}
    void SetClockEnabled(bool) override {}
};

uint8_t Take(std::string_view& bytes) {
    if (bytes.empty()) {
        return 0;
    }
    const auto byte = static_cast<uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    return byte;
}

std::vector<std::string> MemoryImage(std::string_view bytes, bool text) {
    if (text) {
        return calculator::SplitMachineProgram(bytes);
    }
    std::vector<std::string> words;
    words.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        words.emplace_back(byte >= 0xE0 ? std::string(OddWords[byte - 0xE0])
                                        : core::IntToBin4(byte & 0x0F));
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = fuzz::AsText(data, size);
    const uint8_t switches = Take(bytes);
    core::MachineState state;
    state.RegA = Take(bytes);
    state.RegB = Take(bytes);
    const uint8_t flags = Take(bytes);
    state.FlagZ = (flags & 1) != 0;
    state.FlagUe = (flags & 2) != 0;
    state.FlagV = (flags & 4) != 0;
    state.ProgramCounter = flags >> 3; // mostly 0; beyond the end now and then
    state.ClockDelay = Take(bytes) & 0x03;
    const uint64_t bound = 1 + uint64_t{Take(bytes)} * 4;
    state.CalculatorMode = (switches & kCalculatorMode) != 0;

    core::Memory memory(MemoryImage(bytes, (switches & kTextImage) != 0));
    const int length = memory.Size();
    FuzzDisplay display((switches & kAnimated) != 0, switches >> 4);
    TypedAheadClock clock(state, (switches & kWindowClosed) != 0);
    NoTerminalView view;
    calculator::CalculatorTerminal terminal(memory, view);
    core::Processor processor(state, memory, display, clock, terminal);

    try {
        const core::HeadlessRunResult result = core::RunUntilHalt(processor, bound);
        Require(result.instructions <= bound, "ran past the bound");
        Require(result.halted || result.instructions == bound, "stopped before HLT and bound");
        Require(!result.halted || core::DecodeOpcode(state.CurrentInstruction) == 0,
                "reported HLT after another instruction");
        Require(state.CycleStep == 0, "ended inside an instruction");
    } catch (const core::MemoryIndexError& error) {
        Require(error.size() == length, "index error names another memory size");
        Require(error.index() < 0 || error.index() >= length, "index error for a valid address");
    } catch (const std::exception& error) {
        Fail(std::string("the run threw: ") + error.what());
    } catch (...) {
        Fail("the run threw something that is no std::exception");
    }
    Require(memory.Size() == length, "the run changed the memory's length");
    return 0;
}
