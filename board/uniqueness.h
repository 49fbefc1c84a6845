#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "logic.h"

// The rungs that lean on the puzzle having one solution: unique rectangles and BUG+1. Each
// finds its pattern in the candidates alone; the ladder takes the step only once it has
// counted the grid's solutions and found exactly one, since on a grid with several solutions
// the very pattern these rungs rule out may be what the solutions hold.
namespace board::uniqueness {

using board::CandidateMasks;

// Four empty cells in two rows, two columns and two boxes, all holding digits a and b: if the
// four were left with a and b alone, a and b could swap round them, and the puzzle would have
// two solutions. Type 1: three cells hold just a and b, so a and b leave the fourth. Type 2:
// two cells in a line hold just a and b, the other two a, b and one more digit c, so one of
// those is c and c leaves every cell seeing both. Type 4: the same two cells just a and b, and
// a unit holding the other two has no other place for a: one of them is a, so neither is b.
// Step: digits a and b (and c for type 2); cells the ones with just a and b, then the others,
// each in reading order; units the type 4's unit.
std::optional<Step> UniqueRectangle(const CandidateMasks& cand);

// Every empty cell has two candidates but one, which has three, and each digit has two places
// in every unit but the units of that cell, where one digit has three: were that cell not this
// digit, every digit would have two places in every unit, and any solution would give a second
// one by taking each cell's other candidate. So that cell is that digit. Step: the cell and its
// digit, its row, column and box.
std::optional<Step> BugPlusOne(const CandidateMasks& cand);

}  // namespace board::uniqueness
