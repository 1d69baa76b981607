#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// A command line the tool cannot use; what() is the German message for the user.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One option a tool understands.
struct OptionSpec {
    std::string_view name;  ///< as typed, dashes included: "--eingabe", "-o"
    bool takesValue;        ///< "--name VALUE" or "--name=VALUE"; otherwise a plain switch
    std::string_view alias; ///< a second spelling of the same option, or empty
};

/// A command line split into options and the other arguments.
struct ParsedArguments {
    /// The options given, by their OptionSpec::name; a switch maps to the empty text.
    std::map<std::string, std::string, std::less<>> options;
    /// The arguments that are no option, in order.
    std::vector<std::string> positional;

    /// True when option `name` was given.
    bool Has(std::string_view name) const { return options.contains(name); }
    /// The value of option `name`, or nothing when it was not given.
    std::optional<std::string> Value(std::string_view name) const;
};

/// Splits `args` (without the program name) by `specs`. An argument beginning with '-'
/// is an option, except a lone "-" and everything after "--". A value is the rest of the
/// argument after '=' or else the next argument, whatever it looks like. Throws
/// UsageError for an unknown option, a missing value, a value given to a switch and an
/// option given twice.
ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               std::span<const OptionSpec> specs);

/// True when "--help" or "-h" stands before any "--" in `args`.
bool AsksForHelp(const std::vector<std::string>& args);

/// The whole number written in `text` in decimal digits only (no sign, no blanks), when it
/// lies in `min`..`max`. Throws UsageError naming `option` otherwise.
uint64_t ParseCount(std::string_view text, std::string_view option, uint64_t min, uint64_t max);

/// The values of a comma-separated list such as "5,3,12"; each must be 0..`max`. Throws
/// UsageError naming `option` for an empty list, an empty item or a bad number.
std::vector<int32_t> ParseValueList(std::string_view text, std::string_view option, int32_t max);

/// `path` with the extension of its file name (from its last '.') replaced by
/// `extension` (dot included), or with `extension` added when the name has none.
std::string WithExtension(std::string_view path, std::string_view extension);

} // namespace tools
