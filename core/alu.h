#pragma once

#include <cstdint>

namespace core {

/// `value` + `delta` wrapped to 32 bits, as the machine's integers wrap.
constexpr int32_t WrapAdd(int32_t value, int64_t delta) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value) + delta));
}

/// What the arithmetic-logic unit does with registers A and B.
enum class AluOperation { Add, Sub, And };

/// The arithmetic-logic unit's answer for two register values. It holds the result only;
/// the flags are read off it, so that the answer is one machine word that an interpreter
/// keeps in a register.
struct AluOutcome {
    /// A + B, A − B (both wrapped to 32 bits like the machine's integers) or A AND B.
    int32_t result = 0;

    /// The result is 0.
    constexpr bool Zero() const { return result == 0; }
    /// The result does not fit four bits upwards (above 15): the carry.
    constexpr bool Carry() const { return result > 15; }
    /// The result is below 0.
    constexpr bool Negative() const { return result < 0; }
    /// The result without the carry's 16, as the adder shows a sum.
    constexpr int32_t WithoutCarry() const { return Carry() ? result - 16 : result; }
    /// The magnitude of the result, as the adder shows a difference: no two's complement,
    /// the sign is a lamp of its own. Negating through unsigned keeps the most negative
    /// value as it is instead of overflowing.
    constexpr int32_t Magnitude() const {
        return Negative() ? WrapAdd(0, -int64_t{result}) : result;
    }
    /// The four-bit output: the result without the carry, or its magnitude when negative.
    constexpr int32_t Output() const { return Negative() ? Magnitude() : WithoutCarry(); }
};

/// The one arithmetic-logic unit of the model computer, shared by the processor, the
/// plain interpreter and the adder pages: `operation` applied to `a` and `b`.
constexpr AluOutcome RunAlu(AluOperation operation, int32_t a, int32_t b) {
    switch (operation) {
    case AluOperation::Add:
        return {WrapAdd(a, b)};
    case AluOperation::Sub:
        return {WrapAdd(a, -int64_t{b})};
    case AluOperation::And:
        return {a & b};
    }
    return {};
}

} // namespace core
