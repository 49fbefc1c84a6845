#include "generator.h"

#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "cellnumbers.h"
#include "engine.h"

namespace board {

namespace {

constexpr int kCells = kSize * kSize;

int& At(TMap& grid, int cell) {
    return grid[std::size_t(cell / kSize + 1)][std::size_t(cell % kSize + 1)];
}
int At(const TMap& grid, int cell) {
    return grid[std::size_t(cell / kSize + 1)][std::size_t(cell % kSize + 1)];
}

// Fisher-Yates with the generator's own draws: std::shuffle's order is the library's choice.
template <class T, std::size_t N>
void Shuffle(std::array<T, N>& items, int count, Random& random) {
    for (int i = count - 1; i > 0; --i)
        std::swap(items[std::size_t(i)], items[std::size_t(random.Below(i + 1))]);
}

// A random complete grid: a search from the empty grid that takes the cell with the fewest
// digits left first and tries its digits in random order. Its own, so that the grids a seed
// gives do not change with the engine's order.
class GridFiller {
public:
    explicit GridFiller(Random& random) : random_(random) {}

    TMap Fill() {
        grid_ = TMap{};
        rows_.fill(0);
        columns_.fill(0);
        boxes_.fill(0);
        Place(0);
        return grid_;
    }

private:
    std::uint16_t Free(int cell) const {
        const std::uint16_t used = rows_[std::size_t(cell / kSize)] |
                                   columns_[std::size_t(cell % kSize)] |
                                   boxes_[std::size_t(cells::BoxOf(cell))];
        return std::uint16_t(~used & 0x3FE);
    }
    void Mark(int cell, int digit) {
        const auto bit = std::uint16_t(1u << digit);
        rows_[std::size_t(cell / kSize)] ^= bit;
        columns_[std::size_t(cell % kSize)] ^= bit;
        boxes_[std::size_t(cells::BoxOf(cell))] ^= bit;
    }

    // Fills the rest of the grid once filled cells are placed; false at a dead end.
    bool Place(int filled) {
        if (filled == kCells) return true;
        int best = -1, fewest = kSize + 1;
        for (int cell = 0; cell < kCells; ++cell) {
            if (At(grid_, cell) != 0) continue;
            const int count = cells::CountBits(Free(cell));
            if (count < fewest) {
                best = cell;
                fewest = count;
                if (count <= 1) break;
            }
        }
        if (fewest == 0) return false;
        std::array<int, kSize> digits{};
        int count = 0;
        for (int d = 1; d <= kSize; ++d)
            if (Free(best) & (1u << d)) digits[std::size_t(count++)] = d;
        Shuffle(digits, count, random_);
        for (int k = 0; k < count; ++k) {
            const int d = digits[std::size_t(k)];
            At(grid_, best) = d;
            Mark(best, d);
            if (Place(filled + 1)) return true;
            Mark(best, d);
            At(grid_, best) = 0;
        }
        return false;
    }

