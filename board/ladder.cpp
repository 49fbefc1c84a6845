/*
 * Repeats NextStep and Apply on its own copies of the grid and removals until no step comes back,
 * then folds the recorded steps into a rating.
 */
#include "ladder.h"

namespace board {

Walk WalkLadder(const TMap& grid, const Removals& removed, const std::atomic<bool>* stop,
                const std::function<void(const Step&)>& onStep) {
    Walk walk;
    walk.grid = grid;
    Removals out = removed;
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            // end starts as Solved, so a stopped walk must overwrite it.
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
        // Without this NextStep would find the same step again, forever.
        Apply(found.step, walk.grid, out);
        walk.steps.push_back(found.step);
        // The reference may dangle after the next push_back.
        if (onStep) onStep(walk.steps.back());
    }
}

Rating RatingOf(const Walk& walk) {
    Rating rating;
    rating.score = ScoreOf(rating.hardest);
    for (const Step& step : walk.steps) AddStep(rating, step);
    // NeedsTrial lifts a score of, say, 74 to 110.
    EndWalk(rating, walk.end, walk.fault, walk.grid);
    return rating;
}

}  // namespace board
