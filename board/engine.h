#pragma once

#include <atomic>
#include <optional>

#include "logic.h"
#include "tables.h"

// The fast search: counting solutions, finding one, and which digits some solution has in each
// cell. For the checks, the generator and the command line's --count, not for the window: its
// order is its own (candidate masks, naked and hidden singles, locked candidates, the cell with the
// fewest candidates first), so the solution it finds first need not be the one the window's search
// reaches first.
//
// Everything lives on the caller's stack: any number of these may run at once, on any threads.
// The grids are TMap, indexed from 1; a value outside 1..9 is an empty cell. A grid whose
// digits break the rules has no solution.
//
// A stop flag, when given, is read as the search goes: once it reads true the search gives up
// within a few microseconds and says so.
namespace board {

// CountSolutions' answer when it was stopped before it was done.
inline constexpr int kStopped = -1;

// How many solutions grid has, counting no further than cap + 1: 0..cap is the count itself,
// cap + 1 means "more than cap" (so cap 1 tells none, one and several apart, and cap 0 only
// whether there is one). A negative cap counts as 0. kStopped when stop was raised first.
// first, when given, receives the first solution found (left alone when there is none).
int CountSolutions(const TMap& grid, int cap, const std::atomic<bool>* stop = nullptr,
                   TMap* first = nullptr);

// Whether grid has a solution whose cell (x, y) holds a digit other than digit: 1 when it has
// (found, when given, receives one), 0 when not, kStopped when stop was raised first. A cell
// off the board or a digit outside 1..9 asks only whether grid has a solution. Where
// grid holds one solution, this is the question whether it is the only one that has digit
// there, asked with one search that never walks the solutions which do.
int SolutionAvoiding(const TMap& grid, int x, int y, int digit,
                     const std::atomic<bool>* stop = nullptr, TMap* found = nullptr);

// A solution of grid, or nothing when it has none: the first the fast search reaches, which
// for a grid with several solutions need not be the window's first. Every cell 1..9.
std::optional<TMap> FirstSolution(const TMap& grid);

// The solution the window's search (DFS in search.h) reaches first from grid, or nothing when
// there is none: the same tree, walked the same way (the empty cell with the fewest candidates,
// the first in row-major order among equals, its digits from 1 up, single candidates filled
// after each guess), but a guess is only followed when the fast search finds a solution under
// it, so no dead branch is ever walked. At most 81 levels of at most nine fast searches each.
std::optional<TMap> FirstInSearchOrder(const TMap& grid);

// The digits each cell holds over all solutions of a grid.
struct Possibilities {
    // Bit d of [x][y] (as in DigitBits): some solution has d at (x, y). A cell holding a digit
    // has just that bit, once there is a solution at all; every cell is 0 when there is none.
    DigitBits digits{};
    // False when the stop flag ended the work: digits then holds those found so far, each
    // certainly possible, but a digit without its bit may be possible too.
    bool complete = true;
};

// Which digits some solution of grid has in each cell. One search finds a solution; then one
// search for each candidate still unknown (a digit that no solution found so far has in that
// cell, and the singles do not rule out) with that digit placed: it stops at its first
// solution, and every digit of that solution is marked possible, which settles most other
// candidates on the way. Where solutions are plenty each search ends at once (the empty grid
// takes some forty short ones). The worst case is a grid with few solutions and many
// candidates that lead nowhere: some 650 searches, each of which must exhaust the branch of
// its digit before it knows: a few milliseconds on most grids, tens of them on the hardest
// known puzzles.
Possibilities PossibleDigits(const TMap& grid, const std::atomic<bool>* stop = nullptr);

}  // namespace board