    Random& random_;
    TMap grid_{};
    std::array<std::uint16_t, kSize> rows_{}, columns_{}, boxes_{};
};

// Whether singles alone fill grid: naked ones, and hidden ones too when hidden. The same answer
// as the ladder's hardest technique being at most the single, since placing a digit only ever
// makes more singles, whatever the order; a fraction of Rate's time, and the lowest levels
// ask it after every removal.
bool SolvedBySingles(const TMap& grid, bool hidden) {
    using cells::BoxOf;
    using cells::ColOf;
    using cells::RowOf;
    std::array<bool, kCells> open{};
    std::array<std::uint16_t, kSize> rows{}, columns{}, boxes{};
    int empty = 0;
    const auto place = [&](int cell, int d) {
        const auto bit = std::uint16_t(1u << d);
        rows[std::size_t(RowOf(cell))] |= bit;
        columns[std::size_t(ColOf(cell))] |= bit;
        boxes[std::size_t(BoxOf(cell))] |= bit;
    };
    for (int cell = 0; cell < kCells; ++cell) {
        const int d = At(grid, cell);
        if (d >= 1 && d <= kSize) {
            place(cell, d);
        } else {
            open[std::size_t(cell)] = true;
            ++empty;
        }
    }
    // The digits an open cell may still hold, bit d for digit d.
    const auto free = [&](int cell) {
        return std::uint16_t(~(rows[std::size_t(RowOf(cell))] | columns[std::size_t(ColOf(cell))] |
                               boxes[std::size_t(BoxOf(cell))]) &
                             0x3FE);
    };
    const auto fill = [&](int cell, int d) {
        place(cell, d);
        open[std::size_t(cell)] = false;
        --empty;
    };
    for (bool placed = true; placed && empty > 0;) {
        placed = false;
        for (int cell = 0; cell < kCells; ++cell) {
            if (!open[std::size_t(cell)]) continue;
            const std::uint16_t can = free(cell);
            if (can == 0) return false;
            if ((can & (can - 1)) == 0) {
                fill(cell, std::countr_zero(can));
                placed = true;
            }
        }
        if (!hidden) continue;
        // Each digit with one place left in a row, column or box.
        for (const auto& unit : cells::kLayout.unitCells) {
            std::uint16_t once = 0, twice = 0;
            for (const int cell : unit) {
                if (!open[std::size_t(cell)]) continue;
                const std::uint16_t can = free(cell);
                twice |= once & can;
                once |= can;
            }
            for (std::uint16_t lone = once & ~twice; lone != 0; lone &= lone - 1) {
                const int d = std::countr_zero(lone);
                // A digit placed meanwhile may have taken the place: looked up afresh.
                int where = -1;
                for (const int cell : unit)
                    if (open[std::size_t(cell)] && (free(cell) >> d & 1)) where = cell;
                if (where < 0) return false;
                fill(where, d);
                placed = true;
            }
        }
    }
    return empty == 0;
}

// Whether puzzle's path on the ladder needs nothing harder than limit.
bool WithinLimit(const TMap& puzzle, Technique limit) {
    if (limit == Technique::NakedSingle) return SolvedBySingles(puzzle, false);
    if (limit == Technique::HiddenSingle) return SolvedBySingles(puzzle, true);
    return SolvedWithin(puzzle, limit);
}

bool Stopped(const std::atomic<bool>* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

// What is known of a puzzle's minimality before it is rated.
enum class Minimality { Unknown, Minimal, NotMinimal };

// How often a symmetric puzzle that is not minimal is mended before its grid is given up.
constexpr int kMendingRounds = 12;

// Whether puzzle without cell's digit, which its own solution has there, has another solution:
// 1 when it has (other, when given, receives one), 0 when not, kStopped. Such a solution must
// differ at cell, so one search that never walks the solutions keeping the digit answers it.
int OtherSolution(const TMap& puzzle, int cell, int digit, const std::atomic<bool>* stop,
                  TMap* other = nullptr) {
    TMap less = puzzle;
    At(less, cell) = 0;
    return SolutionAvoiding(less, cell / kSize + 1, cell % kSize + 1, digit, stop, other);
}

// Solutions of a puzzle other than its own, each found for one given: a solution of the puzzle
// without that given. It stays one while givens are taken out, and while the digits put back
// agree with it; as long as it does, that given cannot go, alone or with its mirror.
class Witnesses {
public:
    void Forget() { known_.fill(false); }
    bool Holds(int cell) const { return known_[std::size_t(cell)]; }
    void Keep(int cell, const TMap& other) {
        for (int k = 0; k < kCells; ++k)
            other_[std::size_t(cell)][std::size_t(k)] = std::int8_t(At(other, k));
        known_[std::size_t(cell)] = true;
    }
    // digit put back at cell: a solution with another digit there is one no more.
    void PutBack(int cell, int digit) {
        for (int c = 0; c < kCells; ++c)
            if (other_[std::size_t(c)][std::size_t(cell)] != digit) known_[std::size_t(c)] = false;
    }

private:
    std::array<std::array<std::int8_t, kCells>, kCells> other_{};
    std::array<bool, kCells> known_{};
};

// Whether the given at cell of puzzle, which has one solution, can go alone leaving one
// solution: 1 when it can, 0 when not, kStopped. witnesses, when given, hold for puzzle: they
// answer for the givens they cover and keep the solution found for another.
int Spare(const TMap& puzzle, int cell, const std::atomic<bool>* stop, Witnesses* witnesses) {
    if (witnesses && witnesses->Holds(cell)) return 0;
    TMap other{};
    const int others =
        OtherSolution(puzzle, cell, At(puzzle, cell), stop, witnesses ? &other : nullptr);
    if (others == kStopped) return kStopped;
    if (others == 1 && witnesses) witnesses->Keep(cell, other);
    return others == 0 ? 1 : 0;
}

// What a finished puzzle's rating must be for request.
bool Fits(const PuzzleRequest& request, const Rating& rating) {
    if (request.technique)
        return rating.hardest == *request.technique &&
               (rating.hardest == Technique::NeedsTrial ||
                rating.counts[std::size_t(*request.technique)] > 0);
    return LevelOf(rating.hardest) == request.level;
}

struct Ids {
    std::string_view id;
    int value;
};
constexpr Ids kLevelIds[] = {{"beginner", int(Level::Beginner)}, {"easy", int(Level::Easy)},
                             {"medium", int(Level::Medium)},     {"hard", int(Level::Hard)},
                             {"expert", int(Level::Expert)},     {"extreme", int(Level::Extreme)}};
constexpr std::string_view kTechniqueIds[kTechniqueCount] = {
    "naked-single",  "hidden-single",    "pointing",     "claiming",
    "naked-pair",    "hidden-pair",      "naked-triple", "hidden-triple",
    "x-wing",        "swordfish",        "xy-wing",      "xyz-wing",
    "w-wing",        "unique-rectangle", "naked-quad",   "jellyfish",
    "hidden-quad",   "bug-plus-one",     "colour-trap",  "colour-wrap",
    "skyscraper",    "two-string-kite",  "turbot-fish",  "x-chain",
    "xy-chain",      "als-xz",           "aic",          "grouped-aic",
    "forcing-chain", "forcing-net",      "nested-net",   "needs-trial"};

// Each level's band ends at its hardest technique and starts just after the band before it:
// the ladder's order is the order of difficulty.
constexpr Technique kHardestOf[kLevelCount] = {
    Technique::NakedSingle,   // beginner
    Technique::HiddenSingle,  // easy
    Technique::HiddenTriple,  // medium
    Technique::HiddenQuad,    // hard
    Technique::GroupedAIC,    // expert
    Technique::NeedsTrial,    // extreme
};
static_assert(kHardestOf[kLevelCount - 1] == Technique::NeedsTrial);

}  // namespace

Level LevelOf(Technique hardest) {
    int level = 0;
    while (level < kLevelCount - 1 && hardest > kHardestOf[level]) ++level;
    return Level(level);
}

Level LevelOfScore(int score) {
    int level = 0;
    while (level < kLevelCount - 1 && score > TopScoreOf(kHardestOf[level])) ++level;
    return Level(level);
}

Technique EasiestOf(Level level) {
    return level == Level::Beginner ? Technique::NakedSingle
                                    : Technique(int(kHardestOf[int(level) - 1]) + 1);
}

Technique HardestOf(Level level) {
    return kHardestOf[int(level)];
}

std::string_view LevelId(Level level) {
    for (const Ids& ids : kLevelIds)
        if (ids.value == int(level)) return ids.id;
    return {};
}

std::optional<Level> LevelFromId(std::string_view id) {
    for (const Ids& ids : kLevelIds)
        if (ids.id == id) return Level(ids.value);
    return std::nullopt;
}

std::string_view TechniqueId(Technique technique) {
    const int k = int(technique);
    return k >= 0 && k < kTechniqueCount ? kTechniqueIds[k] : std::string_view();
}

std::optional<Technique> TechniqueFromId(std::string_view id) {
    for (int k = 0; k < kTechniqueCount; ++k)
        if (kTechniqueIds[k] == id) return Technique(k);
    return std::nullopt;
}

bool Accepts(const PuzzleRequest& request) {
    if (int(request.level) < 0 || int(request.level) >= kLevelCount) return false;
    if (!request.technique) return true;
    const int k = int(*request.technique);
    return k >= 0 && k < kTechniqueCount && LevelOf(*request.technique) == request.level;
}

int Random::Below(int n) {
    if (n <= 1) return 0;
    // Draws below threshold would make the low numbers likelier: 2^64 mod n of them.
    const auto bound = std::uint64_t(n);
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t draw = engine_();
        if (draw >= threshold) return int(draw % bound);
    }
}

bool IsMinimal(const TMap& puzzle) {
    if (CountSolutions(puzzle, 1) != 1) return false;
    for (int cell = 0; cell < kCells; ++cell)
        if (At(puzzle, cell) >= 1 && At(puzzle, cell) <= kSize &&
            Spare(puzzle, cell, nullptr, nullptr) != 0)
            return false;
    return true;
}

std::optional<GeneratedPuzzle> Generate(const PuzzleRequest& request, Random& random,
                                        const std::atomic<bool>* stop,
                                        const GeneratorProgress& progress) {
    if (!Accepts(request)) return std::nullopt;
    // The hardest technique the puzzle's path may need.
    const Technique limit = request.technique ? *request.technique : HardestOf(request.level);
    // Where removals that make the path harder than the limit are put back, one by one. The
    // lowest levels need that: a puzzle minimal without it hardly ever needs singles alone.
    // From medium up, a third or more of the puzzles made without it already rate at the
    // level, and making one without the check after each removal is several times faster, so
    // those levels take them whole and keep the ones that fit. A practice puzzle keeps the
    // check: a single technique's band is narrow.
    const bool limited =
        limit != Technique::NeedsTrial && (request.technique || request.level <= Level::Easy);

    // What is taken out together: a cell and its mirror through the centre, or one cell.
    std::array<std::pair<int, int>, kCells> groups{};
    int groupCount = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const int mirror = kCells - 1 - cell;
        if (request.symmetry == Symmetry::None)
            groups[std::size_t(groupCount++)] = {cell, cell};
        else if (cell <= mirror)
            groups[std::size_t(groupCount++)] = {cell, mirror};
    }

