#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

/// The command-line runner `mrt-run`: `args` without the program name. The program's
/// output (and trace) goes to `out`, messages and the closing count to `err`. Returns the
/// exit code: 0 the program halted, 1 an error (file, memory address, no input left),
/// 2 a bad command line, 3 the instruction limit was reached.
int RunRunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tools
