// How much the command line adds to the search: `sudoku-solver --solve` over generated puzzles
// against the plain-table search (PlainGrid) alone over the same puzzles.
//
// Each run times, over the same puzzles:
//   (a) the search alone: a PlainGrid for each puzzle, its digits entered, Solve(1);
//   (b) the command line's own code in this process, on the puzzles as text of a puzzle a
//       line: reading the text, the same search, and the lines it prints;
//   (c) the built program itself, `sudoku-solver --solve FILE`, its output thrown away: (b)
//       with the program's start, the file's reading and the writing of the output;
// and the ratios (b)/(a) and (c)/(a) of that run. (a) and (b) take turns over blocks of 500
// puzzles, so that a change in the machine's load touches both alike; they are timed by the
// wall clock and by the CPU time this process (for (c): the program) used, which other
// processes hardly change.
//
//   bench_cli [--runs N] [--puzzles N] [--seed N] [--load N]
//
// --load N runs N busy-loop processes beside all of it; they are stopped when the benchmark
// ends, however it ends.

#include <ctime>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "generate.h"
#include "load.h"
#include "process.h"
#include "puzzlelist.h"

#include "app/commandline.h"
#include "board/plaingrid.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 5;
    int count = 10000;
    unsigned seed = 1;
    int load = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--puzzles") == 0)
            count = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--load") == 0)
            load = std::clamp(std::atoi(argv[i + 1]), 0, bench::kMaxLoad);
    }
    if (load > 0) bench::StartLoad(load);

    const std::vector<std::string> puzzles = bench::GeneratePuzzles(count, seed);
    constexpr std::size_t kBlock = 500;
    std::vector<std::string> blocks;  // the puzzles' text, kBlock puzzles a block
    std::string text;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        if (i % kBlock == 0) blocks.emplace_back();
        blocks.back() += puzzles[i] + "\n";
        text += puzzles[i] + "\n";
    }
    const std::string path = "/tmp/bench_cli." + std::to_string(getpid()) + ".txt";
    {
        std::ofstream file(path);
        file << text;
    }

    std::vector<double> a, b, c, aCpu, bCpu, cCpu, ba, baCpu, ca, caCpu;
    bool same = true;
    for (int run = 0; run < runs; ++run) {
        double aMs = 0, bMs = 0, aCpuMs = 0, bCpuMs = 0;
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            // (a)
            std::string expected;
            expected.reserve(kBlock * 82);
            double cpu = CpuMs();
            Clock::time_point start = Clock::now();
            for (std::size_t i = k * kBlock; i < puzzles.size() && i < (k + 1) * kBlock; ++i) {
                board::PlainGrid grid;
                grid.Enter(puzzles[i]);
                grid.Solve(1);
                expected += grid.Solutions().empty() ? "无解" : grid.Solutions().front();
                expected += '\n';
            }
            aMs += MsSince(start);
            aCpuMs += CpuMs() - cpu;

            // (b)
            cpu = CpuMs();
            start = Clock::now();
            std::string out;
            out.reserve(expected.size());
            const int status = cli::Run(
                cli::Mode::Solve, blocks[k], "bench", 1000,
                [&out](std::string_view line) {
                    out += line;
                    return true;
                },
                [](std::string_view) { return true; });
            bMs += MsSince(start);
            bCpuMs += CpuMs() - cpu;
            same = same && out == expected && status == cli::kAllRead;
        }
        a.push_back(aMs);
        b.push_back(bMs);
        aCpu.push_back(aCpuMs);
        bCpu.push_back(bCpuMs);

        // (c)
        double wall = 0, cpu = 0;
        same = bench::RunProcess({SUDOKU_PROGRAM, "--solve", path}, nullptr, wall, cpu) && same;
        c.push_back(wall);
        cCpu.push_back(cpu);

        ba.push_back(bMs / aMs);
        baCpu.push_back(bCpuMs / aCpuMs);
        ca.push_back(c.back() / aMs);
        caCpu.push_back(cpu / aCpuMs);
        std::fprintf(stderr, "\rrun %d/%d ", run + 1, runs);
    }
    std::fprintf(stderr, "\r%20s\r", "");
    std::remove(path.c_str());
    bench::StopLoad();

    std::printf("%d generated puzzles (seed %u), %d runs, %d busy-loop process%s beside it\n",
                count, seed, runs, load, load == 1 ? "" : "es");
    std::printf("(a) search alone, ms:            %s\n", bench::Range(a, 3).c_str());
    std::printf("    CPU time, ms:                %s\n", bench::Range(aCpu, 3).c_str());
    std::printf("(b) command line in process, ms: %s\n", bench::Range(b, 3).c_str());
    std::printf("    CPU time, ms:                %s\n", bench::Range(bCpu, 3).c_str());
    std::printf("(c) sudoku-solver --solve, ms:   %s\n", bench::Range(c, 3).c_str());
    std::printf("    CPU time, ms:                %s\n", bench::Range(cCpu, 3).c_str());
    std::printf("(b)/(a) per run, wall clock: %s\n", bench::Range(ba, 3).c_str());
    std::printf("(b)/(a) per run, CPU time:   %s\n", bench::Range(baCpu, 3).c_str());
    std::printf("(c)/(a) per run, wall clock: %s\n", bench::Range(ca, 3).c_str());
    std::printf("(c)/(a) per run, CPU time:   %s\n", bench::Range(caCpu, 3).c_str());
    std::printf("same solutions: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
