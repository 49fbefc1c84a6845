#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "logic.h"

// Inside the ladder: the grid as its rungs see it, shared by the rungs in logic.cpp and the
// forcing nets in forcing.cpp, which run the ladder inside each of their branches.
namespace board::rungs {

// Cells are numbered 0..80 row by row, and units 0..26: rows, columns, then boxes. Candidate
// masks keep bit d for digit d, like Removals.
using Mask = std::uint16_t;
inline constexpr int kCells = kSize * kSize;
inline constexpr int kUnits = 3 * kSize;
inline constexpr Mask kAllDigits = 0x3FE;

struct Grid {
    std::array<int, kCells> value{};
    std::array<Mask, kCells> cand{};

    // The positions 0..8 within unit u whose cells have d as a candidate.
    unsigned Places(int u, int d) const;
    bool Has(int c, int d) const { return cand[c] >> d & 1; }
};

// Nets nest at most this deep: a nested net of level k holds nets of levels below k in its
// branches. Level 0 is a forcing chain (singles only), level 1 a forcing net (every rung up to
// the chains), levels 2 and up are nested nets.
inline constexpr int kNetLevels = 3;

// The branches a nested net may follow, its inner nets' included, before it gives up. Where
// no assumption breaks the grid (a grid with several solutions, most often) a nested net would
// otherwise follow every candidate through every inner net, for many seconds; the nested nets
// of the hardest known puzzles of one solution follow some 300 at most.
inline constexpr long kNestedBranches = 1000;

// What one NextStep may still spend: the caller's stop, and the branches nets have followed.
struct Effort {
    const std::atomic<bool>* stop = nullptr;
    long branches = 0;  // followed so far
    long limit = -1;    // give up once branches passes it; -1 while no nested net runs
    // How many solutions the grid the step is for has: 0, 1, or 2 for several. Asked only once
    // a rung that leans on it is reached; empty where nobody counted.
    std::function<int()> solutions;

    // The hardest technique asked for: the rungs above it are not tried, and nothing is
    // returned where only they could find a step.
    Technique ceiling = Technique::NeedsTrial;

    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }
    bool Spent() const { return Stopped() || (limit >= 0 && branches > limit); }
};

// The simplest step of the rungs up to the chains, then of nets of levels below nets, on a
// grid that holds no clash, no cell without a candidate and no unit without a place for a
// digit. Inside a branch (`inside`) a net found first is taken, not the shortest, and the
// inference chains are left out. Nothing once effort is spent.
std::optional<Step> FirstStep(const Grid& g, int nets, Effort& effort, bool inside = false);

// The simplest forcing net of the level (see kNetLevels); with `first`, or from level 2 on,
// the first contradiction found rather than the shortest. Nothing once effort is spent.
std::optional<Step> Net(const Grid& g, int level, bool first, Effort& effort);

}  // namespace board::rungs
