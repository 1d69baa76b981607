#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace assembler {

/// An operand field that is not a number: the message is «"<field>" is an invalid integer»,
/// the field exactly as it was passed (blanks, tabs and any bytes included). what() is a C
/// string and so ends at a NUL byte in the field; Message() keeps every byte.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view field);

    /// The whole message, byte for byte.
    const std::string& Message() const { return m_message; }
    /// The field whose conversion failed, byte for byte.
    const std::string& Field() const { return m_field; }

private:
    std::string m_field;
    std::string m_message;
};

/// The 32-bit signed value of `field`, read the way the classroom computer's platform reads
/// integers: leading blanks and tabs are skipped, then an optional "+" or "-", then either
/// decimal digits or one of the prefixes "$", "x", "X", "0x", "0X" (hexadecimal), "%" (dual)
/// or "&" (octal) followed by its digits. Nothing may follow the digits. Decimal values
/// must lie in -2147483648..2147483647; prefixed values may use up to 32 bits and are taken
/// as a 32-bit pattern ("$FFFFFFFF" is -1, "-$FFFFFFFF" is 1). A field longer than 255 bytes
/// is never a number. Throws ConversionError for everything else.
int32_t StrToInt(std::string_view field);

} // namespace assembler