    // Whether the puzzle as it stands may be given out as far as its solutions and the level go.
    // kStopped when stop was raised. seen, when given, receives the first solution the count came
    // to, if it counted.
    const auto acceptable = [&](const TMap& puzzle, TMap* seen) {
        // Singles that fill the grid prove that it has one solution: no count needed.
        if (limited && limit <= Technique::HiddenSingle) return WithinLimit(puzzle, limit) ? 1 : 0;
        const int count = CountSolutions(puzzle, 1, stop, seen);
        if (count == kStopped) return kStopped;
        return count == 1 && (!limited || WithinLimit(puzzle, limit)) ? 1 : 0;
    };
    // Takes out, in random order, every group whose removal leaves the puzzle, whose solution is
    // solution, acceptable. witnesses, when given, hold for puzzle: a group with a given they
    // cover stays unasked, and the other solutions the counts come to are kept there.
    const auto takeOut = [&](TMap& puzzle, const TMap& solution, Witnesses* witnesses) {
        Shuffle(groups, groupCount, random);
        for (int g = 0; g < groupCount; ++g) {
            const auto [a, b] = groups[std::size_t(g)];
            const int digitA = At(puzzle, a), digitB = At(puzzle, b);
            if (digitA == 0 && digitB == 0) continue;
            if (witnesses && (witnesses->Holds(a) || witnesses->Holds(b))) continue;
            At(puzzle, a) = 0;
            At(puzzle, b) = 0;
            TMap seen;
            if (witnesses) seen = solution;
            const int verdict = acceptable(puzzle, witnesses ? &seen : nullptr);
            if (verdict == kStopped) return false;
            // An easy level cannot stop taking givens out early, or it would not be minimal:
            // it passes over the removals that would need more than its techniques instead.
            if (verdict != 1) {
                At(puzzle, a) = digitA;
                At(puzzle, b) = digitB;
                // Another solution that keeps one of the two givens shows that the other
                // cannot go alone.
                if (witnesses && seen != solution && digitA != 0 && digitB != 0) {
                    if (a == b || At(seen, b) == digitB) witnesses->Keep(a, seen);
                    if (a != b && At(seen, a) == digitA) witnesses->Keep(b, seen);
                }
            }
        }
        return true;
    };

