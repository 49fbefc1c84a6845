#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules.h"
#include "tables.h"

// The logic ladder: from a grid of digits and the candidates taken out so far, the simplest
// next step a person could take. Every step follows from the rules alone, so it is right on any
// grid that has a solution at all; but the uniqueness rungs (unique rectangle, BUG+1), which
// lean on the puzzle having one solution, are only taken after counting the grid's solutions
// and finding exactly one.
// Pure functions over the values passed in: the board tables are never read, and any thread
// may call them.
namespace board {

// Digits of each cell as bits: bit d of [row][column] for digit d. Indexed from 1 like TMap.
using DigitBits = std::array<std::array<std::uint16_t, kSize + 1>, kSize + 1>;

// Candidates taken out: bit d is set when digit d is no longer a candidate of that cell; bits
// of filled cells mean nothing.
using Removals = DigitBits;

// The ladder's rungs, simplest first; a rating's hardest technique is the greatest one used.
// The order is the field's: fish and wings before quads, colouring before chains.
enum class Technique : int {
    NakedSingle,
    HiddenSingle,
    Pointing,  // a box's digit confined to one line: out of the rest of the line
    Claiming,  // a line's digit confined to one box: out of the rest of the box
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    XWing,
    Swordfish,
    XYWing,
    XYZWing,
    WWing,
    UniqueRectangle,  // only with one solution: four cells that must not hold just two digits
    NakedQuad,
    Jellyfish,
    HiddenQuad,
    BugPlusOne,     // only with one solution: every cell bivalue but one, which takes the odd digit
    ColourTrap,     // a cell that sees both colours of a digit's chain
    ColourWrap,     // two cells of one colour see each other: that colour is false
    Skyscraper,     // two strong links in parallel lines, one end of each in one crossing line
    TwoStringKite,  // a row's and a column's strong links, one end of each in one box
    TurbotFish,     // any other two strong links joined by a weak one
    XChain,         // strong and weak links of one digit in turn, three strong links or more
    XYChain,        // bivalue cells, each sharing with the next the digit it leaves over
    AlsXz,          // two almost locked sets that cannot both hold one digit: one holds another
    AIC,            // candidates joined by strong and weak links in turn, any digits and cells
    GroupedAIC,     // the same, where a digit's places in one box and line count as one node
    ForcingChain,   // an assumption followed through singles breaks the grid, or all agree
    ForcingNet,     // the same with every rung up to the chains inside each branch
    NestedNet,      // the same with forcing nets inside each branch
    NeedsTrial,     // no rung applies: only the search goes on from here
};
inline constexpr int kTechniqueCount = int(Technique::NeedsTrial) + 1;

enum class UnitKind { Row, Column, Box };

// A row, column or box; index 1..9 (boxes row by row from the top left).
struct Unit {
    UnitKind kind = UnitKind::Row;
    int index = 0;
    friend bool operator==(const Unit&, const Unit&) = default;
};

// The unit's cells in reading order.
std::vector<CellPos> CellsOf(Unit unit);

// Each cell's candidates, bit d for digit d, cells 0..80 row by row; 0 for a filled cell.
using CandidateMasks = std::array<std::uint16_t, kSize * kSize>;

// A digit in a cell: a placement, or a candidate taken out.
struct Candidate {
    CellPos cell;
    int digit = 0;
    friend bool operator==(const Candidate&, const Candidate&) = default;
};

// What makes a grid break the rules.
struct Fault {
    enum class Kind {
        Clash,        // cell holds the same digit as other, earlier in unit
        NoCandidate,  // the empty cell has no candidate left
        NoPlace,      // digit is neither in unit nor a candidate of any of its cells
    };
    Kind kind = Kind::NoCandidate;
    CellPos cell;
    CellPos other;
    Unit unit;
    int digit = 0;
    friend bool operator==(const Fault&, const Fault&) = default;
};

// A node of an alternating inference chain: one candidate, or a digit's places in one box
// that share a row or column (the node is true when the digit is in one of them).
struct ChainNode {
    std::vector<CellPos> cells;
    int digit = 0;
    friend bool operator==(const ChainNode&, const ChainNode&) = default;
};

// One step of the ladder: the technique, what proves it and what follows from it.
struct Step {
    Technique technique = Technique::NeedsTrial;
    std::uint16_t digits = 0;  // bit d for each digit the pattern is about
    // The cells that make the pattern: a single's cell; the cells of a subset or wing (pivot
    // first, W-Wing: its two cells, then the strong link's ends next to each); a box's or
    // line's places of the digit; the base lines' places of a fish; one colour of a chain
    // (for a wrap, the false one); a chain's cells from one end to the other.
    std::vector<CellPos> cells;
    std::vector<CellPos> otherColour;  // colouring only: the chain's other colour
    // ALS-XZ only: the digits of each of its two sets; cells lists the first set's cells, then
    // the second's, and a set of n cells holds n + 1 digits.
    std::array<std::uint16_t, 2> setDigits{};
    // ALS-XZ only: digits are two restricted digits, each in exactly one of the sets, so that
    // each set holds all of its other digits.
    bool doublyLinked = false;
    // The units the pattern lives in: a hidden single's or subset's unit; the box then the
    // line (pointing) or the line then the box (claiming); a fish's base lines then its cover
    // lines; a W-Wing's strong link; a wrap's unit holding two cells of one colour; a
    // single-digit chain's strong links, one unit each, in the chain's order.
    std::vector<Unit> units;
    // An alternating inference chain's nodes from one end to the other, strong link first
    // (cells then lists their cells in this order, each once). A continuous loop's chain ends
    // with its first node again.
    std::vector<ChainNode> chain;
    Candidate placement;  // digit 0 when the step takes out candidates instead
    std::vector<Candidate> removals;
    // A forcing net only: each branch's assumption, then the digits it places in turn, up to
    // where the branch breaks or reaches the conclusion. The cells are the assumptions' cells,
    // then the cell the conclusion or the breaking is about; a unit forcing's unit is units[0].
    std::vector<std::vector<Candidate>> branches;
    Fault broken;  // a contradiction: how its one branch breaks the grid
    friend bool operator==(const Step&, const Step&) = default;
};

// Whether step's chain closes into a continuous loop (it ends with its first node again).
inline bool IsLoop(const Step& step) {
    return step.chain.size() > 1 && step.chain.front() == step.chain.back();
}

// The ladder's answer for a grid.
struct Finding {
    enum class Kind {
        Step,        // step is the simplest one found
        Solved,      // every cell holds a digit, and the rules hold
        NeedsTrial,  // no technique applies
        Broken,      // the grid breaks the rules: fault says where
    };
    Kind kind = Kind::NeedsTrial;
    Step step;
    Fault fault;
};

// The candidates of every cell: the digits its row, column and box do not hold, less the
// removed ones; 0 for a filled cell.
DigitBits Candidates(const TMap& grid, const Removals& removed);

// The simplest step from grid with removed taken out; a broken grid is reported, never
// stepped on. Values outside 1..9 count as empty cells. Once *stop is set NextStep returns
// as soon as it can, even in the middle of a forcing net, and what it returns then means
// nothing: a caller that sets stop throws the answer away.
Finding NextStep(const TMap& grid, const Removals& removed,
                 const std::atomic<bool>* stop = nullptr);

// Carries out a step found for grid: places its digit or adds its removals.
void Apply(const Step& step, TMap& grid, Removals& removed);

// How hard a step is, in tenths on one scale (27 for 2.7): its technique's score, and for a
// chain a tenth more for every cell (or every two or three nodes) beyond the shortest of its
// kind. Integers, so that scores
// compare exactly. NeedsTrial scores above every step.
int ScoreOf(Technique technique);
int ScoreOf(const Step& step);
// The highest score a step of technique can have.
int TopScoreOf(Technique technique);

// How hard grid is by logic alone, from its digits (no candidates taken out).
struct Rating {
    Finding::Kind end = Finding::Kind::Solved;   // Solved, NeedsTrial or Broken
    Technique hardest = Technique::NakedSingle;  // NeedsTrial when logic stalled
    int score = 0;  // the hardest step's score in tenths; NeedsTrial's when logic stalled
    std::array<int, kTechniqueCount> counts{};  // steps taken of each technique
    int placed = 0;                             // digits logic placed
    int left = 0;                               // empty cells when the ladder stopped
    Fault fault;                                // when end is Broken
};

// Runs the ladder from grid until it is solved, stalls or breaks.
Rating Rate(const TMap& grid);

// Whether the ladder solves grid with no step harder than limit: for a grid of one solution,
// whether Rate(grid).hardest <= limit. It gives up at the first step beyond limit without
// trying the rungs above it, so it costs a fraction of Rate where the path is harder.
bool SolvedWithin(const TMap& grid, Technique limit);
// The same walk's rating when it solves grid within limit (then equal to Rate(grid), the
// steps being the same); nothing otherwise.
std::optional<Rating> RateWithin(const TMap& grid, Technique limit);

// A rating built step by step, as Rate and a walk's list build it: AddStep for each step taken,
// then EndWalk with how the ladder stopped and the digits it left.
void AddStep(Rating& rating, const Step& step);
void EndWalk(Rating& rating, Finding::Kind end, const Fault& fault, const TMap& grid);

}  // namespace board
