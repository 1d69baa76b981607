#pragma once

namespace core {

/// Where the output instruction sends register A in calculator mode: the calculator
/// terminal's display, which reads its digits from the calculator's memory cells.
class CalculatorPort {
public:
    virtual ~CalculatorPort() = default;
    /// Updates the calculator display from the memory (and serves its clear request).
    /// May throw MemoryIndexError when the memory is too short for the calculator cells.
    virtual void CalculatorOutput() = 0;
};

/// A port that does nothing, for a processor without a calculator terminal.
class NullCalculatorPort final : public CalculatorPort {
public:
    void CalculatorOutput() override {}
};

} // namespace core
