#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string_view>

#include "logic.h"
#include "tables.h"

// New puzzles of a chosen level: each has exactly one solution, is minimal (no given can be
// taken out and leave one solution) and rates at its level on the logic ladder.
//
// Everything lives in values the caller owns: any number of generators may run at once, on any
// threads. The same seed makes the same puzzles on every machine and standard library: the
// random draws are the generator's own over std::mt19937_64, whose output the standard fixes.
namespace board {

// How hard a puzzle is: a band of the ladder's techniques, by the hardest one its path needs.
enum class Level : int {
    Beginner,  // naked singles only
    Easy,      // hidden singles
    Medium,    // pointing, claiming, naked and hidden pairs and triples
    Hard,      // fish, XY-, XYZ- and W-Wings, quads
    Expert,    // colouring, single-digit chains, XY-Chains, AICs
    Extreme,   // forcing chains and nets, or logic alone stalls and a guess is needed
};
inline constexpr int kLevelCount = int(Level::Extreme) + 1;

// The level of a puzzle whose hardest technique is hardest.
Level LevelOf(Technique hardest);
// The same level from the hardest step's score (see ScoreOf): the level whose techniques
// score up to it. Every step's score lies in its technique's level's band, so both agree.
Level LevelOfScore(int score);
// The simplest and the hardest technique of level's band.
Technique EasiestOf(Level level);
Technique HardestOf(Level level);

// Names for the command line: "beginner" … "extreme", and "naked-single" … "xy-chain", "aic",
// "grouped-aic", "forcing-chain", "forcing-net", "nested-net", "needs-trial". Nothing for a
// name that is none of them.
std::string_view LevelId(Level level);
std::optional<Level> LevelFromId(std::string_view id);
std::string_view TechniqueId(Technique technique);
std::optional<Technique> TechniqueFromId(std::string_view id);

enum class Symmetry {
    None,
    Rotate180,  // a given at (r, c) has one at (10 - r, 10 - c) too
};

// What to make.
struct PuzzleRequest {
    Level level = Level::Medium;
    // Practice: the puzzle's path needs this technique and nothing harder. It must lie in
    // level's band (see Accepts); NeedsTrial is the extreme level itself.
    std::optional<Technique> technique;
    Symmetry symmetry = Symmetry::Rotate180;
};

// Whether request can be made: its technique, when it has one, lies in its level's band.
bool Accepts(const PuzzleRequest& request);

// The random draws: a seeded std::mt19937_64 and bounded draws of its own.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // A number 0..n-1, each as likely, for n >= 1.
    int Below(int n);

private:
    std::mt19937_64 engine_;
};

struct GeneratedPuzzle {
    TMap puzzle{};     // the givens, 0 for an empty cell
    TMap solution{};   // its one solution
    Rating rating;     // the ladder's run over it
    int attempts = 0;  // complete grids tried before this one fitted
};

// Called after each complete grid tried, with the number tried so far for this puzzle.
using GeneratorProgress = std::function<void(int attempts)>;

// A new puzzle as request asks, drawing on random; nothing once stop reads true (it is read
// between the steps and inside the counts, so it ends the work within a few milliseconds), or
// when the request cannot be made. Retries with new grids until one fits: the hardest levels
// and the rarest techniques can take many.
std::optional<GeneratedPuzzle> Generate(const PuzzleRequest& request, Random& random,
                                        const std::atomic<bool>* stop = nullptr,
                                        const GeneratorProgress& progress = {});

// Whether puzzle has exactly one solution and each of its givens is needed for that.
bool IsMinimal(const TMap& puzzle);

}  // namespace board
