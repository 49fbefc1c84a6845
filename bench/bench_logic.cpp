// How fast the logic ladder answers, over a list of puzzles.
//
// For each puzzle: the time to rate it whole (Rate, from its givens), and the time NextStep
// takes at every grid the ladder passes through on the way. Prints per puzzle, then the
// medians and the slowest over all. With --several N, then N grids of several solutions, made
// from the list's puzzles less one or two givens, walked the same way: the nets' worst case.
//
//   bench_logic [--runs N] [--puzzles FILE] [--several N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "puzzlelist.h"

#include "board/boardtext.h"
#include "board/engine.h"
#include "board/logic.h"
#include "ui/sentences.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Median;
using bench::Puzzle;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const char* EndName(board::Finding::Kind end) {
    switch (end) {
        case board::Finding::Kind::Solved:
            return "solved";
        case board::Finding::Kind::NeedsTrial:
            return "needs trial";
        case board::Finding::Kind::Broken:
            return "broken";
        case board::Finding::Kind::Step:
            break;
    }
    return "?";
}

// The time NextStep takes at each grid of the walk from start (the median of runs at each),
// appended to steps; the walk's number of steps.
int WalkSteps(const board::TMap& start, int runs, std::vector<double>& steps, double& slowest) {
    board::TMap map = start;
    board::Removals removed{};
    int count = 0;
    slowest = 0;
    for (;;) {
        std::vector<double> stepRuns;
        board::Finding f;
        for (int r = 0; r < runs; ++r) {
            const auto t = Clock::now();
            f = board::NextStep(map, removed);
            stepRuns.push_back(MsSince(t));
        }
        const double ms = Median(stepRuns);
        steps.push_back(ms);
        slowest = std::max(slowest, ms);
        if (f.kind != board::Finding::Kind::Step) return count;
        board::Apply(f.step, map, removed);
        ++count;
    }
}

// Grids of several solutions: puzzles of one solution less one or two of their givens, drawn
// from a fixed seed so that every run measures the same grids.
std::vector<board::TMap> SeveralSolutions(const std::vector<Puzzle>& puzzles, int wanted) {
    std::vector<board::TMap> grids;
    std::mt19937 random(20261216);
    for (int tries = 0; int(grids.size()) < wanted && tries < 100 * wanted; ++tries) {
        board::TMap grid = *board::ParseBoard(puzzles[random() % puzzles.size()].board);
        if (board::CountSolutions(grid, 1) != 1) continue;
        std::vector<std::pair<int, int>> givens;
        for (int x = 1; x <= board::kSize; ++x)
            for (int y = 1; y <= board::kSize; ++y)
                if (grid[x][y] != 0) givens.push_back({x, y});
        const int less = 1 + int(random() % 2);
        for (int k = 0; k < less; ++k) {
            const auto [x, y] = givens[random() % givens.size()];
            grid[x][y] = 0;
        }
        if (board::CountSolutions(grid, 1) == 2) grids.push_back(grid);  // more than one
    }
    return grids;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int several = 0;
    const char* path = SUDOKU_PUZZLES;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--puzzles") == 0) path = argv[i + 1];
        if (std::strcmp(argv[i], "--several") == 0) several = std::max(0, std::atoi(argv[i + 1]));
    }
    const std::vector<Puzzle> puzzles = bench::LoadPuzzles(path);
    if (puzzles.empty()) {
        std::fprintf(stderr, "no puzzles in %s\n", path);
        return 1;
    }
    std::vector<double> rates, steps;
    std::printf("%-40s %9s %6s %12s  %s\n", "puzzle", "rate ms", "steps", "step ms max", "end");
    for (const Puzzle& p : puzzles) {
        const board::TMap start = *board::ParseBoard(p.board);
        std::vector<double> rateRuns;
        board::Rating rating;
        for (int r = 0; r < runs; ++r) {
            const auto t = Clock::now();
            rating = board::Rate(start);
            rateRuns.push_back(MsSince(t));
        }
        rates.push_back(Median(rateRuns));
        double slowest = 0;
        const int count = WalkSteps(start, runs, steps, slowest);
        std::printf("%-40.40s %9.3f %6d %12.3f  %s, hardest %s\n", p.name.c_str(), rates.back(),
                    count, slowest, EndName(rating.end),
                    qUtf8Printable(Sentences::TechniqueName(rating.hardest)));
    }
    std::printf("\n%zu puzzles, %d runs each\n", puzzles.size(), runs);
    std::printf("next step: median %.3f ms, slowest %.3f ms over %zu grids\n", Median(steps),
                *std::max_element(steps.begin(), steps.end()), steps.size());
    std::printf("rate:      median %.3f ms, slowest %.3f ms\n", Median(rates),
                *std::max_element(rates.begin(), rates.end()));
    if (several == 0) return 0;
    const std::vector<board::TMap> grids = SeveralSolutions(puzzles, several);
    std::vector<double> severalSteps, slowestOfGrid;
    for (const board::TMap& grid : grids) {
        double slowest = 0;
        WalkSteps(grid, runs, severalSteps, slowest);
        slowestOfGrid.push_back(slowest);
    }
    if (severalSteps.empty()) return 0;
    std::printf(
        "several solutions, %zu grids: next step median %.3f ms, slowest %.3f ms over "
        "%zu grids; a grid's slowest step: median %.3f ms\n",
        grids.size(), Median(severalSteps),
        *std::max_element(severalSteps.begin(), severalSteps.end()), severalSteps.size(),
        Median(slowestOfGrid));
    return 0;
}
