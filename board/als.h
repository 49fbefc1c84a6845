#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "logic.h"

// Almost locked sets, the ladder's rung after the XY-Chain. An almost locked set is n cells of
// one row, column or box holding n + 1 digits between them (a cell with two candidates is one
// of a single cell): take any one digit out and the rest are locked in those cells.
namespace board::als {

using board::CandidateMasks;

// Two almost locked sets A and B with no cell in common, and a digit x in both whose places in
// A all see its places in B, so that x is in one set at most: the other is left locked and
// holds each of its digits. So a digit z (not x) of both is in A or in B, and z leaves every
// other cell that sees all of z's places in A and in B.
// The step with the fewest cells in its two sets; among those the first of the sets' fixed
// order (smaller sets first; boxes, rows, columns), then the lowest x and z.
// Step: digits x and z; cells A's cells, then B's, each in reading order; setDigits the digits
// of A and of B; units the units of the sets of two cells or more, A's first.
std::optional<Step> AlsXz(const CandidateMasks& cand);

}  // namespace board::als
