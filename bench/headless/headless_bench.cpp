// Prints how many instructions per second mrt-run's loop executes on programs that loop
// without output, best of seven runs, and how much faster the limit model (the smallest
// switch interpreter of the machine) runs the same program, best of seven runs taken in
// turn with those of the loop:
//   headless_instructions_per_second: N      (a count-down loop: SUB, JNZ, LD, JMP)
//   headless_memory_loop_instructions_per_second: N   (with LD A,(nn) and LD (nn),A)
//   headless_limit_ratio, headless_memory_loop_limit_ratio: limit model / mrt-run's loop

#include "bench/headless/limit_model.h"
#include "tools/program_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// B := 1, then A counts down from 15 to 0 again and again.
const std::vector<std::string> CountDown{
    "0101", "0001",         // 0: LD A,1
    "1000",                 // 2: MOV B,A
    "0100",                 // 3: SUB B
    "1011", "0011", "0000", // 4: JNZ 3
    "0101", "1111",         // 7: LD A,15
    "1010", "0011", "0000", // 9: JMP 3
};

// Keeps a counter in memory cell 20: load, add, store, jump.
const std::vector<std::string> MemoryLoop{
    "0101", "0001",                                                 // 0: LD A,1
    "1000",                                                         // 2: MOV B,A
    "0110", "0100", "0001",                                         // 3: LD A,(20)
    "0011",                                                         // 6: ADD B
    "0111", "0100", "0001",                                         // 7: LD (20),A
    "1010", "0011", "0000",                                         // 10: JMP 3
    "0000", "0000", "0000", "0000", "0000", "0000", "0000", "0000", // 13..20
};

// Instructions per second of one run of mrt-run's loop, or 0 when it did not run as expected.
double InstructionsPerSecond(const std::vector<std::string>& program, uint64_t instructions) {
    tools::RunSettings settings;
    settings.maxInstructions = instructions;
    std::ostringstream out;
    const auto start = std::chrono::steady_clock::now();
    const tools::RunOutcome outcome = tools::RunProgram(program, settings, out);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (outcome.end != tools::RunEnd::LimitReached || outcome.instructions != instructions ||
        !out.str().empty()) {
        std::fprintf(stderr, "bench_headless: the loop did not run as expected\n");
        return 0;
    }
    return static_cast<double>(instructions) / elapsed.count();
}

// Instructions per second of one run of the limit model, or 0 when it did not run as expected.
double LimitInstructionsPerSecond(const std::vector<std::string>& program, uint64_t instructions) {
    bench::LimitModel model(program);
    const auto start = std::chrono::steady_clock::now();
    const uint64_t done = model.Run(instructions);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (done != instructions) {
        std::fprintf(stderr, "bench_headless: the limit model did not run as expected\n");
        return 0;
    }
    return static_cast<double>(instructions) / elapsed.count();
}

// The best speeds of mrt-run's loop and of the limit model on `program`. The two take turns,
// round by round, so that a machine that other work slows down for a while slows both
// alike instead of only the one measured then.
struct Speeds {
    double loop = 0;
    double limit = 0;
};
Speeds BestSpeeds(const std::vector<std::string>& program, uint64_t instructions) {
    constexpr int Rounds = 7;
    Speeds best;
    for (int round = 0; round < Rounds; ++round) {
        const double loop = InstructionsPerSecond(program, instructions);
        const double limit = LimitInstructionsPerSecond(program, instructions);
        if (loop <= 0 || limit <= 0) {
            return {};
        }
        best.loop = std::max(best.loop, loop);
        best.limit = std::max(best.limit, limit);
    }
    return best;
}

} // namespace

int main() {
    constexpr uint64_t Instructions = 20'000'000;
    std::printf("headless_build_type: %s\n", MRT_BUILD_TYPE[0] != '\0' ? MRT_BUILD_TYPE : "none");
    const Speeds countDown = BestSpeeds(CountDown, Instructions);
    std::printf("headless_instructions_per_second: %.0f\n", countDown.loop);
    const Speeds memory = BestSpeeds(MemoryLoop, Instructions);
    std::printf("headless_memory_loop_instructions_per_second: %.0f\n", memory.loop);
    if (countDown.loop > 0 && memory.loop > 0) {
        std::printf("headless_limit_ratio: %.2f\n", countDown.limit / countDown.loop);
        std::printf("headless_memory_loop_limit_ratio: %.2f\n", memory.limit / memory.loop);
    }
    return countDown.loop > 0 && memory.loop > 0 ? 0 : 1;
}
