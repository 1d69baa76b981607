#include "tools/arguments.h"

#include <charconv>

namespace tools {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const OptionSpec* FindSpec(std::string_view name, std::span<const OptionSpec> specs) {
    for (const OptionSpec& known : specs) {
        if (known.name == name || (!known.alias.empty() && known.alias == name)) {
            return &known;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::string> ParsedArguments::Value(std::string_view name) const {
    const auto found = options.find(name);
    if (found == options.end()) {
        return std::nullopt;
    }
    return found->second;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               std::span<const OptionSpec> specs) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const OptionSpec* known = FindSpec(name, specs);
        if (known == nullptr) {
            throw UsageError("unbekannte Option " + Quoted(name));
        }
        std::string value;
        if (known->takesValue) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                throw UsageError("Option " + std::string(name) + " braucht einen Wert");
            }
        } else if (equals != std::string::npos) {
            throw UsageError("Option " + std::string(name) + " nimmt keinen Wert");
        }
        if (!parsed.options.emplace(std::string(known->name), std::move(value)).second) {
            throw UsageError("Option " + std::string(known->name) + " ist mehrfach angegeben");
        }
    }
    return parsed;
}

bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            return false;
        }
        if (arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

uint64_t ParseCount(std::string_view text, std::string_view option, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    const bool digitsOnly =
        !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!digitsOnly || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        throw UsageError(std::string(option) + ": " + Quoted(text) + " ist keine ganze Zahl von " +
                         std::to_string(min) + " bis " + std::to_string(max));
    }
    return value;
}

std::vector<int32_t> ParseValueList(std::string_view text, std::string_view option, int32_t max) {
    if (text.empty()) {
        throw UsageError(std::string(option) + ": die Liste ist leer");
    }
    std::vector<int32_t> values;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma - start);
        values.push_back(
            static_cast<int32_t>(ParseCount(item, option, 0, static_cast<uint64_t>(max))));
        if (comma == std::string_view::npos) {
            return values;
        }
        start = comma + 1;
    }
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    const size_t nameStart = path.find_last_of('/') + 1; // npos + 1 is 0
    const size_t dot = path.rfind('.');
    // A leading dot makes a hidden file, not an extension.
    if (dot != std::string_view::npos && dot > nameStart) {
        path = path.substr(0, dot);
    }
    return std::string(path) + std::string(extension);
}

} // namespace tools
