// The fast search (board::CountSolutions) against the window's search over plain tables
// (PlainGrid), counting solutions as --count does, up to --max: in one run, over the same
// puzzles,
//   (a) PlainGrid: the puzzle entered, Solve(max + 1);
//   (b) CountSolutions(puzzle, max);
// for each puzzle of bench/puzzles/hard.txt on its own (the median of the runs), and for the
// generated puzzles as a whole, each run timing (a) and (b) in turns over blocks of 500
// puzzles, so that a change in the machine's load touches both alike. Ratios are (a)/(b).
//
// With --qqwing PATH, the built program and qqwing, a peer solver, are timed side by side as
// whole processes, in turns, the median of the runs: `sudoku-solver --solve --plain` against
// `qqwing --solve`, and `sudoku-solver --count --plain` against `qqwing --solve
// --count-solutions` (--plain, as scripts ask, is answered without loading Qt), over
// 10,000 puzzles qqwing generates, over the hard puzzles with one solution repeated to some
// 4,000 lines, and over them once (where both programs' start is most of the time: there ten
// times the runs are taken, at least 30). And the
// ratings: `sudoku-solver --rate --plain` against `qqwing --solve --stats`, which rates by the
// techniques it knows, over the generated puzzles and the hard ones once (our ladder explains
// the hard ones to the end, which takes far longer than qqwing's guessing: the repeated file
// would only say that again).
//
//   bench_engine [--runs N] [--puzzles N] [--seed N] [--max N] [--qqwing PATH] [--load N]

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

#include "board/boardtext.h"
#include "board/engine.h"
#include "board/plaingrid.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int PlainCount(const std::string& puzzle, int max) {
    board::PlainGrid grid;
    grid.Enter(puzzle);
    grid.Solve(max + 1);
    return int(grid.Solutions().size());
}

