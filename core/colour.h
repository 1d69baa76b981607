#pragma once

#include <cstdint>

namespace core {

/// The colours the processor panel uses, as 24-bit values written $00BBGGRR (blue in the
/// high byte, red in the low byte), so that the core needs no GUI types. The window turns
/// them into its own colour type with RedOf/GreenOf/BlueOf.
enum class Colour : uint32_t {
    Black = 0x000000,      ///< a 0 bit; a written memory's CE and R/W line
    Red = 0x0000FF,        ///< a 1 bit or an active line
    Green = 0x008000,      ///< captions of the control unit
    Maroon = 0x000080,     ///< an idle control line
    Navy = 0x800000,       ///< an idle address line or a 0 on it
    Teal = 0x808000,       ///< an idle clock line
    MoneyGreen = 0xC0DCC0, ///< fill of the micro-control box
    SkyBlue = 0xF0CAA6,    ///< fill of the program-counter box
    Cream = 0xF0FBFF,      ///< fill of the decoder and instruction-register boxes, memory list
};

/// The red part 0..255 of `colour`.
constexpr int RedOf(Colour colour) {
    return static_cast<int>(static_cast<uint32_t>(colour) & 0xFFu);
}
/// The green part 0..255 of `colour`.
constexpr int GreenOf(Colour colour) {
    return static_cast<int>((static_cast<uint32_t>(colour) >> 8) & 0xFFu);
}
/// The blue part 0..255 of `colour`.
constexpr int BlueOf(Colour colour) {
    return static_cast<int>((static_cast<uint32_t>(colour) >> 16) & 0xFFu);
}

/// Red for a 1 bit (or a true flag), black for a 0.
constexpr Colour LevelColour(bool high) {
    return high ? Colour::Red : Colour::Black;
}

} // namespace core
