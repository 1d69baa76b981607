// Loading machine programs: any bytes split into words exactly as the reading rule says,
// and saving those words and loading them again gives the same words.

#include "calculator/mpr_file.h"
#include "fuzz_support.h"

using fuzz::Require;

namespace {

// What loading the saved words gives back: the same words, except that the file never
// begins with a byte-order mark, so marks at the start of the first word are not kept.
std::vector<std::string> AsSavedAndLoaded(std::vector<std::string> words) {
    if (!words.empty()) {
        words.front() = std::string(fuzz::WithoutLeadingMarks(words.front()));
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = fuzz::AsText(data, size);
    const std::vector<std::string> words = calculator::SplitMachineProgram(bytes);

    // The reading rule: one mark at the very start is dropped, then every line is a word.
    if (bytes.starts_with(fuzz::kByteOrderMark)) {
        bytes.remove_prefix(fuzz::kByteOrderMark.size());
    }
    Require(words == fuzz::ReferenceLines(bytes), "split differs from the reading rule");

    // Saving: every word followed by CR LF, no mark at the start.
    const std::string saved = calculator::FormatMachineProgram(words);
    Require(!std::string_view(saved).starts_with(fuzz::kByteOrderMark),
            "saved file begins with a byte-order mark");
    Require(words.empty() == saved.empty(), "no words must give no bytes and only then");
    Require(words.empty() || std::string_view(saved).ends_with("\r\n"),
            "last word not followed by CR LF");

    // Loading what was saved gives the words; a second round changes nothing more.
    const std::vector<std::string> expected = AsSavedAndLoaded(words);
    const std::vector<std::string> reloaded = calculator::SplitMachineProgram(saved);
    Require(reloaded == expected, "save and load changed the words");
    Require(calculator::FormatMachineProgram(reloaded) == saved, "second save differs");

    // The same through a real file, as "Speichere Prg." and "Lade Prg." do it.
    static const fuzz::ScratchFile file("PROGRAMM.MPR");
    calculator::SaveMachineProgram(file.Path(), words);
    Require(calculator::LoadMachineProgram(file.Path()) == expected,
            "file save and load changed the words");
    return 0;
}
