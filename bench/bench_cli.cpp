// How much the command line adds to the search: `sudoku-solver --solve` over generated puzzles
// against the plain-table search (PlainGrid) alone over the same puzzles.
//
// Each run times, over the same puzzles:
//   (a) the search alone: a PlainGrid for each puzzle, its digits entered, Solve(1);
//   (b) the command line's own code in this process, on the puzzles as one text of a puzzle a
//       line: reading the text, the same search, and the lines it prints;
//   (c) the built program itself, `sudoku-solver --solve FILE`, its output thrown away: (b)
//       with the program's start, the file's reading and the writing of the output.
// and the ratios (b)/(a) and (c)/(a) of that run; the three take turns, so a change in the
// machine's load touches them alike.
//
//   bench_cli [--runs N] [--puzzles N] [--seed N] [--load N]
//
// --load N runs N busy-loop processes beside all of it; they are stopped when the benchmark
// ends, however it ends.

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
#include "puzzlelist.h"

#include "app/commandline.h"
#include "board/plaingrid.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    std::string text;
    for (const std::string& puzzle : puzzles) text += puzzle + "\n";
    const std::string path = "/tmp/bench_cli." + std::to_string(getpid()) + ".txt";
    {
        std::ofstream file(path);
        file << text;
    }
    const std::string command = std::string(SUDOKU_PROGRAM) + " --solve " + path + " > /dev/null";

    std::vector<double> a, b, c, ba, ca;
    bool same = true;
    for (int run = 0; run < runs; ++run) {
        // (a)
        std::string expected;
        expected.reserve(puzzles.size() * 82);
        Clock::time_point start = Clock::now();
        for (const std::string& puzzle : puzzles) {
            board::PlainGrid grid;
            grid.Enter(puzzle);
            grid.Solve(1);
            expected += grid.Solutions().empty() ? "无解" : grid.Solutions().front();
            expected += '\n';
        }
        a.push_back(MsSince(start));

        // (b)
        start = Clock::now();
        const cli::Output output = cli::Run(cli::Mode::Solve, text, "bench");
        b.push_back(MsSince(start));
        same = same && output.out == expected && output.status == 0;

        // (c)
        start = Clock::now();
        const int status = std::system(command.c_str());
        c.push_back(MsSince(start));
        same = same && status == 0;

        ba.push_back(b.back() / a.back());
        ca.push_back(c.back() / a.back());
        std::fprintf(stderr, "\rrun %d/%d ", run + 1, runs);
    }
    std::fprintf(stderr, "\r%20s\r", "");
    std::remove(path.c_str());
    bench::StopLoad();

    const auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        char line[96];
        std::snprintf(line, sizeof line, "min %.3f, median %.3f, max %.3f", v.front(),
                      bench::Median(v), v.back());
        return std::string(line);
    };
    std::printf("%d generated puzzles (seed %u), %d runs, %d busy-loop process%s beside it\n",
                count, seed, runs, load, load == 1 ? "" : "es");
    std::printf("(a) search alone, ms:            %s\n", range(a).c_str());
    std::printf("(b) command line in process, ms: %s\n", range(b).c_str());
    std::printf("(c) sudoku-solver --solve, ms:   %s\n", range(c).c_str());
    std::printf("(b)/(a) per run: %s\n", range(ba).c_str());
    std::printf("(c)/(a) per run: %s\n", range(ca).c_str());
    std::printf("same solutions: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
