#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "logic.h"

// Alternating inference chains, the ladder's rungs after the XY-Chain: a part of logic.cpp
// kept apart because of its size. Only the ladder calls it.
namespace board::chains {

using board::CandidateMasks;

// The shortest alternating inference chain, of at most kMaxNodes nodes, whose two ends take
// something out, or that closes into a continuous loop (its last node has a weak link back to
// its first) taking something out along its links; a loop's step lists its first node again at
// the end. With grouped, a digit's places in one box that share a row or column also count as
// one node.
std::optional<Step> ShortestChain(const CandidateMasks& cand, bool grouped);

inline constexpr int kMaxNodes = 16;

}  // namespace board::chains
