#include "ladder.h"

#include <algorithm>

namespace board {

Walk WalkLadder(const TMap& grid, const Removals& removed, const std::atomic<bool>* stop,
                const std::function<void(const Step&)>& onStep) {
    Walk walk;
    walk.grid = grid;
    Removals out = removed;
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            walk.end = Finding::Kind::Step;
            return walk;
        }
        const Finding found = NextStep(walk.grid, out, stop);
        // A step cut short by the stop means nothing: the walk ends where it was.
        if (stop && stop->load(std::memory_order_relaxed)) {
            walk.end = Finding::Kind::Step;
            return walk;
        }
        if (found.kind != Finding::Kind::Step) {
            walk.end = found.kind;
            walk.fault = found.fault;
            return walk;
        }
        Apply(found.step, walk.grid, out);
        walk.steps.push_back(found.step);
        if (onStep) onStep(walk.steps.back());
    }
}

Rating RatingOf(const Walk& walk) {
    Rating rating;
    rating.score = ScoreOf(rating.hardest);
    for (const Step& step : walk.steps) {
        ++rating.counts[int(step.technique)];
        rating.hardest = std::max(rating.hardest, step.technique);
        rating.score = std::max(rating.score, ScoreOf(step));
        rating.placed += step.placement.digit != 0;
    }
    rating.end = walk.end;
    rating.fault = walk.fault;
    if (walk.end == Finding::Kind::NeedsTrial) {
        rating.hardest = Technique::NeedsTrial;
        rating.score = ScoreOf(Technique::NeedsTrial);
    }
    for (int x = 1; x <= kSize; ++x)
        for (int y = 1; y <= kSize; ++y)
            rating.left += walk.grid[x][y] < 1 || walk.grid[x][y] > kSize;
    return rating;
}

}  // namespace board
