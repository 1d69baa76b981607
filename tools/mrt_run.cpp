// mrt-run: see tools/run_tool.h.

#include "tools/run_tool.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The C streams are not used, so the C++ streams may buffer on their own.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return tools::RunRunTool(args, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "mrt-run: " << error.what() << '\n';
        return 1;
    }
}
