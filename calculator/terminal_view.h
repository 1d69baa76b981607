#pragma once

#include <string>

namespace calculator {

/// The widgets the calculator terminal shows itself on. The window implements it on the
/// display buttons, the keypad and the clock button; tests record the calls.
class TerminalView {
public:
    virtual ~TerminalView() = default;
    /// Sets the caption of the digit button "bZif<position>" (1 = units .. 5 =
    /// ten-thousands) to `caption`, a decimal number text such as "7" or "10".
    virtual void SetDigitCaption(int position, const std::string& caption) = 0;
    /// Sets the caption of the sign button bVZ to the one character `sign`.
    virtual void SetSignCaption(char sign) = 0;
    /// Enables or disables, in this order, bZif4, bZif5, bOpSub and bPlusMinus: the
    /// controls only the five-digit calculator uses.
    virtual void SetFiveDigitControlsEnabled(bool enabled) = 0;
    /// Enables or disables the processor's clock button bTakt.
    virtual void SetClockEnabled(bool enabled) = 0;
};

} // namespace calculator
