#pragma once

#include <string>
#include <vector>

namespace examples_support {

/// The file names (without folder) of the example assembler programs shipped in
/// examples/, each with a machine program of the same name ending in ".MPR".
std::vector<std::string> ExampleNames();

/// The full path of `fileName` in the examples folder.
std::string ExamplePath(const std::string& fileName);

/// The bytes of the .MPR file that the assembler page saves for the .ASM file at
/// `asmPath`: the file loaded into the source memo, translated with "Argumente
/// untereinander" ticked into an empty machine-program memo, its empty lines removed
/// and saved. Throws std::runtime_error when a line fails to translate, and the file
/// errors of loading and saving.
std::string MachineProgramBytesFor(const std::string& asmPath);

/// The machine words that translating the .ASM file at `asmPath` gives, as loading the
/// saved .MPR file puts them into memory.
std::vector<std::string> MachineWordsFor(const std::string& asmPath);

} // namespace examples_support
