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
// Doubly linked: with two such digits x and x', each is in exactly one of the sets (were x in
// neither, A would hold x' and B would be left locked holding x), so each set holds all of its
// other digits. Then x and x' leave every other cell that sees all of their places in both
// sets, and each other digit of a set leaves every cell outside it that sees all its places
// there.
// The step with the fewest cells in its two sets; among those the first of the sets' fixed
// order (smaller sets first; boxes, rows, columns), then doubly linked before singly, then the
// lowest x and z.
// Step: digits x and z (doubly linked: x and x', and doublyLinked); cells A's cells, then B's,
// each in reading order; setDigits the digits of A and of B; units the units of the sets of two
// cells or more, A's first.
std::optional<Step> AlsXz(const CandidateMasks& cand);

}  // namespace board::als