int EngineCount(const std::string& puzzle, int max) {
    return board::CountSolutions(*board::ParseBoard(puzzle), max);
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 3;
    int count = 10000;
    unsigned seed = 1;
    int max = 1000;
    int load = 0;
    std::string qqwing;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--puzzles") == 0)
            count = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--max") == 0)
            max = std::clamp(std::atoi(argv[i + 1]), 1, 100000);
        else if (std::strcmp(argv[i], "--qqwing") == 0)
            qqwing = argv[i + 1];
        else if (std::strcmp(argv[i], "--load") == 0)
            load = std::clamp(std::atoi(argv[i + 1]), 0, bench::kMaxLoad);
    }
    if (load > 0) bench::StartLoad(load);
    bool same = true;

    // The hard puzzles, one at a time.
    const std::vector<bench::Puzzle> hard = bench::LoadPuzzles(SUDOKU_PUZZLES);
    std::printf("%zu puzzles of %s, %d runs, counted up to %d, %d busy-loop process%s beside\n",
                hard.size(), SUDOKU_PUZZLES, runs, max, load, load == 1 ? "" : "es");
    std::printf("%-36s %9s %12s %12s %9s\n", "puzzle", "solutions", "plain ms", "engine ms",
                "ratio");
    std::vector<double> ratios;
    double plainTotal = 0, engineTotal = 0;
    for (const bench::Puzzle& p : hard) {
        std::vector<double> a, b;
        int plainFound = 0, engineFound = 0;
        for (int run = 0; run < runs; ++run) {
            Clock::time_point start = Clock::now();
            plainFound = PlainCount(p.board, max);
            a.push_back(MsSince(start));
            start = Clock::now();
            engineFound = EngineCount(p.board, max);
            b.push_back(MsSince(start));
        }
        same = same && plainFound == engineFound;
        const double am = bench::Median(a), bm = bench::Median(b);
        plainTotal += am;
        engineTotal += bm;
        ratios.push_back(am / bm);
        std::printf("%-36.36s %9d %12.3f %12.4f %9.0f%s\n", p.name.c_str(), engineFound, am, bm,
                    am / bm, plainFound == engineFound ? "" : "  COUNTS DIFFER");
    }
    std::printf("all of them: plain %.1f ms, engine %.2f ms, ratio %.0f; per puzzle: %s\n\n",
                plainTotal, engineTotal, plainTotal / engineTotal, bench::Range(ratios, 1).c_str());

    // The generated puzzles, in blocks taken in turns.
    const std::vector<std::string> puzzles = bench::GeneratePuzzles(count, seed);
    constexpr std::size_t kBlock = 500;
    std::vector<double> a, b, ab;
    for (int run = 0; run < runs; ++run) {
        double aMs = 0, bMs = 0;
        for (std::size_t k = 0; k * kBlock < puzzles.size(); ++k) {
            const std::size_t end = std::min(puzzles.size(), (k + 1) * kBlock);
            std::vector<int> plain, engine;
            Clock::time_point start = Clock::now();
            for (std::size_t i = k * kBlock; i < end; ++i)
                plain.push_back(PlainCount(puzzles[i], max));
            aMs += MsSince(start);
            start = Clock::now();
            for (std::size_t i = k * kBlock; i < end; ++i)
                engine.push_back(EngineCount(puzzles[i], max));
            bMs += MsSince(start);
            same = same && plain == engine;
        }
        a.push_back(aMs);
        b.push_back(bMs);
        ab.push_back(aMs / bMs);
        std::fprintf(stderr, "\rrun %d/%d ", run + 1, runs);
    }
    std::fprintf(stderr, "\r%20s\r", "");
    std::printf("%d generated puzzles (seed %u), counted up to %d:\n", count, seed, max);
    std::printf("(a) plain, ms:   %s (%.1f us a puzzle)\n", bench::Range(a, 1).c_str(),
                bench::Median(a) * 1000 / count);
    std::printf("(b) engine, ms:  %s (%.2f us a puzzle)\n", bench::Range(b, 1).c_str(),
                bench::Median(b) * 1000 / count);
    std::printf("(a)/(b) per run: %s\n", bench::Range(ab, 1).c_str());

    if (!qqwing.empty()) {
        // The inputs both programs read: the peer's own 10,000 generated puzzles (every one
        // with one solution), the hard puzzles with one solution repeated so that the work
        // outweighs the programs' start, and the hard puzzles once.
        const std::string base = "/tmp/bench_engine." + std::to_string(getpid());
        const std::string generated = base + ".generated.txt", hardMany = base + ".hard.txt",
                          hardOnce = base + ".hard1.txt";
        {
            double wall = 0, cpu = 0;
            same = bench::RunProcess({qqwing, "--generate", "10000", "--one-line"}, nullptr, wall,
                                     cpu, generated.c_str()) &&
                   same;
            std::string once;
            for (const bench::Puzzle& p : hard)
                if (EngineCount(p.board, 1) == 1) once += p.board + "\n";
            std::string many;
            while (std::count(many.begin(), many.end(), '\n') < 4000) many += once;
            std::ofstream(hardMany) << many;
            std::ofstream(hardOnce) << once;
        }
        struct Input {
            const char* name;
            const std::string& path;
        };
        const Input inputs[] = {{"qqwing's 10000 generated", generated},
                                {"hard.txt (one solution) x ~200", hardMany},
                                {"hard.txt (one solution) once", hardOnce}};
        struct Mode {
            const char* name;
            std::vector<std::string> ours, theirs;
            bool repeated = true;  // over the repeated hard puzzles too
        };
        const Mode modes[] = {
            {"--solve", {SUDOKU_PROGRAM, "--solve", "--plain"}, {qqwing, "--solve", "--one-line"}},
            {"--count",
             {SUDOKU_PROGRAM, "--count", "--plain", "--max", std::to_string(max)},
             {qqwing, "--solve", "--count-solutions", "--nosolution", "--one-line"}},
            {"--rate",
             {SUDOKU_PROGRAM, "--rate", "--plain"},
             {qqwing, "--solve", "--stats", "--nosolution", "--one-line"},
             false}};
        // A search over the hard puzzles once takes a few milliseconds, most of it the
        // processes' start, which the machine's state moves by as much: many more turns there.
        const int onceRuns = std::max(10 * runs, 30);
        std::printf(
            "\nWhole processes, side by side in turns, medians of %d runs (%d for the searches "
            "over the hard puzzles once) (ms):\n",
            runs, onceRuns);
        std::printf("%-32s %-8s %9s %9s %9s %9s %8s %8s\n", "input", "mode", "our wall", "our CPU",
                    "qq wall", "qq CPU", "wall x", "CPU x");
        for (const Input& input : inputs) {
            for (const Mode& mode : modes) {
                if (!mode.repeated && &input.path == &hardMany) continue;
                std::vector<double> times[2][2];  // [who][wall, CPU]
                const int turns = &input.path == &hardOnce && mode.repeated ? onceRuns : runs;
                for (int run = 0; run < turns; ++run) {
                    double wall = 0, cpu = 0;
                    std::vector<std::string> args = mode.ours;
                    args.push_back(input.path);
                    same = bench::RunProcess(args, nullptr, wall, cpu) && same;
                    times[0][0].push_back(wall);
                    times[0][1].push_back(cpu);
                    same = bench::RunProcess(mode.theirs, input.path.c_str(), wall, cpu) && same;
                    times[1][0].push_back(wall);
                    times[1][1].push_back(cpu);
                }
                const auto m = [&](int who, int kind) { return bench::Median(times[who][kind]); };
                std::printf("%-32s %-8s %9.1f %9.1f %9.1f %9.1f %8.2f %8.2f\n", input.name,
                            mode.name, m(0, 0), m(0, 1), m(1, 0), m(1, 1), m(1, 0) / m(0, 0),
                            m(1, 1) / m(0, 1));
            }
        }
        for (const std::string* path : {&generated, &hardMany, &hardOnce})
            std::remove(path->c_str());
    }
    bench::StopLoad();
    std::printf("same counts: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
