#include "core/nibble.h"

namespace core {

std::string IntToBin4(int32_t value) {
    if (value >= 0 && value <= 15) {
        // The usual case, a four-bit value: its digits at once, without the loops below.
        return {static_cast<char>('0' + ((value >> 3) & 1)),
                static_cast<char>('0' + ((value >> 2) & 1)),
                static_cast<char>('0' + ((value >> 1) & 1)), static_cast<char>('0' + (value & 1))};
    }
    std::string text;
    // Truncating division keeps the remainder's sign, so -1 counts as a set bit and a
    // negative value yields the digits of its magnitude, as the machine's routine does.
    do {
        text.insert(text.begin(), value % 2 != 0 ? '1' : '0');
        value /= 2;
    } while (value != 0);
    while (text.size() < 4) {
        text.insert(text.begin(), '0');
    }
    return text;
}

int32_t BinToInt(std::string_view bits) {
    uint32_t weight = 1;
    uint32_t sum = 0;
    // Unsigned arithmetic gives the 32-bit wrap of the original integers without
    // undefined behaviour: the 32nd place adds 2^31 (read back as -2147483648) and
    // every place further left has weight 0.
    for (auto it = bits.rbegin(); it != bits.rend(); ++it) {
        if (*it == '1') {
            sum += weight;
        }
        weight <<= 1;
    }
    return static_cast<int32_t>(sum);
}

char BitAt(std::string_view bits, int bit) {
    if (bit < 0 || static_cast<size_t>(bit) >= bits.size()) {
        return '0';
    }
    return bits[bits.size() - 1 - static_cast<size_t>(bit)];
}

std::string LastFourChars(std::string_view bits) {
    return std::string(bits.size() > 4 ? bits.substr(bits.size() - 4) : bits);
}

} // namespace core
