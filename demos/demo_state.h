#pragma once

#include "core/nibble.h"

#include <cstdint>

namespace demos {

/// What the adder page and the bus page share beyond the machine's registers. One
/// instance lives as long as the window; both pages work on it, never on copies.
struct DemoState {
    int32_t AdderSum = 0;            ///< result of the last Add, 0..15 after the operation
    int32_t AdderDifference = 0;     ///< magnitude of the last Sub's result, 0..15
    bool AdderCarry = false;         ///< the last Add overflowed or the last Sub went negative
    int32_t InputNumber = 0;         ///< the bus page's number, set with its four boxes
    core::Nibble InputBits = "0000"; ///< IntToBin4(InputNumber)
    core::Nibble AluBits = "0000";   ///< bits of the bus page's last Add or Sub result
};

} // namespace demos
