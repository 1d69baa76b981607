// The number conversion of operand fields: never a crash, only ConversionError with the
// field in its message, and the same answer as a separately written reading of the rule.

#include "assembler/str_to_int.h"
#include "fuzz_support.h"

#include <charconv>
#include <exception>
#include <optional>

using fuzz::Fail;
using fuzz::Require;

namespace {

// The rule read a second way, with the standard library's digit conversion: blanks and
// tabs, a sign, a base prefix, digits and nothing after them.
std::optional<int32_t> ReferenceValue(std::string_view field) {
    if (field.size() > 255) {
        return std::nullopt;
    }
    std::string_view rest = field.substr(std::min(field.find_first_not_of(" \t"), field.size()));
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    for (const auto& [prefix, prefixBase] : {std::pair<std::string_view, int>{"0x", 16},
                                             {"0X", 16},
                                             {"$", 16},
                                             {"x", 16},
                                             {"X", 16},
                                             {"%", 2},
                                             {"&", 8}}) {
        if (rest.starts_with(prefix)) {
            base = prefixBase;
            rest.remove_prefix(prefix.size());
            break;
        }
    }
    // from_chars would take a second sign; the digits must be digits of the base only.
    if (rest.empty() || rest.front() == '-' || rest.front() == '+') {
        return std::nullopt;
    }
    uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
    if (error != std::errc() || end != rest.data() + rest.size()) {
        return std::nullopt;
    }
    if (base == 10) {
        const uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
        if (magnitude > limit) {
            return std::nullopt;
        }
        const int64_t value =
            negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        return static_cast<int32_t>(value);
    }
    if (magnitude > 0xFFFFFFFFULL) {
        return std::nullopt;
    }
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    return static_cast<int32_t>(negative ? 0U - bits : bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view field = fuzz::AsText(data, size);
    std::optional<int32_t> value;
    try {
        value = assembler::StrToInt(field);
    } catch (const assembler::ConversionError& error) {
        Require(error.Field() == field, "ConversionError names another field");
        Require(error.Message() == fuzz::ConversionMessage(field),
                "ConversionError message is not the conversion message");
    } catch (const std::exception& error) {
        Fail(std::string("StrToInt threw another exception: ") + error.what());
    } catch (...) {
        Fail("StrToInt threw something that is no std::exception");
    }
    Require(value == ReferenceValue(field), "StrToInt differs from the reference reading");
    if (value) {
        // The decimal text of a result reads back as the same value.
        Require(assembler::StrToInt(std::to_string(*value)) == *value,
                "decimal text of a result reads as another value");
    }
    return 0;
}
