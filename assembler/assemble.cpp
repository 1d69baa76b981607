#include "assembler/assemble.h"

#include "assembler/str_to_int.h"
#include "core/nibble.h"

namespace assembler {

namespace {

// Characters first..last of `line`, counted from 1; only the characters that exist.
std::string_view Field(std::string_view line, size_t first, size_t last) {
    if (first > line.size()) {
        return {};
    }
    return line.substr(first - 1, last - first + 1);
}

// The field up to (not including) the first `stop`; the whole field when it has none.
std::string_view CutBefore(std::string_view field, char stop) {
    return field.substr(0, field.find(stop));
}

// Character `position` (from 1), or '\0' past the end: a missing character matches no
// letter the table tests for.
char CharAt(std::string_view line, size_t position) {
    return position <= line.size() ? line[position - 1] : '\0';
}

std::string Join(std::string_view code, std::string_view words, bool stackArguments) {
    return std::string(code) + (stackArguments ? std::string(EntryLineBreak) : "  ") +
           std::string(words);
}

// The address pair, in its stacked form when asked.
std::string Pair(int32_t value, bool stackArguments) {
    std::string pair = ByteToNibblePair(value);
    if (stackArguments) {
        pair.replace(4, 3, EntryLineBreak);
    }
    return pair;
}

AssembledLine WithOneWord(std::string_view code, std::string_view field, bool stackArguments) {
    return {Join(code, core::IntToBin4(StrToInt(field)), stackArguments), false};
}

AssembledLine WithAddress(std::string_view code, std::string_view field, bool stackArguments) {
    return {Join(code, Pair(StrToInt(field), stackArguments), stackArguments), false};
}

struct PlainInstruction {
    std::string_view mnemonic;
    std::string_view code;
};

// Instructions without operand: everything after the mnemonic is ignored.
constexpr std::array<PlainInstruction, 9> PlainInstructions{{{"HLT", "0000"},
                                                             {"IN ", "0001"},
                                                             {"OUT", "0010"},
                                                             {"ADD", "0011"},
                                                             {"SUB", "0100"},
                                                             {"AND", "1101"},
                                                             {"RRC", "1110"},
                                                             {"RLC", "1111"},
                                                             {"END", "0000"}}};

} // namespace

std::string ByteToNibblePair(int32_t value) {
    std::string digits;
    // Truncating division gives the magnitude's digits for a negative value without
    // negating it, which would overflow for the smallest integer.
    do {
        digits.insert(digits.begin(), value % 2 != 0 ? '1' : '0');
        value /= 2;
    } while (value != 0);
    if (digits.size() < 8) {
        digits.insert(0, 8 - digits.size(), '0');
    }
    return digits.substr(4, 4) + "   " + digits.substr(0, 4);
}

AssembledLine AssembleLine(std::string_view line, bool stackArguments) {
    const std::string_view mnemonic = Field(line, 1, 3);
    for (const auto& plain : PlainInstructions) {
        if (mnemonic == plain.mnemonic) {
            return {std::string(plain.code), mnemonic == "END"};
        }
    }
    if (mnemonic == "LD ") {
        if (CharAt(line, 4) != 'A') {
            return WithAddress("0111", CutBefore(Field(line, 5, 8), ')'), stackArguments);
        }
        if (CharAt(line, 6) == '(') {
            return WithAddress("0110", CutBefore(Field(line, 7, 10), ')'), stackArguments);
        }
        return WithOneWord("0101", Field(line, 6, 7), stackArguments);
    }
    if (mnemonic == "MOV") {
        return {CharAt(line, 5) == 'B' ? "1000" : "1001", false};
    }
    if (mnemonic == "JMP") {
        return WithAddress("1010", CutBefore(Field(line, 5, 8), ' '), stackArguments);
    }
    if (mnemonic == "JNZ") {
        return WithAddress("1011", CutBefore(Field(line, 5, 8), ' '), stackArguments);
    }
    if (mnemonic == "JC ") {
        return WithAddress("1100", CutBefore(Field(line, 4, 7), ' '), stackArguments);
    }
    if (mnemonic == "DB ") {
        return {core::IntToBin4(StrToInt(Field(line, 4, 6))), false};
    }
    if (mnemonic == "DA ") {
        return {Pair(StrToInt(Field(line, 4, 6)), stackArguments), false};
    }
    // "REM", the empty line and anything unknown: an empty entry, no complaint.
    return {};
}

Translation TranslateProgram(const std::vector<std::string>& lines, bool stackArguments) {
    Translation result;
    for (size_t i = 0; i < lines.size(); ++i) {
        try {
            AssembledLine assembled = AssembleLine(lines[i], stackArguments);
            result.entries.push_back(std::move(assembled.entry));
            if (assembled.end) {
                result.ended = true;
                break;
            }
        } catch (const ConversionError& error) {
            result.failure = TranslationFailure{i, error.Message()};
            break;
        }
    }
    return result;
}

std::vector<std::string> EntriesToMemoLines(const std::vector<std::string>& entries) {
    std::vector<std::string> lines;
    for (const std::string& entry : entries) {
        size_t start = 0;
        for (;;) {
            const size_t stop = entry.find(EntryLineBreak, start);
            if (stop == std::string::npos) {
                lines.push_back(entry.substr(start));
                break;
            }
            lines.push_back(entry.substr(start, stop - start));
            start = stop + EntryLineBreak.size();
        }
    }
    return lines;
}

} // namespace assembler
