#include "assembler/program_files.h"

#include "calculator/file_io.h"

namespace assembler {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view FileLineEnd = "\r\n";

std::string WithoutByteOrderMark(std::string text) {
    if (text.starts_with(ByteOrderMark)) {
        text.erase(0, ByteOrderMark.size());
    }
    return text;
}

} // namespace

void WriteTextLines(const std::string& path, const TextLines& text) {
    // The mark is invisible in a memo, so a pasted one must not end up in the file.
    calculator::WriteFileSafely(path, WithoutByteOrderMark(JoinLines(text, FileLineEnd)));
}

void SaveAssemblerProgram(const std::string& path, const TextLines& text) {
    WriteTextLines(path, text);
}

void SaveAssemblerProgram(const std::string& path, std::string_view memoText) {
    WriteTextLines(path, SplitLines(memoText));
}

TextLines LoadAssemblerProgram(const std::string& path) {
    return SplitLines(WithoutByteOrderMark(calculator::ReadWholeFile(path)));
}

void SaveMachineProgramLines(const std::string& path, const TextLines& text) {
    WriteTextLines(path, text);
}

} // namespace assembler