    const bool mending = request.symmetry != Symmetry::None;
    const auto witnesses = mending ? std::make_unique<Witnesses>() : nullptr;
    GridFiller filler(random);
    for (int attempt = 1;; ++attempt) {
        if (Stopped(stop)) return std::nullopt;
        GeneratedPuzzle made;
        made.solution = filler.Fill();
        made.puzzle = made.solution;
        if (witnesses) witnesses->Forget();
        if (!takeOut(made.puzzle, made.solution, witnesses.get())) return std::nullopt;
        // One half of a pair may go where the pair cannot, so a symmetric puzzle is seldom
        // minimal as it stands. It is mended a few times before the grid is given up: a pair
        // holding a given that could go alone is taken out, another pair of the solution's
        // digits put in so that the puzzle is acceptable again, and whatever can then go goes.
        // The spare givens are tried in random order until one of them can be mended so.
        // Taking out one cell at a time, with nothing but one solution asked, leaves a minimal
        // puzzle: a given whose removal left several solutions leaves them with fewer givens too.
        Minimality known = !mending && !limited ? Minimality::Minimal : Minimality::Unknown;
        for (int round = 0; mending && round < kMendingRounds; ++round) {
            // The givens in random order, each asked whether it is spare only when it comes up
            // and no witness answers for it: mending needs one spare given, not all of them.
            std::array<int, kCells> givens{};
            int givenCount = 0;
            for (int cell = 0; cell < kCells; ++cell)
                if (At(made.puzzle, cell) != 0) givens[std::size_t(givenCount++)] = cell;
            Shuffle(givens, givenCount, random);
            bool filled = false, spareSeen = false;
            TMap mended;
            int putBack = -1;
            for (int s = 0; s < givenCount && !filled; ++s) {
                const int spare = givens[std::size_t(s)];
                const int alone = Spare(made.puzzle, spare, stop, witnesses.get());
                if (alone == kStopped) return std::nullopt;
                if (alone == 0) continue;
                spareSeen = true;
                const int spareMirror = kCells - 1 - spare;
                mended = made.puzzle;
                At(mended, spare) = 0;
                // The spare given goes alone, so any other solution of the puzzle without the
                // pair differs at the mirror. A pair put back where such a solution agrees with
                // the puzzle's own leaves it, and is not tried: the first found by a search, and
                // those the failed tries come to.
                std::array<TMap, 8> others;
                int otherCount = 0;
                // The digit is the solution's: the centre is its own mirror, taken out by now.
                const int found = OtherSolution(mended, spareMirror, At(made.solution, spareMirror),
                                                stop, &others[0]);
                if (found == kStopped) return std::nullopt;
                otherCount = found;
                const auto leaves = [&](int cell, int mirror) {
                    for (int o = 0; o < otherCount; ++o)
                        if (At(others[std::size_t(o)], cell) == At(made.solution, cell) &&
                            At(others[std::size_t(o)], mirror) == At(made.solution, mirror))
                            return true;
                    return false;
                };
                At(mended, spareMirror) = 0;
                std::array<int, kCells> empty{};
                int emptyCount = 0;
                for (int cell = 0; cell <= kCells / 2; ++cell)
                    if (At(mended, cell) == 0 && cell != spare && cell != spareMirror)
                        empty[std::size_t(emptyCount++)] = cell;
                Shuffle(empty, emptyCount, random);
                for (int k = 0; k < emptyCount && !filled; ++k) {
                    const int cell = empty[std::size_t(k)], mirror = kCells - 1 - cell;
                    if (leaves(cell, mirror)) continue;
                    At(mended, cell) = At(made.solution, cell);
                    At(mended, mirror) = At(made.solution, mirror);
                    TMap seen = made.solution;
                    const int verdict = acceptable(mended, &seen);
                    if (verdict == kStopped) return std::nullopt;
                    filled = verdict == 1;
                    if (filled) {
                        putBack = cell;
                    } else {
                        At(mended, cell) = At(mended, mirror) = 0;
                        if (seen != made.solution && otherCount < int(others.size()))
                            others[std::size_t(otherCount++)] = seen;
                    }
                }
            }
            if (!spareSeen) {
                known = Minimality::Minimal;
                break;
            }
            if (!filled) {
                known = Minimality::NotMinimal;  // a spare given that cannot be mended stays
                break;
            }
            witnesses->PutBack(putBack, At(made.solution, putBack));
            witnesses->PutBack(kCells - 1 - putBack, At(made.solution, kCells - 1 - putBack));
            if (!takeOut(mended, made.solution, witnesses.get())) return std::nullopt;
            made.puzzle = mended;
        }
        if (known == Minimality::NotMinimal) {
            if (progress) progress(attempt);
            continue;
        }
        // A path beyond the limit is told apart at its first step past it, sooner than the
        // whole rating would be; a path within it is the rating's own walk.
        if (!limited && limit != Technique::NeedsTrial) {
            std::optional<Rating> within = RateWithin(made.puzzle, limit);
            if (!within) {
                if (progress) progress(attempt);
                continue;
            }
            made.rating = *within;
        } else {
            made.rating = Rate(made.puzzle);
        }
        made.attempts = attempt;
        if (progress) progress(attempt);
        // A removal passed over for the level, or one half of a pair, may still leave one
        // solution: such a puzzle is not minimal and is not given out.
        if (Fits(request, made.rating) && (known == Minimality::Minimal || IsMinimal(made.puzzle)))
            return made;
    }
}

}  // namespace board
