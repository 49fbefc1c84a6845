// How fast the built program makes puzzles, against qqwing, a peer generator, as whole
// processes: `sudoku-solver --generate N --level L` beside `qqwing --generate N --difficulty D`
// for levels that roughly match, one run each, the same symmetry asked of both. qqwing's
// levels are its own (simple: singles; easy and intermediate: more of its few techniques;
// expert: guessing), and its puzzles are minimal only among the removals it tried, so the
// figures say how long each takes for what it promises, not for the same puzzles.
//
//   bench_generate [--puzzles N] [--symmetry none|rotate180] [--seed N] [--qqwing PATH]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "process.h"

int main(int argc, char* argv[]) {
    int count = 20;
    std::string symmetry = "rotate180";
    std::string seed = "1";
    std::string qqwing = "qqwing";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--puzzles") == 0)
            count = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--symmetry") == 0)
            symmetry = argv[i + 1];
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = argv[i + 1];
        else if (std::strcmp(argv[i], "--qqwing") == 0)
            qqwing = argv[i + 1];
    }
    // Ours, then the qqwing level whose puzzles our ladder rates so: of 60 qqwing makes at each
    // level, simple ones rate beginner, easy ones easy, intermediate ones medium, and expert
    // ones hard (30), expert (26), extreme (2) or medium (2). qqwing has nothing as hard as
    // our extreme level, whose puzzles need forcing chains: its expert stands in.
    const struct {
        const char* ours;
        const char* theirs;
    } pairs[] = {{"beginner", "simple"}, {"easy", "easy"},     {"medium", "intermediate"},
                 {"hard", "expert"},     {"expert", "expert"}, {"extreme", "expert"}};
    bool ok = true;
    std::printf("%d puzzles each, symmetry %s, one run, whole processes (ms):\n", count,
                symmetry.c_str());
    std::printf("%-32s %10s %10s %12s\n", "", "wall", "CPU", "CPU a puzzle");
    const std::string n = std::to_string(count);
    for (const auto& [ours, theirs] : pairs) {
        double wall = 0, cpu = 0;
        const bool ran = bench::RunProcess({SUDOKU_PROGRAM, "--generate", n, "--level", ours,
                                            "--symmetry", symmetry, "--seed", seed},
                                           nullptr, wall, cpu);
        ok = ok && ran;
        std::printf("%-32s %10.0f %10.0f %12.1f%s\n",
                    (std::string("sudoku-solver --level ") + ours).c_str(), wall, cpu, cpu / count,
                    ran ? "" : "  FAILED");
        const bool theyRan = bench::RunProcess(
            {qqwing, "--generate", n, "--difficulty", theirs, "--symmetry", symmetry, "--one-line"},
            nullptr, wall, cpu);
        std::printf("%-32s %10.0f %10.0f %12.1f%s\n",
                    (std::string("qqwing --difficulty ") + theirs).c_str(), wall, cpu, cpu / count,
                    theyRan ? "" : "  (not run)");
    }
    return ok ? 0 : 1;
}
