#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "logic.h"

// The logic ladder walked to its end: every step from a grid until logic solves it, stalls or
// finds it broken. The list of steps, the window's and the command line's, and the rating
// that can be stopped at any point, all come from this one walk. Values only: any
// thread may walk.
namespace board {

struct Walk {
    std::vector<Step> steps;  // in the order they were taken
    // Solved, NeedsTrial or Broken; Step when the walk was stopped before its end.
    Finding::Kind end = Finding::Kind::Solved;
    Fault fault;  // when end is Broken
    TMap grid{};  // the digits where the walk ended, the steps' placements in
};

// Walks from grid with removed taken out. Stops once *stop is set, even in the middle of a
// step, which is then dropped; onStep sees each step as it is found, on the walking thread.
Walk WalkLadder(const TMap& grid, const Removals& removed, const std::atomic<bool>* stop = nullptr,
                const std::function<void(const Step&)>& onStep = {});

// What Rate says of the grid a whole walk set out from with no candidates taken out.
Rating RatingOf(const Walk& walk);

}  // namespace board
