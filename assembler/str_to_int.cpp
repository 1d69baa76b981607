#include "assembler/str_to_int.h"

namespace assembler {

namespace {

std::string InvalidIntegerMessage(std::string_view field) {
    // Built by appending rather than with operator+, which gcc 12 misreads at -O2 as an
    // overlapping copy (-Wrestrict).
    std::string message;
    message.reserve(field.size() + 24);
    message.append(1, '"').append(field).append("\" is an invalid integer");
    return message;
}

} // namespace

ConversionError::ConversionError(std::string_view field)
    : std::runtime_error(InvalidIntegerMessage(field)), m_field(field),
      m_message(InvalidIntegerMessage(field)) {}

namespace {

// The platform reads integers through a short string of at most 255 characters and refuses
// anything longer outright, even a long run of leading zeros or blanks.
constexpr size_t kMaxFieldLength = 255;

// The value of one digit character in any base up to 16, or 16 for a non-digit.
unsigned DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    return 16;
}

} // namespace

int32_t StrToInt(std::string_view field) {
    if (field.size() > kMaxFieldLength) {
        throw ConversionError(field);
    }
    size_t pos = 0;
    while (pos < field.size() && (field[pos] == ' ' || field[pos] == '\t')) {
        ++pos;
    }
    bool negative = false;
    if (pos < field.size() && (field[pos] == '-' || field[pos] == '+')) {
        negative = field[pos] == '-';
        ++pos;
    }
    unsigned base = 10;
    if (pos < field.size()) {
        const char c = field[pos];
        if (c == '$' || c == 'x' || c == 'X') {
            base = 16;
            ++pos;
        } else if (c == '%') {
            base = 2;
            ++pos;
        } else if (c == '&') {
            base = 8;
            ++pos;
        } else if (c == '0' && pos + 1 < field.size() &&
                   (field[pos + 1] == 'x' || field[pos + 1] == 'X')) {
            base = 16;
            pos += 2;
        }
    }
    if (pos >= field.size()) {
        // A sign or prefix without digits, or nothing but blanks.
        throw ConversionError(field);
    }
    // Decimal numbers are range-checked as signed values (the negative side reaches one
    // further); prefixed numbers are bit patterns and may fill all 32 bits.
    const uint64_t limit = base == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 0xFFFFFFFFULL;
    uint64_t value = 0;
    for (; pos < field.size(); ++pos) {
        const unsigned digit = DigitValue(field[pos]);
        if (digit >= base) {
            throw ConversionError(field);
        }
        value = value * base + digit;
        if (value > limit) {
            throw ConversionError(field);
        }
    }
    // Negation and the cast work modulo 2^32, so "-$80000001" wraps to 2147483647.
    uint32_t bits = static_cast<uint32_t>(value);
    if (negative) {
        bits = 0U - bits;
    }
    return static_cast<int32_t>(bits);
}

} // namespace assembler
