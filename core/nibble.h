#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

/// A memory word or register value: the characters '0' and '1', most significant bit first.
/// Normally four characters; other lengths occur (any text may stand on a program line).
using Nibble = std::string;

/// The bit string of `value`, zero-filled on the left to at least four characters.
/// A negative value gives the bits of its absolute value (-3 gives "0011").
std::string IntToBin4(int32_t value);

/// The value of a bit string of any length: every '1' adds its weight, every other
/// character counts as 0. Weights and sum wrap at 32 bits like the machine's integers.
int32_t BinToInt(std::string_view bits);

/// The character for bit `bit` (0 = last character); a missing character counts as '0'.
char BitAt(std::string_view bits, int bit);

/// The last four characters of `bits` (all of it when it is shorter).
std::string LastFourChars(std::string_view bits);

} // namespace core
