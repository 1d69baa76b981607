#pragma once

#include "calculator/calculator_terminal.h"
#include "calculator/terminal_view.h"
#include "core/machine_state.h"
#include "core/memory.h"
#include "core/processor_display.h"
#include "core/run_control.h"
#include "support/virtual_clock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace examples_support {

/// Address of the calculator program's input loop (its first IN A).
inline constexpr int kInputLoopAddress = 41;

/// A processor page without a window whose clock section has "Taktgenerator II" selected.
class GeneratorTwoDisplay final : public core::NullProcessorDisplay {
public:
    core::ClockMode SelectedClockMode() const override { return core::ClockMode::TaktgeneratorII; }
    void SetTaktEnabled(bool enabled) override { m_taktEnabled = enabled; }
    /// Whether "Takt" is enabled.
    bool TaktEnabled() const { return m_taktEnabled; }

private:
    bool m_taktEnabled = true;
};

/// The calculator display as its buttons would show it.
class DisplayView final : public calculator::TerminalView {
public:
    void SetDigitCaption(int position, const std::string& caption) override {
        m_digits.at(static_cast<size_t>(position - 1)) = caption;
    }
    void SetSignCaption(char sign) override { m_sign = sign; }
    void SetFiveDigitControlsEnabled(bool) override {}
    void SetClockEnabled(bool) override {}

    /// The display read from left to right: bVZ, bZif5 .. bZif1, e.g. "+00012".
    std::string Text() const {
        return std::string(1, m_sign) + m_digits[4] + m_digits[3] + m_digits[2] + m_digits[1] +
               m_digits[0];
    }

private:
    std::array<std::string, 5> m_digits{"0", "0", "0", "0", "0"};
    char m_sign = '+';
};

/// What one typed key led to.
struct KeyOutcome {
    std::string key;                      ///< the key's object name, e.g. "bZahl7"
    std::string display;                  ///< the display once the program had taken the key
    uint64_t clickedAt = 0;               ///< virtual ms of the click
    uint64_t takenAt = 0;                 ///< virtual ms when the key cell was back to "1111"
    uint64_t backInLoopAt = 0;            ///< virtual ms when the input loop's IN A began its fetch
    std::vector<std::string> resultCells; ///< cells 9, 10, 11 once the key was taken
};

/// The calculator machine program loaded from its .MPR file (so calculator mode is on)
/// and run by the clock with "Taktgenerator II", the keypad clicked through the
/// calculator terminal. Everything is held on a virtual clock: nothing really waits.
class CalculatorRig {
public:
    /// Loads the machine program at `mprPath` as "Lade Prg." does. Throws the file
    /// errors of loading.
    explicit CalculatorRig(const std::string& mprPath);
    CalculatorRig(const CalculatorRig&) = delete;
    CalculatorRig& operator=(const CalculatorRig&) = delete;

    /// Clicks "Takt" and types `keys` (object names of keypad buttons): the first at
    /// virtual time `firstAt`, each further one `delays[i]` ms (0 when not given) after
    /// the program has taken the previous key (key cell back to "1111"). After the last
    /// key is taken and the program is back in its input loop, "Stop" ends the run.
    /// A key that is not taken within `keyTimeout` ms ends the run early; the outcome
    /// then lacks that key and the rest.
    std::vector<KeyOutcome> Type(const std::vector<std::string>& keys,
                                 const std::vector<uint64_t>& delays = {}, uint64_t firstAt = 1000,
                                 uint64_t keyTimeout = 10000);

    core::MachineState state;
    core::Memory memory;
    testing_support::VirtualClock clock;
    GeneratorTwoDisplay display;
    DisplayView view;
    calculator::CalculatorTerminal terminal{memory, view};
    core::RunControl control{state, memory, display, clock, terminal};

    /// When set, Type clicks each further key its delay after the program is back in its
    /// input loop instead of after the key cell is back to "1111".
    bool clickAfterLoop = false;

    /// True while the program begins fetching its input loop's first instruction with
    /// no key waiting.
    bool BackInInputLoop() const;

private:
    void OnHold();
    void Click(size_t index);
    void Finish();

    std::vector<std::string> m_keys;
    std::vector<uint64_t> m_delays;
    std::vector<KeyOutcome> m_outcomes;
    size_t m_next = 0;           ///< index of the next key to click
    bool m_keyPending = false;   ///< a clicked key has not been taken yet
    bool m_awaitingLoop = false; ///< taken, but the program is not back in its loop yet
    bool m_clickScheduled = false;
    uint64_t m_keyTimeout = 0;
};

} // namespace examples_support
