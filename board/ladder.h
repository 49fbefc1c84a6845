#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "logic.h"

// Inside the ladder: the grid as its rungs see it, shared by the rungs in logic.cpp and the
// forcing nets in forcing.cpp, which run the ladder inside each of their branches.
namespace board::ladder {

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

// The simplest step of the rungs up to the chains, then of nets of levels below nets, on a
// grid that holds no clash, no cell without a candidate and no unit without a place for a
// digit. Inside a branch (`inside`) a net found first is taken, not the shortest.
std::optional<Step> FirstStep(const Grid& g, int nets, bool inside = false);

// The simplest forcing net of the level (see kNetLevels); with `first`, or from level 2 on,
// the first contradiction found rather than the shortest.
std::optional<Step> Net(const Grid& g, int level, bool first);

}  // namespace board::ladder
