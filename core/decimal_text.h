#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace core {

/// A 32-bit integer written in decimal, held on the stack so that showing a number on
/// the panel costs no allocation.
class DecimalText {
public:
    explicit DecimalText(int32_t value) {
        m_length = static_cast<size_t>(
            std::to_chars(m_digits, m_digits + sizeof m_digits, value).ptr - m_digits);
    }
    /// The digits, with a leading '-' for a negative value.
    std::string_view View() const { return {m_digits, m_length}; }

private:
    char m_digits[12];
    size_t m_length;
};

} // namespace core
