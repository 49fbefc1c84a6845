// The logic ladder: the step it finds for each technique, that no step is ever wrong, broken
// grids, ratings and the sentences.
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/boardtext.h"
#include "board/engine.h"
#include "board/generator.h"
#include "board/ladder.h"
#include "board/logic.h"
#include "board/plaingrid.h"
#include "board/uniqueness.h"
#include "support/allsolutions.h"
#include "support/puzzles.h"
#include "ui/sentences.h"

using namespace board;

namespace {

const char* const kTechniqueIds[kTechniqueCount] = {
    "NakedSingle", "HiddenSingle",    "Pointing",   "Claiming",      "NakedPair",    "HiddenPair",
    "NakedTriple", "HiddenTriple",    "XWing",      "Swordfish",     "XYWing",       "XYZWing",
    "WWing",       "UniqueRectangle", "NakedQuad",  "Jellyfish",     "HiddenQuad",   "BugPlusOne",
    "ColourTrap",  "ColourWrap",      "Skyscraper", "TwoStringKite", "TurbotFish",   "XChain",
    "XYChain",     "AlsXz",           "AIC",        "GroupedAIC",    "ForcingChain", "ForcingNet",
    "NestedNet",   "NeedsTrial",
};

// A step in one line, every field of it: "Pointing 7 r2c7 r2c9 | box3 row2 | r2c1-7 r2c3-7";
// an ALS-XZ's sets' digits follow its cells after "sets", a colouring's other colour follows
// its cells after a '/', an inference chain's nodes after a '~' ("5r1c2", a group
// "5r1c7r1c8"), a placement reads "r8c3=1".
// Adds a space and piece to out. Appended piece by piece: GCC 12 at -O3 takes " " + a
// std::string temporary for an overlapping copy (-Wrestrict).
void AddWord(std::string& out, const std::string& piece) {
    out += ' ';
    out += piece;
}

std::string Spell(const Step& s) {
    std::string out = kTechniqueIds[int(s.technique)];
    const auto word = [&out](const std::string& piece) { AddWord(out, piece); };
    out += ' ';
    for (int d = 1; d <= kSize; ++d)
        if (s.digits >> d & 1) out += char('0' + d);
    for (CellPos p : s.cells) word(CellName(p));
    if (s.setDigits[0] != 0) word(s.doublyLinked ? "doubly linked sets" : "sets");
    for (std::uint16_t set : s.setDigits) {
        std::string digits;
        for (int d = 1; d <= kSize; ++d)
            if (set >> d & 1) digits += char('0' + d);
        if (!digits.empty()) word(digits);
    }
    if (!s.otherColour.empty()) word("/");
    for (CellPos p : s.otherColour) word(CellName(p));
    if (!s.chain.empty()) word("~");
    for (const ChainNode& node : s.chain) {
        std::string name = std::to_string(node.digit);
        for (CellPos p : node.cells) name += CellName(p);
        word(name);
    }
    word("|");
    static const char* const kKinds[] = {"row", "col", "box"};
    for (Unit u : s.units) word(kKinds[int(u.kind)] + std::to_string(u.index));
    word("|");
    if (s.placement.digit != 0)
        word(CellName(s.placement.cell) + "=" + std::to_string(s.placement.digit));
    for (const Candidate& r : s.removals) word(CellName(r.cell) + "-" + std::to_string(r.digit));
    return out;
}

// Removed candidates written "r1c2:59 r3c4:7".
Removals ParseRemovals(const QString& text) {
    Removals removed{};
    for (const QString& item : text.split(' ', Qt::SkipEmptyParts)) {
        const int x = item[1].digitValue();
        const int y = item[3].digitValue();
        for (QChar c : item.mid(5)) removed[x][y] |= std::uint16_t(1u << c.digitValue());
    }
    return removed;
}

TMap Board(const QString& text) {
    const std::optional<TMap> map = ParseBoard(text.toStdString());
    if (!map) qFatal("not a board: %s", qPrintable(text));
    return *map;
}

// The search's solutions of a puzzle, up to max of them.
std::vector<std::string> Solutions(const std::string& puzzle, int max) {
    PlainGrid grid;
    grid.Enter(puzzle);
    grid.Solve(max);
    return grid.Solutions();
}

// The puzzles of a list, one a line and its name after it, '#' starting a comment line; but
// those named in leftOut.
std::vector<std::string> PuzzlesOf(const char* path, const std::vector<std::string>& leftOut = {}) {
    std::vector<std::string> puzzles;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() < 81 || line[0] == '#') continue;
        const std::string name = line.size() > 82 ? line.substr(82) : std::string();
        if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
            puzzles.push_back(line.substr(0, 81));
    }
    return puzzles;
}

// The inference chains that closed into continuous loops, and the doubly linked ALS-XZ steps,
// in the walks so far.
int loopsWalked = 0;
int doublyWalked = 0;

// Every step taken from puzzle until the ladder stops checked against every one of solutions;
// also that each step changes something, so the walk always ends. Returns how it ended.
Finding::Kind WalkChecked(const std::string& puzzle, const std::vector<std::string>& solutions,
                          std::array<int, kTechniqueCount>& used) {
    TMap map = *ParseBoard(puzzle);
    Removals removed{};
    for (;;) {
        const Finding f = NextStep(map, removed);
        if (f.kind != Finding::Kind::Step) return f.kind;
        const Step& step = f.step;
        if (const std::string wrong = StepAgainst(step, solutions); !wrong.empty()) {
            qWarning("%s: %s from %s", wrong.c_str(), Spell(step).c_str(),
                     FormatBoard(map).c_str());
            return Finding::Kind::Broken;
        }
        bool changes = step.placement.digit != 0 || !step.removals.empty();
        const DigitBits candidates = Candidates(map, removed);
        for (const Candidate& r : step.removals)
            changes = changes && (candidates[r.cell.x][r.cell.y] >> r.digit & 1);
        if (!changes) {
            qWarning("a step that changes nothing: %s", Spell(step).c_str());
            return Finding::Kind::Broken;
        }
        ++used[int(step.technique)];
        loopsWalked += IsLoop(step);
        doublyWalked += step.doublyLinked;
        Apply(step, map, removed);
    }
}

// The sweeps through the nets walk a sample of each kind of grid: the nets' dearest puzzles
// take a second or more each, ten times that under the sanitizers, whose sample is smaller.
#ifdef SUDOKU_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// How many of each: a release build's, or a sanitizer build's.
constexpr int Sample(int release, int sanitized) {
    return kSanitized ? sanitized : release;
}
// The hard list's puzzles the sweeps leave out: of those that need nested nets, a release
// build walks Easter Monster and Platinum Blonde and one grid without a solution; bench_logic
// rates them all.
std::vector<std::string> DearPuzzles() {
    std::vector<std::string> names = {"AI Escargot", "Golden Nugget", "Inkala 2012",
                                      "Golden Nugget, (4, 9) as 3", "Inkala 2012, (5, 6) as 2"};
    if (kSanitized)
        names.insert(names.end(), {"Easter Monster", "Norvig's hardest #2 without (1, 3)"});
    return names;
}

}  // namespace

class TestLogic : public QObject {
    Q_OBJECT
private slots:
    void nextStep_data();
    void nextStep();
    void solvedAndStalled();
    void broken_data();
    void broken();
    void neverAWrongStep();
    void severalSolutions();
    void solvedWithinAgreesWithRate();
    void noSolution();
    void stop();
    void uniquenessNeedsOneSolution_data();
    void uniquenessNeedsOneSolution();
    void rate_data();
    void rate();
    void scores();
    void names();
    void describe_data();
    void describe();
};

// One row per technique and unit kind: a board, candidates already removed, and the exact
// step the ladder finds first.
void TestLogic::nextStep_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("step");
    QTest::newRow("naked single")
        << "....5..21...1.3.85.51.2....1..5.7.....4...15..954.1...51....473..2.1........45219"
        << ""
        << "NakedSingle 6 r8c8 | | r8c8=6";
    QTest::newRow("hidden single in a row")
        << "........1...1.3.85..1.2....1..5.7.....4...1...9.4.1...51.....73..2.1........4..19"
        << ""
        << "HiddenSingle 4 r7c7 | row7 | r7c7=4";
    QTest::newRow("hidden single in a column")
        << "....5..21...1.3.85.51.2....1..5.7.....4...15..954.1.3.519...473..2.19568....45219"
        << ""
        << "HiddenSingle 7 r2c5 | col5 | r2c5=7";
    QTest::newRow("hidden single in a box")
        << "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3.."
        << ""
        << "HiddenSingle 1 r8c3 | box7 | r8c3=1";
    QTest::newRow("pointing, row")
        << "4.....8.5.3..........7......2.....6.....8.4...4..1.......6.3.7.5.32.1...1.4......"
        << ""
        << "Pointing 7 r2c7 r2c9 | box3 row2 | r2c1-7 r2c3-7";
    QTest::newRow("pointing, column")
        << "4.....8.5.3..........7......2.....6.....8.4...4..1.......6.3.7.5.32.1...1.4......"
        << "r2c1:7 r2c3:7"
        << "Pointing 2 r5c6 r6c6 | box5 col6 | r1c6-2 r2c6-2 r3c6-2";
    QTest::newRow("claiming, row")
        << ".623148.7.34...2...7.2..4.3...9...316.1...942...1...862..6..174.9.4516284167283.."
        << "r6c5:3 r6c6:3 r7c3:3"
        << "Claiming 7 r5c5 r5c6 | row5 box5 | r4c5-7 r4c6-7 r6c5-7 r6c6-7";
    QTest::newRow("claiming, column")
        << "4.....3.8...8.2...8..7.....2..1...8734.......6........5.4.6.8......184...824....."
        << "r5c4:2 r6c4:23 r6c5:34 r6c6:34 r8c8:6 r8c9:6"
        << "Claiming 3 r7c4 r8c4 | col4 box8 | r7c6-3 r9c5-3 r9c6-3";
    QTest::newRow("naked pair in a row")
        << "2.3.814..8.17..2.35.6...1.81695378244......313..1......34.1..82.5....61..1....34."
        << "r2c8:5 r5c2:7 r5c3:28 r6c2:7 r6c3:28 r6c5:6 r6c6:6 r8c3:7 r9c3:7"
        << "NakedPair 79 r8c1 r8c9 | row8 | r8c4-9 r8c5-7 r8c5-9 r8c6-9";
    QTest::newRow("naked pair in a column")
        << ".623148.7.3....2...7....4.3...9...3.6.1....42.......8.2..6..1.4....5.6.8.167.83.."
        << "r2c8:59 r2c9:16 r3c8:59 r4c9:5 r6c5:3 r6c6:3 r6c9:59 r7c2:9 r7c3:39 r7c8:9 r8c6:39 "
           "r9c5:9"
        << "NakedPair 58 r2c4 r5c4 | col4 | r3c4-5 r3c4-8 r6c4-5";
    QTest::newRow("naked pair in a box")
        << ".6..14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.8.167.8..."
        << "r1c8:7 r2c8:7 r2c9:167 r3c9:16 r4c3:2 r4c9:2 r5c2:2 r5c4:2 r5c5:2 r5c6:2 r5c8:7 r6c3:2 "
           "r6c4:3 r6c5:3 r6c6:3 r6c9:2 r7c2:9 r7c3:39 r7c8:9 r8c4:3 r8c6:39 r9c1:3 r9c5:39"
        << "NakedPair 59 r1c8 r2c9 | box3 | r1c7-5 r1c7-9 r1c9-5 r1c9-9 r2c8-5 r2c8-9 r3c7-5 "
           "r3c7-9 r3c8-5 r3c8-9 r3c9-5 r3c9-9";
    QTest::newRow("hidden pair in a row")
        << "356.7........4.8518419527...1.4.5...7.....6.....2.7....2.....4.....8.3.....52...."
        << "r5c2:8 r5c3:8 r5c8:8 r5c9:8 r7c5:6"
        << "HiddenPair 45 r5c3 r5c9 | row5 | r5c3-2 r5c3-3 r5c3-9 r5c9-2 r5c9-3 r5c9-9";
    QTest::newRow("hidden pair in a column")
        << "......2..34..2....5.24...83.....5.276572.94..28.....95..6..2...8..65...2125.947.."
        << "r1c4:1378 r1c5:8 r2c4:178 r2c7:6 r2c9:9 r3c7:6"
        << "HiddenPair 49 r1c9 r7c9 | col9 | r1c9-1 r1c9-6 r7c9-1 r7c9-8";
    QTest::newRow("hidden pair in a box")
        << "....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.8.1.7.8..."
        << "r1c8:7 r1c9:6 r2c8:7 r2c9:167 r3c9:16 r5c8:7 r6c4:3 r6c5:3 r6c6:3 r9c1:3 r9c3:3 r9c5:3"
        << "HiddenPair 16 r4c9 r6c9 | box6 | r4c9-2 r4c9-5 r4c9-7 r6c9-2 r6c9-5 r6c9-7 r6c9-9";
    QTest::newRow("naked triple in a row")
        << "..7..8.....6.2.3...3......9.1..5..6.....1.....7.9..1.27.......4.83..4...264...51."
        << "r2c9:7 r4c9:7 r5c9:7 r7c5:9 r7c6:9 r7c7:29 r7c8:29 r8c1:9 r8c4:267 r8c5:9 r8c7:67 "
           "r8c8:7"
        << "NakedTriple 368 r7c5 r7c7 r7c8 | row7 | r7c4-3 r7c4-6 r7c4-8 r7c6-3 r7c6-6";
    QTest::newRow("naked triple in a column")
        << "12....3.8.6.4.8....8.......2.3.1....4.6....958.5......95.6...7..31.8.2...4......."
        << "r2c1:7 r2c7:1 r3c1:7 r3c7:1 r3c8:1 r3c9:1 r6c4:23 r6c5:23 r6c6:23 r6c8:146 r6c9:1467 "
           "r7c7:1 r9c3:7 r9c7:1"
        << "NakedTriple 579 r1c4 r6c4 r8c4 | col4 | r3c4-5 r3c4-7 r3c4-9 r4c4-5 r4c4-7 r4c4-9 "
           "r5c4-7 r9c4-5 r9c4-7 r9c4-9";
    QTest::newRow("naked triple in a box")
        << "....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.8.1.7.8..."
        << "r1c8:7 r1c9:6 r2c8:7 r2c9:167 r3c9:16 r4c9:257 r5c2:2 r5c4:2 r5c5:2 r5c6:2 r5c8:7 "
           "r6c4:3 r6c5:3 r6c6:3 r6c9:2579 r9c1:3 r9c3:3 r9c5:3"
        << "NakedTriple 369 r7c4 r7c5 r7c6 | box8 | r8c4-3 r8c6-3 r8c6-9 r9c5-6 r9c5-9";
    QTest::newRow("hidden triple in a row")
        << "596.7.2....3126895821395647....1.....3.74....91..534..18926735436.58.1...52.31.68"
        << "r4c1:47 r4c8:27 r4c9:2 r5c8:2 r5c9:2 r6c8:8"
        << "HiddenTriple 457 r4c2 r4c3 r4c7 | row4 | r4c3-8 r4c7-9";
    QTest::newRow("hidden triple in a column")
        << "4..7..8627..9.634163.1..5793..6.7.25...8..4.31.....786....7...88...61..45.4298.37"
        << "r1c2:5 r1c3:5 r2c5:5 r5c2:259 r5c3:259 r6c4:5 r6c5:5 r6c6:5 r7c6:5"
        << "HiddenTriple 458 r2c2 r4c2 r6c2 | col2 | r2c2-2 r4c2-9 r6c2-2 r6c2-9";
    QTest::newRow("hidden triple in a box")
        << "83129..4.67413.9.225947.1.3185749..6963521874427863591..2.874....8.54....46912..8"
        << ""
        << "HiddenTriple 126 r7c8 r8c7 r8c8 | box9 | r7c8-3 r7c8-5 r8c7-3 r8c7-7 r8c8-3";
    QTest::newRow("naked quad in a row")
        << "...5641275.4.13689..18.95341..4.6.58..2.....6........3295347861.1.658492846192375"
        << "r5c1:79 r5c2:7 r5c5:7 r6c5:2"
        << "NakedQuad 2789 r6c3 r6c4 r6c5 r6c7 | row6 | r6c1-7 r6c1-9 r6c2-7 r6c2-8";
    QTest::newRow("naked quad in a column")
        << "6.....731.15...829.3....64538.469.57.7635.49.954...3.6563.4.....2.....7.8.71...6."
        << "r2c6:7 r5c6:2 r7c4:8 r7c6:8 r8c4:9 r8c5:9 r8c7:1 r8c9:8 r9c5:3 r9c6:2 r9c9:2"
        << "NakedQuad 1278 r3c6 r5c6 r6c6 r7c6 | col6 | r1c6-2 r1c6-8 r8c6-8";
    QTest::newRow("naked quad in a box")
        << ".1...7.6.7..56....6..9.8...9.7...645185674329.64.95718..1759..6....36..1..61.2.5."
        << "r1c1:234 r1c3:23 r1c7:248 r2c2:23 r2c3:89 r2c7:2 r2c9:3 r3c2:23 r3c7:2 r3c9:3 r4c4:3 "
           "r7c1:3 r7c2:4 r8c2:24 r8c3:2 r9c2:34"
        << "NakedQuad 2347 r1c9 r2c9 r3c8 r3c9 | box3 | r2c7-4 r2c8-3 r3c7-4";
    QTest::newRow("X-Wing, rows as base")
        << "841296573375184269.9.73548171.5.9836.63...19558936174293..5261.15.6.3928.2.91.35."
        << ""
        << "XWing 4 r4c3 r4c5 r8c3 r8c5 | row4 row8 col3 col5 | r7c3-4 r9c3-4 r5c5-4";
    QTest::newRow("X-Wing, columns as base")
        << "4.6..3.817.1.4..63...16.547569324178.1.....94..4.91.25.45.1.73...3..241.1..43.85."
        << "r1c2:2 r2c2:2"
        << "XWing 7 r5c3 r5c6 r9c3 r9c6 | col3 col6 row5 row9 | r5c4-7 r5c5-7 r9c2-7";
    QTest::newRow("Swordfish, rows as base")
        << ".3....1..15..7.63.4...13.59..34....1.1...83....5321.8.7..9854135.1.3..6.3..1....."
        << "r8c2:2 r9c2:26 r9c3:26"
        << "Swordfish 4 r2c6 r2c9 r6c2 r6c9 r8c2 r8c6 | row2 row6 row8 col2 col6 col9 | r9c2-4 "
           "r1c6-4 r9c6-4 r1c9-4 r5c9-4";
    QTest::newRow("Swordfish, columns as base")
        << "573.21......3.6.27.2647..1.2..7.36.......2.81.5..98..2142.6.........42...9523714."
        << "r2c7:4 r7c8:59 r8c2:8 r8c8:37 r8c9:3"
        << "Swordfish 8 r2c2 r2c3 r2c5 r4c2 r4c3 r8c3 r8c5 | col2 col3 col5 row2 row4 row8 | "
           "r2c1-8 r2c7-8 r8c1-8 r8c4-8 r8c9-8";
    QTest::newRow("Jellyfish, rows as base")
        << ".351.4..8...5897.3.8.23..1.8.931.6...4.89.3..5.3.42189..69.843.452..38913984.1..."
        << "r4c9:5 r5c9:5 r7c5:7 r7c9:7 r9c5:67 r9c8:25 r9c9:25"
        << "Jellyfish 7 r1c1 r1c5 r6c2 r6c4 r7c1 r7c2 r8c4 r8c5 | row1 row6 row7 row8 col1 col2 "
           "col4 col5 | r3c1-7 r5c1-7 r4c2-7";
    QTest::newRow("Jellyfish, columns as base")
        << "8...7.6..7591.6.4.6..4.97...685.7....376.148......8.67..1764..3.768.39143..91..76"
        << "r1c8:2 r1c9:5 r2c7:8 r4c1:29 r4c5:3 r4c9:1 r6c1:259 r6c2:14 r6c3:4 r6c7:3 r7c1:2 "
           "r7c2:2 r9c7:2"
        << "Jellyfish 2 r1c2 r1c3 r1c4 r1c6 r3c2 r3c3 r6c2 r6c3 r6c4 r9c2 r9c3 r9c6 | col2 col3 "
           "col4 col6 row1 row3 row6 row9 | r1c9-2 r3c5-2 r3c8-2 r3c9-2 r6c5-2 r6c7-2";
    QTest::newRow("XY-Wing")
        << "6.7..84..1.347.86.485..697.562.417.871928.6.48346.72..9415623873768145..2587..146"
        << "r1c8:3"
        << "XYWing 359 r5c6 r2c6 r4c4 | | r1c4-9";
    QTest::newRow("XYZ-Wing")
        << ".623148.7.3....2...7.2..4.3...9...3.6.1....42.......8.2..6..1.4....5.6.8.167.83.."
        << "r2c8:59 r2c9:16 r3c8:59 r4c9:5 r6c4:5 r6c5:3 r6c6:3 r6c9:59 r7c2:9 r7c3:39 r7c8:9 "
           "r8c6:39 r9c5:9"
        << "XYZWing 459 r9c1 r1c1 r8c2 | | r8c1-9";
    QTest::newRow("W-Wing, link in a row")
        << "3.8.....77.6...5.89.2.8...182.....1..9526.87363.8..24..6...835..8.1.57..57.6.9182"
        << "r1c5:2 r1c6:1 r2c5:23 r2c6:1 r4c5:3 r6c5:17"
        << "WWing 47 r4c3 r7c4 r9c3 r9c5 | row9 | r4c4-7";
    QTest::newRow("W-Wing, link in a column")
        << ".623148.7.3....2...7.2..4.3...9...3.6.1....42.......8.2..6..1.4....5.6.8.167.83.."
        << "r2c8:59 r2c9:16 r3c8:59 r4c9:5 r6c4:5 r6c5:3 r6c6:3 r6c9:59 r7c2:9 r7c3:39 r7c8:9 "
           "r8c1:9 r8c6:39 r8c8:9 r9c1:9 r9c5:9"
        << "WWing 59 r1c1 r9c9 r1c8 r9c8 | col8 | r9c1-5";
    QTest::newRow("W-Wing, link in a box")
        << ".623148.7.3....2...7.2..4.3...9...3.6.1....42.......8.2..6..1.4....5.6.8.167.83.."
        << "r2c8:59 r2c9:16 r3c8:59 r4c9:5 r6c4:5 r6c5:3 r6c6:3 r6c9:59 r7c2:9 r7c3:39 r7c8:9 "
           "r8c1:9 r8c6:39 r9c5:9"
        << "WWing 59 r1c1 r9c9 r1c8 r2c9 | box3 | r9c1-9";
    // The uniqueness rungs, on grids with one solution (the ladder counts them first).
    QTest::newRow("unique rectangle, type 1")
        << "167349285853..249.2..8...3.982461..3675983142431.2.968...2......28.34.19..6....2."
        << "r7c7:567 r9c7:57"
        << "UniqueRectangle 49 r3c2 r3c3 r7c3 r7c2 | | r7c2-4 r7c2-9";
    QTest::newRow("unique rectangle, type 2")
        << "8972...1.635.9.2.8124.....94.3..9.2.9.832....251467983319542867546978132782613495"
        << ""
        << "UniqueRectangle 567 r4c2 r5c2 r4c7 r5c7 | | r1c7-5 r3c7-5 r5c8-5";
    QTest::newRow("unique rectangle, type 4")
        << ".9.56.872.874.2.5925.7893.4.79...5.183.9....7.....79.35.3.9.7.87..3.8.95928175436"
        << "r5c3:146 r6c3:146 r6c5:1 r7c2:6"
        << "UniqueRectangle 25 r5c3 r6c3 r5c5 r6c5 | col5 | r5c5-2 r6c5-2";
    QTest::newRow("BUG+1")
        << "263418759.8.7.2..3.173.9..8794681532851923647326547981.7.8963.463.174.95.4.235.76"
        << ""
        << "BugPlusOne 5 r2c1 | row2 col1 box1 | r2c1=5";
    QTest::newRow("colour trap")
        << "..7..8.....6.2.3...3......9.1..5..6.....1.....7.9..1.27.......4.83..4...264...51."
        << "r1c5:6 r2c9:7 r3c5:6 r4c9:7 r5c9:7 r6c5:6 r7c4:368 r7c5:9 r7c6:369 r7c7:29 r7c8:29 "
           "r8c1:9 r8c4:267 r8c5:9 r8c7:67 r8c8:7"
        << "ColourTrap 1 r3c3 r8c1 / r7c3 r8c4 | | r3c4-1";
    QTest::newRow("colour wrap in a row")
        << "875391264296574813314628...7..2536...39816.27.6294738.9274851366...39..2.53.629.8"
        << ""
        << "ColourWrap 4 r4c8 r5c1 r8c2 r8c7 r9c8 / r4c2 r5c7 r9c1 | row8 | r4c8-4 r5c1-4 r8c2-4 "
           "r8c7-4 r9c8-4";
    QTest::newRow("colour wrap in a column")
        << "1...84.52.4.....7..6...794..8.51943..51.4.829..48..51.4...381655.....784.184.5293"
        << "r2c9:6 r4c1:7 r6c1:26 r6c2:2 r7c3:2 r8c3:2"
        << "ColourWrap 7 r5c1 r6c5 r7c4 r9c1 / r5c4 r9c5 | col1 | r5c1-7 r6c5-7 r7c4-7 r9c1-7";
    // Grids met on the walks through generated puzzles, where the chain is the simplest step.
    QTest::newRow("skyscraper, rows")
        << "14.7256....5..9..2...1.8.5..7..9.5...9.852.7...4.7..9..6.5.3...8..2....5..29...61"
        << "r2c4:3 r4c8:4 r4c9:4 r8c6:1"
        << "Skyscraper 9 r1c9 r1c3 r8c3 r8c7 | row1 row8 | r3c7-9 r7c9-9";
    QTest::newRow("skyscraper, columns")
        << ".5...673.3.6457....7....5462.....86..8769.31..63.....48......2.....49....392..45."
        << "r1c9:8 r4c3:5 r8c1:15 r9c1:14"
        << "Skyscraper 9 r4c2 r2c2 r2c8 r6c8 | col2 col8 | r4c9-9 r6c1-9";
    QTest::newRow("two-string kite")
        << ".1...967...65......4..6.3..4..3271...7891423...1658749..3..5.2...4..69...8.4..56."
        << ""
        << "TwoStringKite 5 r3c8 r4c8 r5c9 r5c1 | col8 row5 | r3c1-5";
    QTest::newRow("turbot fish")
        << ".862.3...23.4.1.....4...3..4..1..836.1863.5..3625.8.19..381.6.78.73...9.6.1....83"
        << "r1c1:5 r1c5:9 r2c5:9 r3c1:9 r3c2:9 r3c8:7 r5c6:2 r7c8:2 r8c9:2"
        << "TurbotFish 5 r3c1 r7c1 r7c8 r8c9 | col1 box9 | r3c9-5";
    QTest::newRow("X-Chain")
        << "1....8.2..9..325...235.....3.62.7.9...4...732.72..36......2695.2.9.7..1..3.8..2.4"
        << "r7c2:1"
        << "XChain 1 r2c4 r2c9 r3c7 r4c7 r4c2 r5c2 | row2 col7 col2 | r5c4-1";
    QTest::newRow("XY-Chain")
        << "3....6.2.5..32..7.2..45..3.8.354..927.5.62348..28.3.1.157284963.3.615287628739154"
        << "r1c2:19 r1c3:9 r1c9:9 r2c2:16 r3c2:16"
        << "XYChain 1678 r2c6 r4c6 r4c7 r3c7 | | r2c7-8 r3c6-8";
    QTest::newRow("XY-Chain of five cells")
        << ".5.6.7381387.12.56..63...7...85.1..3931276548.2.....1786.72.13....8..7.5...1..8.."
        << "r1c3:4 r3c1:2 r3c2:4 r3c5:49 r3c6:49 r3c7:9 r3c9:4 r4c1:4 r4c7:9 r4c8:6 r6c1:4 r6c5:49 "
           "r6c6:49 r7c3:4 r8c1:4 r8c5:49 r8c8:2 r9c1:24 r9c3:2 r9c5:49"
        << "XYChain 459 r1c5 r2c4 r6c4 r6c3 r7c3 | | r1c3-9";
    // r1c9 holds 1 or 8, box 1's r1c3, r2c1, r2c3 hold 1, 5, 6, 8 between them, and only r1c3
    // there can be 1: one of the two sets is left without 1, and then holds 8.
    QTest::newRow("ALS-XZ, a cell and a box's cells")
        << "3....247..7.1...294.2..7...5.79..2.6....7..9.9.8..1..7.....97.51..7.396.7.98....2"
        << ""
        << "AlsXz 18 r1c9 r1c3 r2c1 r2c3 sets 18 1568 | box1 | r1c2-8 r2c7-8";
    QTest::newRow("ALS-XZ, two boxes' cells")
        << "9.3.......6539..2.1..7..9.38....3.922368.94.....2..3865.2.37..461...253.3.....2.9"
        << "r4c2:7 r5c5:5"
        << "AlsXz 78 r9c2 r9c3 r7c7 r7c8 r9c8 sets 478 1678 | box7 box9 | r7c2-8";
    QTest::newRow("ALS-XZ, two columns' cells")
        << "85.149...193...854...385.1992.85.3..5.8.3..9263792418538.49.5..465..89....95.3..8"
        << "r3c7:7 r7c6:1 r9c5:7 r9c7:7 r9c8:7"
        << "AlsXz 16 r1c3 r7c3 r4c9 r7c9 sets 126 167 | col3 col9 | r1c9-6";
    // Where an AIC was the simplest step before the almost locked sets.
    QTest::newRow("ALS-XZ before an AIC")
        << "....4....246591378..7.6.4.........1341.6.3...5...1..4.9.41......8.9.61.4..1.3..2."
        << ""
        << "AlsXz 35 r8c8 r8c1 r9c1 r9c2 sets 35 3567 | box7 | r8c3-5 r9c7-5 r9c9-5";
    QTest::newRow("ALS-XZ before an AIC, two boxes' cells")
        << "7..3.216.6...159...1..76...86.2.9...5..7.3..8...1.8.2...6..1.3...8624..114..37..6"
        << "r1c5:4 r3c7:2 r4c3:4 r5c3:4 r5c8:4 r6c2:7 r6c5:4 r6c7:4 r6c9:4 r7c5:5 r7c9:2"
        << "AlsXz 48 r1c9 r3c8 r7c9 r8c7 r8c8 r9c8 sets 458 45789 | box3 box9 | r2c9-4 r3c9-4";
    QTest::newRow("ALS-XZ before a grouped AIC")
        << ".42.5.167...1...42...2.4.3812.8..394......2.6.6..2.7.5....4265.3.46..82.2.6...47."
        << "r2c2:58 r2c5:3 r2c6:3 r3c2:5 r5c2:5 r9c2:8"
        << "AlsXz 67 r4c5 r1c4 r1c6 r2c5 r3c5 doubly linked sets 67 36789 | box2 | r2c6-8 "
           "r2c6-9 r5c5-7 r8c5-7";
    // 6r1c3 = 6r1c1 - 6r5c1 = 6r5c9 - 7r5c9 = 7r1c9: r1c3 is 6 unless r1c9, in its row, is 7;
    // either way r1c3 is not 7.
    QTest::newRow("AIC, ends of two digits")
        << "...542.1..2.9.6..3...3.7.6.2..168.34..8.941..14..53..8.8.671...56.839.71.1.425..."
        << "r2c3:4 r7c1:3 r7c7:4"
        << "AIC 67 r1c3 r1c1 r5c1 r5c9 r1c9 ~ 6r1c3 6r1c1 6r5c1 6r5c9 7r5c9 7r1c9 | | r1c3-7";
    QTest::newRow("AIC, both ends one digit")
        << "..1.39..7.9.4.2..343..5.29.3..59.128.523..9641.9...375.15.4..399.31.5...6..983..."
        << "r1c1:8 r1c2:8 r2c1:8 r2c7:5"
        << "AIC 268 r1c2 r1c1 r7c1 r7c7 r2c7 ~ 6r1c2 2r1c2 2r1c1 2r7c1 8r7c1 8r7c7 8r2c7 6r2c7 | | "
           "r1c7-6 r2c3-6";
    // Row 8's 9 is in box 8 or at r8c1; at r8c1 it puts box 4's at r6c2 and column 5's in box
    // 8: either way box 8's 9 is in its row 8 or its column 5, never in a corner.
    QTest::newRow("grouped AIC, groups at both ends")
        << "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..41.....7..7...3.."
        << ""
        << "GroupedAIC 9 r8c4 r8c5 r8c6 r8c1 r5c1 r6c2 r6c5 r7c5 r9c5 ~ 9r8c4r8c5r8c6 9r8c1 "
           "9r5c1 9r6c2 9r6c5 9r7c5r8c5r9c5 | | r7c4-9 r7c6-9 r9c4-9 r9c6-9";
    // Box 7's 3 is at r8c1 or in row 9: at r8c1 it puts column 1's away from r3c1, and so row
    // 3's at r3c6; either way r9c6 is not 3.
    QTest::newRow("grouped AIC of four nodes")
        << ".6..42..7..2.6743..4785....97.6...244.6...7..21.7.4..37.4.1635..21.7..4.6..4...7."
        << ""
        << "GroupedAIC 3 r3c6 r3c1 r8c1 r9c2 r9c3 ~ 3r3c6 3r3c1 3r8c1 3r9c2r9c3 | | r9c6-3";
    // 5r1c5 = 5r1c4 - 4r1c4 = 4r4c4 - 4r4c5 = 5r4c5, and r4c5's 5 sees r1c5's in column 5:
    // the loop closes, each of its links holds exactly one true end, so column 5's other 5s
    // go (5 is in r1c5 or r4c5) and so does row 4's 4 at r4c6 (4 is in r4c4 or r4c5).
    QTest::newRow("continuous loop")
        << ".3...7...714.2.83552.83.7..1.7....8.485.9.6..2.37....4.42....1..5.3....8.7..6.4.."
        << "r1c4:169 r1c8:9 r3c6:69 r3c8:9 r4c7:29 r5c6:1 r6c6:1 r7c9:39 r8c8:29 r9c8:2"
        << "AIC 45 r1c5 r1c4 r4c4 r4c5 ~ 5r1c5 5r1c4 4r1c4 4r4c4 4r4c5 5r4c5 5r1c5 | | r4c6-4 "
           "r6c5-5 r7c5-5";
    // Box 2's 6 is at r2c5 or in row 1 (r1c4, r1c5): a loop through the grouped node, so r3c4,
    // seeing all three, loses its 6, and row 9's 1 is at r9c6 or r9c8, so r9c3 loses its 1.
    QTest::newRow("grouped continuous loop")
        << "2.9....7..354.....4...9..53...983526.2..4....95.1267..8...79..5.9...438..6....9.7"
        << "r1c5:1 r1c7:18 r2c6:6 r2c7:1 r2c8:1 r3c3:8 r4c3:7 r5c1:17 r5c3:17 r6c3:47 r7c4:6 "
           "r7c8:4 r8c3:2 r9c1:1 r9c3:3 r9c4:35 r9c5:1 r9c6:5"
        << "GroupedAIC 146 r2c5 r8c5 r9c6 r9c8 r7c7 r1c7 r1c4 r1c5 ~ 6r2c5 1r2c5 1r8c5 1r9c6 "
           "1r9c8 4r9c8 4r7c7 4r1c7 6r1c7 6r1c4r1c5 6r2c5 | | r3c4-6 r9c3-1";
    // r9c1 holds 8 or 9, box 9's r7c8, r8c8, r9c7, r9c9 hold 1, 4, 5, 8, 9: neither 8 nor 9 can
    // be in both sets, so each is in one of them, and box 9's cells hold 1, 4 and 5 as well.
    QTest::newRow("ALS-XZ, doubly linked")
        << "...3...9.1......28....9.57..8.5...3.7..8.6..2.4...3.8...4.6....36......7.5..32.6."
        << ""
        << "AlsXz 89 r9c1 r7c8 r8c8 r9c7 r9c9 doubly linked sets 89 14589 | box9 | r5c8-5 r7c7-1 "
           "r7c9-1 r7c9-5 r8c7-1 r8c7-4 r9c3-8 r9c3-9 r9c4-9";
    // Made by hand on an empty grid, where nothing else holds yet.
    QTest::newRow("hidden quad in a row")
        << "................................................................................."
        << "r1c5:1234 r1c6:1234 r1c7:1234 r1c8:1234 r1c9:1234"
        << "HiddenQuad 1234 r1c1 r1c2 r1c3 r1c4 | row1 | r1c1-5 r1c1-6 r1c1-7 r1c1-8 r1c1-9 r1c2-5 "
           "r1c2-6 r1c2-7 r1c2-8 r1c2-9 r1c3-5 r1c3-6 r1c3-7 r1c3-8 r1c3-9 r1c4-5 r1c4-6 r1c4-7 "
           "r1c4-8 r1c4-9";
    QTest::newRow("hidden quad in a column")
        << "................................................................................."
        << "r5c1:1234 r6c1:1234 r7c1:1234 r8c1:1234 r9c1:1234"
        << "HiddenQuad 1234 r1c1 r2c1 r3c1 r4c1 | col1 | r1c1-5 r1c1-6 r1c1-7 r1c1-8 r1c1-9 r2c1-5 "
           "r2c1-6 r2c1-7 r2c1-8 r2c1-9 r3c1-5 r3c1-6 r3c1-7 r3c1-8 r3c1-9 r4c1-5 r4c1-6 r4c1-7 "
           "r4c1-8 r4c1-9";
    QTest::newRow("hidden quad in a box")
        << "................................................................................."
        << "r2c2:1234 r2c3:1234 r3c1:1234 r3c2:1234 r3c3:1234"
        << "HiddenQuad 1234 r1c1 r1c2 r1c3 r2c1 | box1 | r1c1-5 r1c1-6 r1c1-7 r1c1-8 r1c1-9 r1c2-5 "
           "r1c2-6 r1c2-7 r1c2-8 r1c2-9 r1c3-5 r1c3-6 r1c3-7 r1c3-8 r1c3-9 r2c1-5 r2c1-6 r2c1-7 "
           "r2c1-8 r2c1-9";
    // 1's chain r1c1 = r1c5 = r5c5 = r5c2 = r2c2 puts r1c1 and r2c2, both in box 1, in one
    // colour.
    QTest::newRow("colour wrap in a box")
        << "................................................................................."
        << "r1c2:1 r1c3:1 r1c4:1 r1c6:1 r1c7:1 r1c8:1 r1c9:1 r2c5:1 r3c5:1 r4c5:1 r6c5:1 r7c5:1 "
           "r8c5:1 r9c5:1 r5c1:1 r5c3:1 r5c4:1 r5c6:1 r5c7:1 r5c8:1 r5c9:1 r3c2:1 r4c2:1 r6c2:1 "
           "r7c2:1 r8c2:1 r9c2:1 r2c4:1 r2c6:1 r4c1:1 r6c1:1"
        << "ColourWrap 1 r1c1 r2c2 r5c5 / r1c5 r5c2 | box1 | r1c1-1 r2c2-1 r5c5-1";
    // AI Escargot where the chains give out: r6c4 = 5 leaves row 4 no place for 1 through
    // singles alone.
    QTest::newRow("forcing chain")
        << "1....7.9..3..29..8..96..5....53..9...1..8...26....4...3......1..41.....7..7...3.."
        << "r2c7:4 r4c8:7 r6c2:7 r7c4:9 r7c6:9 r8c6:289 r9c4:9 r9c6:69 r9c8:8"
        << "ForcingChain 5 r6c4 | row4 | r6c4-5";
    // The same once no forcing chain is left: r9c6 = 6 needs the ladder inside its branch.
    QTest::newRow("forcing net")
        << "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..41.....7..7...3.."
        << "r7c4:9 r7c6:9 r9c4:9 r9c6:9"
        << "ForcingNet 6 r9c6 r8c7 | | r9c6-6";
    // Grids with several solutions, from extreme puzzles less one given, where no assumption
    // breaks the grid: every place of a digit in a unit leads to the same removal.
    QTest::newRow("forcing chain from a unit")
        << "......7..9.871....74.5....6...1.78.2.21...5.78792....12.43.9.78397.2.4.5.8647..2."
        << "r1c1:3 r1c2:3 r1c5:6 r1c6:8 r1c8:149 r1c9:1 r2c8:4 r3c7:3 r3c8:39 r4c1:3 r4c2:5 "
           "r4c5:35 r4c8:36 r5c1:3 r5c4:8 r5c5:46 r5c6:4 r6c5:3 r6c6:6 r8c8:39 r9c7:1 r9c9:1"
        << "ForcingChain 3 r6c6 r6c7 r6c8 r1c6 | row6 | r1c6-3";
    QTest::newRow("forcing net from a unit")
        << "...8219..9..5634...6...7..1.9....3..3.......9.84.3..2.53.714.9...23....4..9256..."
        << "r2c2:7 r3c1:4 r4c1:1 r4c5:1 r4c6:4 r4c8:5 r5c5:1 r5c6:4 r5c7:5 r5c8:5 r6c7:6 r7c3:1 "
           "r7c7:18 r7c9:36 r8c1:78 r8c7:8 r8c8:8 r9c2:3"
        << "ForcingNet 6 r4c1 r4c3 r5c3 r6c1 r4c8 | box4 | r4c8-6";
    QTest::newRow("nested net") << QString(puzzles::kEasterMonster) << ""
                                << "NestedNet 8 r1c2 r4c9 | | r1c2-8";
}

void TestLogic::nextStep() {
    QFETCH(QString, board);
    QFETCH(QString, removed);
    QFETCH(QString, step);
    const Finding f = NextStep(Board(board), ParseRemovals(removed));
    QCOMPARE(f.kind, Finding::Kind::Step);
    QCOMPARE(QString::fromStdString(Spell(f.step)), step);
}

void TestLogic::solvedAndStalled() {
    QCOMPARE(NextStep(Board(puzzles::kEasySolution), {}).kind, Finding::Kind::Solved);
    // Nothing at all is known about an empty grid.
    const Finding empty = NextStep(TMap{}, {});
    QCOMPARE(empty.kind, Finding::Kind::NeedsTrial);
    QCOMPARE(empty.step.technique, Technique::NeedsTrial);
}

void TestLogic::broken_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("fault");
    const QString empty(81, '.');
    QTest::newRow("no candidate") << QString(puzzles::kDeadCell) << ""
                                  << "NoCandidate r1c2";
    QTest::newRow("candidates all removed") << empty << "r5c6:123456789"
                                            << "NoCandidate r5c6";
    QTest::newRow("same digit twice in a row") << "5.......5" + empty.mid(9) << ""
                                               << "Clash r1c9 r1c1 row1 5";
    QTest::newRow("same digit twice in a column")
        << "..3" + empty.mid(3, 60) + "..3" + empty.mid(66) << ""
        << "Clash r8c3 r1c3 col3 3";
    QTest::newRow("same digit twice in a box") << "7........." + QString("7") + empty.mid(11) << ""
                                               << "Clash r2c2 r1c1 box1 7";
    // Every cell keeps a candidate, but no cell of row 1 can take 9 any more.
    QTest::newRow("digit without a place")
        << empty << "r1c1:9 r1c2:9 r1c3:9 r1c4:9 r1c5:9 r1c6:9 r1c7:9 r1c8:9 r1c9:9"
        << "NoPlace row1 9";
}

void TestLogic::broken() {
    QFETCH(QString, board);
    QFETCH(QString, removed);
    QFETCH(QString, fault);
    const Finding f = NextStep(Board(board), ParseRemovals(removed));
    QCOMPARE(f.kind, Finding::Kind::Broken);
    static const char* const kKinds[] = {"Clash", "NoCandidate", "NoPlace"};
    static const char* const kUnits[] = {"row", "col", "box"};
    std::string seen = kKinds[int(f.fault.kind)];
    if (f.fault.kind != Fault::Kind::NoPlace) AddWord(seen, CellName(f.fault.cell));
    if (f.fault.kind == Fault::Kind::Clash) AddWord(seen, CellName(f.fault.other));
    if (f.fault.kind != Fault::Kind::NoCandidate) {
        AddWord(seen, kUnits[int(f.fault.unit.kind)] + std::to_string(f.fault.unit.index));
        AddWord(seen, std::to_string(f.fault.digit));
    }
    QCOMPARE(QString::fromStdString(seen), fault);
    const Rating rating = Rate(Board(board));
    if (removed.isEmpty()) QCOMPARE(rating.end, Finding::Kind::Broken);
}

// Puzzles with one solution, the hard list's and generated ones: every step agrees with the
// solution, and a walk that ends with the grid full ends at the solution. The hard list's
// puzzles and the extreme ones need the nets, and logic explains each of them to the end.
void TestLogic::neverAWrongStep() {
    std::vector<std::pair<std::string, std::string>> cases;  // puzzle, solution
    std::vector<std::string> listed = PuzzlesOf(SUDOKU_HARD_PUZZLES, DearPuzzles());
    const std::vector<std::string> chains = PuzzlesOf(SUDOKU_CHAIN_PUZZLES);
    QCOMPARE(chains.size(), std::size_t(40));
    listed.insert(listed.end(), chains.begin(), chains.begin() + Sample(40, 12));
    for (const std::string& puzzle : listed) {
        const std::vector<std::string> solutions = Solutions(puzzle, 2);
        if (solutions.size() == 1) cases.push_back({puzzle, solutions[0]});
    }
    QVERIFY(cases.size() >= std::size_t(Sample(40, 25)));
    // From --generate 4 --level extreme --seed 1.
    for (const char* puzzle :
         {"7..8.......91..4...4..97...5..3....4..8.6.3..1....2..7...45..1...2..39.......9..6",
          ".......56...6..813..58.........724..32.....75..459.........76..163..8...49.......",
          ".8....6....3.2.......8..3.42..6......6.572.8......9..11.5..4.......5.9....2....7.",
          "....5..3....4...6141....9.5......8.3.4.9.2.1.7.9......1.7....2658...1....2..7...."})
        cases.push_back({puzzle, Solutions(puzzle, 2).at(0)});
    // Random puzzles whose paths close continuous loops, walked by every build.
    for (const char* puzzle :
         {"2.9....7..354.....4...9...3....83.26.........95.12....8...7...5.....438..6....9.7",
          ".3...7.....4.....552.83.7..1......8...5.9.6.....7....4.42....1....3....8.7..6.4.."})
        cases.push_back({puzzle, Solutions(puzzle, 2).at(0)});
    const std::size_t mustFinish = cases.size();
    std::mt19937 random(20240612);
    for (int i = 0; i < Sample(300, 150); ++i) {
        const std::string puzzle = RandomUniquePuzzle(random);
        cases.push_back({puzzle, Solutions(puzzle, 2).at(0)});
    }
    std::array<int, kTechniqueCount> used{};
    const int loopsBefore = loopsWalked, doublyBefore = doublyWalked;
    int solved = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [puzzle, solution] = cases[i];
        const Finding::Kind end = WalkChecked(puzzle, {solution}, used);
        QVERIFY2(end != Finding::Kind::Broken, puzzle.c_str());
        if (i < mustFinish) QVERIFY2(end == Finding::Kind::Solved, puzzle.c_str());
        solved += end == Finding::Kind::Solved;
    }
    QString tally;
    for (int t = 0; t < kTechniqueCount; ++t)
        if (used[t]) tally += QString(" %1 %2").arg(kTechniqueIds[t]).arg(used[t]);
    qInfo("%d puzzles, %d solved by logic; steps:%s", int(cases.size()), solved, qPrintable(tally));
    // The sweep reaches well beyond the singles, or it would prove little.
    for (Technique t : {Technique::Pointing,      Technique::Claiming,        Technique::NakedPair,
                        Technique::HiddenPair,    Technique::XWing,           Technique::XYWing,
                        Technique::WWing,         Technique::ColourTrap,      Technique::Skyscraper,
                        Technique::TwoStringKite, Technique::TurbotFish,      Technique::XChain,
                        Technique::XYChain,       Technique::AlsXz,           Technique::AIC,
                        Technique::GroupedAIC,    Technique::UniqueRectangle, Technique::BugPlusOne,
                        Technique::ForcingChain,  Technique::ForcingNet,      Technique::NestedNet})
        QVERIFY2(used[int(t)] > 0, kTechniqueIds[int(t)]);
    QVERIFY(loopsWalked > loopsBefore);
    QVERIFY(doublyWalked > doublyBefore);
}

// A step must follow from the rules alone: on a puzzle with several solutions it agrees with
// every one of them.
void TestLogic::severalSolutions() {
    std::vector<std::string> puzzles = {
        puzzles::kThreeSolutions, puzzles::kEighteenSolutions,
        // AI Escargot less r1c8's 9: its fourth step would be a nested net, did the count not
        // stop the ladder there.
        "1....7....3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3.."};
    // Generated puzzles less one given: no given of theirs can go without a second solution.
    std::mt19937 random(7);
    while (puzzles.size() < std::size_t(Sample(7, 4))) {
        std::string puzzle = RandomUniquePuzzle(random);
        std::size_t k = random() % puzzle.size();
        while (puzzle[k] == '.') k = (k + 1) % puzzle.size();
        puzzle[k] = '.';
        if (Solutions(puzzle, 50).size() < 50) puzzles.push_back(puzzle);
    }
    // The same with puzzles that need the inference chains: a chain's conclusion, or almost
    // locked sets', must not lean on there being one solution either.
    const std::vector<std::string> chains = PuzzlesOf(SUDOKU_CHAIN_PUZZLES);
    for (std::string puzzle : std::vector(chains.begin(), chains.begin() + Sample(9, 6))) {
        std::size_t k = random() % puzzle.size();
        while (puzzle[k] == '.') k = (k + 1) % puzzle.size();
        puzzle[k] = '.';
        if (Solutions(puzzle, 50).size() < 50) puzzles.push_back(puzzle);
    }
    std::array<int, kTechniqueCount> used{};
    const int loopsBefore = loopsWalked, doublyBefore = doublyWalked;
    for (const std::string& puzzle : puzzles) {
        const std::vector<std::string> solutions = Solutions(puzzle, 0);
        QVERIFY(solutions.size() >= 2);
        QVERIFY2(WalkChecked(puzzle, solutions, used) == Finding::Kind::NeedsTrial, puzzle.c_str());
    }
    qInfo(
        "%d puzzles; taken: ALS-XZ %d (doubly linked %d), AIC %d (loops among them %d), "
        "grouped %d",
        int(puzzles.size()), used[int(Technique::AlsXz)], doublyWalked - doublyBefore,
        used[int(Technique::AIC)], loopsWalked - loopsBefore, used[int(Technique::GroupedAIC)]);
    QVERIFY(used[int(Technique::AlsXz)] > 0);
    QVERIFY(used[int(Technique::AIC)] > 0);
    QVERIFY(used[int(Technique::GroupedAIC)] > 0);
    // Where the count finds several solutions the uniqueness rungs stay out of it, and so do
    // the nested nets.
    QVERIFY(loopsWalked > loopsBefore);
    QVERIFY(doublyWalked > doublyBefore);
    QCOMPARE(used[int(Technique::NestedNet)], 0);
    QCOMPARE(used[int(Technique::UniqueRectangle)] + used[int(Technique::BugPlusOne)], 0);
}

// The generator asks after each given it takes out whether the path stays within a level's
// techniques; the early answer must be Rate's, for every ceiling, on easy to extreme puzzles.
void TestLogic::solvedWithinAgreesWithRate() {
    std::vector<std::string> puzzles = PuzzlesOf(SUDOKU_CHAIN_PUZZLES);
    puzzles.resize(std::size_t(Sample(40, 12)));
    // From --generate 4 --level extreme --seed 1: their paths need forcing chains or nets.
    puzzles.insert(
        puzzles.end(),
        {"7..8.......91..4...4..97...5..3....4..8.6.3..1....2..7...45..1...2..39.......9..6",
         "....5..3....4...6141....9.5......8.3.4.9.2.1.7.9......1.7....2658...1....2..7...."});
    std::mt19937 random(31);
    for (int i = 0; i < Sample(100, 40); ++i) puzzles.push_back(RandomUniquePuzzle(random));
    std::array<int, kTechniqueCount> hardest{};
    for (const std::string& puzzle : puzzles) {
        const TMap map = Board(QString::fromStdString(puzzle));
        const Technique top = Rate(map).hardest;
        ++hardest[int(top)];
        for (int t = 0; t < kTechniqueCount; ++t)
            QVERIFY2(SolvedWithin(map, Technique(t)) == (top <= Technique(t)),
                     (puzzle + " within " + kTechniqueIds[t]).c_str());
    }
    // The puzzles' paths end in every band the generator asks for.
    QVERIFY(hardest[int(Technique::HiddenSingle)] > 0);
    QVERIFY(hardest[int(Technique::ForcingChain)] + hardest[int(Technique::ForcingNet)] > 0);
}

// The uniqueness patterns on grids with several solutions, where nothing simpler applies: the
// ladder sees the pattern but must not take the step, since the solutions may hold just what
// it rules out (the BUG+1 grid's solutions put 1, 2 or 3 in its odd cell, never only 3).
void TestLogic::uniquenessNeedsOneSolution_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<int>("technique");
    QTest::newRow("unique rectangle, type 1")
        << "167349285853..249.2......3.982461..3675983142431.2.968...2......28.34.19..6....2."
        << "r7c7:567 r9c7:57" << int(Technique::UniqueRectangle);
    QTest::newRow("unique rectangle, type 2")
        << "8972.....635.9.2.8124.....94.3..9.2.9.832....251467983319542867546978132782613495"
        << "" << int(Technique::UniqueRectangle);
    QTest::newRow("unique rectangle, type 4")
        << ".9.56.872.874...5925.7893.4.79...5.183.9....7.....79.35.3.9.7.87..3.8.95928175436"
        << "r5c3:146 r6c3:146 r6c5:1 r7c2:6" << int(Technique::UniqueRectangle);
    // A full grid with its 1s, 2s and 3s taken out, each such cell left with its digit and the
    // next one round 1, 2, 3, and r4c7 with all three.
    QTest::newRow("BUG+1")
        << "..5.847698.76.95.4694.57..878654..9..4986..755..97.846.687954..97.4.865.45...6987"
        << "r1c1:2 r1c2:3 r1c4:1 r2c2:1 r2c5:2 r2c8:3 r3c4:3 r3c7:2 r3c8:1 r4c6:1 r4c9:2 r5c1:3 "
           "r5c6:2 r5c7:1 r6c2:2 r6c3:1 r6c6:3 r7c1:1 r7c8:2 r7c9:3 r8c3:2 r8c5:3 r8c9:1 r9c3:3 "
           "r9c4:2 r9c5:1"
        << int(Technique::BugPlusOne);
}

void TestLogic::uniquenessNeedsOneSolution() {
    QFETCH(QString, board);
    QFETCH(QString, removed);
    QFETCH(int, technique);
    const TMap map = Board(board);
    const Removals removals = ParseRemovals(removed);
    QCOMPARE(CountSolutions(map, 1), 2);
    const DigitBits candidates = Candidates(map, removals);
    uniqueness::CandidateMasks masks{};
    for (int c = 0; c < kSize * kSize; ++c)
        masks[std::size_t(c)] = candidates[c / kSize + 1][c % kSize + 1];
    const std::optional<Step> pattern = Technique(technique) == Technique::UniqueRectangle
                                            ? uniqueness::UniqueRectangle(masks)
                                            : uniqueness::BugPlusOne(masks);
    QVERIFY(pattern.has_value());
    // Nothing simpler applies, so only the count holds the rung back.
    const Finding f = NextStep(map, removals);
    if (f.kind == Finding::Kind::Step)
        QVERIFY2(int(f.step.technique) > technique, Spell(f.step).c_str());
    else
        QCOMPARE(f.kind, Finding::Kind::NeedsTrial);
}

// Where a grid has no solution every assumption may break it: the nets take candidates out
// until the grid shows what breaks it, and never call it solved.
void TestLogic::noSolution() {
    int grids = 0;
    for (const std::string& puzzle : PuzzlesOf(SUDOKU_HARD_PUZZLES, DearPuzzles())) {
        if (!Solutions(puzzle, 1).empty()) continue;
        ++grids;
        const Rating rating = Rate(*ParseBoard(puzzle));
        QVERIFY2(rating.end == Finding::Kind::Broken, puzzle.c_str());
    }
    QVERIFY(grids >= 1);
}

// A stop ends the ladder's work where it is. Easter Monster's first step is a nested net, the
// dearest rung: with the stop already set NextStep must come back without trying it (what it
// returns then means nothing), and a walk drops the step it was taking when stopped.
void TestLogic::stop() {
    const TMap monster = Board(puzzles::kEasterMonster);
    std::atomic<bool> stop{true};
    const Finding cut = NextStep(monster, {}, &stop);
    Q_UNUSED(cut);
    const board::Walk stopped = WalkLadder(monster, {}, &stop);
    QCOMPARE(stopped.end, Finding::Kind::Step);
    QVERIFY(stopped.steps.empty());
    QCOMPARE(stopped.grid, monster);
    // Stopped while its first step is found: that step is kept, the next one is not taken.
    stop = false;
    const board::Walk one = WalkLadder(monster, {}, &stop, [&stop](const Step&) { stop = true; });
    QCOMPARE(one.end, Finding::Kind::Step);
    QCOMPARE(one.steps.size(), std::size_t(1));
    QCOMPARE(one.steps[0].technique, Technique::NestedNet);
}

void TestLogic::rate_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("hardest");
    QTest::addColumn<int>("score");  // in tenths
    QTest::newRow("singles only") << QString(puzzles::kEasy) << int(Finding::Kind::Solved)
                                  << int(Technique::NakedSingle) << 10;
    QTest::newRow("complete grid") << QString(puzzles::kEasySolution) << int(Finding::Kind::Solved)
                                   << int(Technique::NakedSingle) << 10;
    QTest::newRow("beyond logic") << QString(puzzles::kThreeSolutions)
                                  << int(Finding::Kind::NeedsTrial) << int(Technique::NeedsTrial)
                                  << 110;
    QTest::newRow("nested nets") << QString(puzzles::kEasterMonster) << int(Finding::Kind::Solved)
                                 << int(Technique::NestedNet) << 109;
    QTest::newRow("dead cell") << QString(puzzles::kDeadCell) << int(Finding::Kind::Broken)
                               << int(Technique::NakedSingle) << 10;
    // Generated puzzles that logic now finishes with a chain.
    QTest::newRow("skyscraper")
        << "2..536.7...6.......4.7....9...8....1.23...98.8....1...7....5.9.......1...1.243..7"
        << int(Finding::Kind::Solved) << int(Technique::Skyscraper) << 65;
    QTest::newRow("XY-Chain after a kite")
        << "......7....6.47..37...694...24.......37.2.86.......24...287...59..51.6....3......"
        << int(Finding::Kind::Solved) << int(Technique::XYChain) << 74;
    QTest::newRow("AIC of seven nodes")
        << "..15....34....3.6..7....54..3...7.....7.6.8.....1...5..18....3..2.6....46....57.."
        << int(Finding::Kind::Solved) << int(Technique::AIC) << 89;
    QTest::newRow("grouped AIC")
        << "....42.1..2.9.6..3...3...6.2...6..34..8...1..14..5...8.8...1...5..8.9.7..1.42...."
        << int(Finding::Kind::Solved) << int(Technique::GroupedAIC) << 92;
    QTest::newRow("ALS-XZ where a grouped AIC was the hardest")
        << "..7.68..2.5.9.3...3...2.....4.....1..8...7.........536.29.3...............5.7162."
        << int(Finding::Kind::Solved) << int(Technique::AlsXz) << 80;
    // Once needing a grouped AIC: a unique rectangle, now that the count is known, spares it,
    // and almost locked sets the AIC after it.
    QTest::newRow("unique rectangle before the chains")
        << "3.6.7...........518.........1.4.5...7.....6.....2......2.....4.....8.3.....5....."
        << int(Finding::Kind::Solved) << int(Technique::AlsXz) << 80;
}

void TestLogic::rate() {
    QFETCH(QString, puzzle);
    QFETCH(int, end);
    QFETCH(int, hardest);
    QFETCH(int, score);
    const TMap map = Board(puzzle);
    const Rating rating = Rate(map);
    QCOMPARE(int(rating.end), end);
    QCOMPARE(int(rating.hardest), hardest);
    QCOMPARE(rating.score, score);
    const int empty = int(puzzle.count('.'));
    QCOMPARE(rating.placed + rating.left, empty);
    if (rating.end == Finding::Kind::Solved) QCOMPARE(rating.left, 0);
    if (rating.end == Finding::Kind::NeedsTrial) QVERIFY(rating.left > 0);
    int placements =
        rating.counts[int(Technique::NakedSingle)] + rating.counts[int(Technique::HiddenSingle)];
    QCOMPARE(placements, rating.placed);
}

// One scale for every step: a harder rung never scores less, a chain scores more the longer it
// is, and the level read from a score is the level of the technique that scored it. The one
// overlap: the ALS-XZ scores 8.0, which an XY-Chain of ten cells or more (up to 8.6) passes.
void TestLogic::scores() {
    for (int t = 1; t < kTechniqueCount; ++t) {
        const int below = Technique(t) == Technique::AlsXz ? ScoreOf(Technique(t - 1))
                                                           : TopScoreOf(Technique(t - 1));
        QVERIFY2(ScoreOf(Technique(t)) > below, kTechniqueIds[t]);
    }
    QVERIFY(ScoreOf(Technique::AlsXz) > TopScoreOf(Technique::XChain));
    QVERIFY(TopScoreOf(Technique::AlsXz) < ScoreOf(Technique::AIC));
    for (int t = 0; t < kTechniqueCount; ++t) {
        const Technique technique = Technique(t);
        QCOMPARE(LevelOfScore(ScoreOf(technique)), LevelOf(technique));
        QCOMPARE(LevelOfScore(TopScoreOf(technique)), LevelOf(technique));
    }
    Step chain;
    chain.technique = Technique::XYChain;
    chain.cells.resize(4);
    QCOMPARE(ScoreOf(chain), ScoreOf(Technique::XYChain));
    chain.cells.resize(6);
    QCOMPARE(ScoreOf(chain), ScoreOf(Technique::XYChain) + 2);
    chain.technique = Technique::XChain;
    chain.cells.resize(10);
    QCOMPARE(ScoreOf(chain), ScoreOf(Technique::XChain) + 2);
    // An inference chain counts its nodes, whatever cells they share.
    chain.technique = Technique::AIC;
    chain.cells.resize(3);
    chain.chain.resize(12);
    chain.chain.back().digit = 1;
    QCOMPARE(ScoreOf(chain), ScoreOf(Technique::AIC) + 2);
    // A loop lists its first node again at the end, and counts it once: 12 nodes, not 13.
    chain.chain.push_back(chain.chain.front());
    QCOMPARE(ScoreOf(chain), ScoreOf(Technique::AIC) + 2);
    // A net scores a tenth more for every ten digits its longest branch places, up to its top.
    Step net;
    net.technique = Technique::ForcingChain;
    net.branches = {std::vector<Candidate>(9), std::vector<Candidate>(25)};
    QCOMPARE(ScoreOf(net), ScoreOf(Technique::ForcingChain) + 2);
    net.branches.push_back(std::vector<Candidate>(60));
    QCOMPARE(ScoreOf(net), TopScoreOf(Technique::ForcingChain));
    net.technique = Technique::NestedNet;
    QCOMPARE(ScoreOf(net), TopScoreOf(Technique::NestedNet));
    QCOMPARE(Sentences::Score(74), "7.4");
    QCOMPARE(Sentences::Score(100), "10.0");
}

void TestLogic::names() {
    QCOMPARE(Sentences::TechniqueName(Technique::NakedSingle), "唯一余数");
    QCOMPARE(Sentences::TechniqueName(Technique::Pointing), "区块排除");
    QCOMPARE(Sentences::TechniqueName(Technique::Claiming), "区块排除");
    QCOMPARE(Sentences::TechniqueName(Technique::Jellyfish), "水母");
    QCOMPARE(Sentences::TechniqueName(Technique::ColourWrap), "简单染色");
    QCOMPARE(Sentences::TechniqueName(Technique::NeedsTrial), "需要试探");
    for (int t = 0; t < kTechniqueCount; ++t)
        QVERIFY(!Sentences::TechniqueName(Technique(t)).isEmpty());
    // A rating's steps count once under each name, whichever of its techniques they took.
    Rating rating;
    rating.counts[int(Technique::NakedSingle)] = 3;
    rating.counts[int(Technique::Pointing)] = 2;
    rating.counts[int(Technique::Claiming)] = 1;
    rating.counts[int(Technique::ColourWrap)] = 1;
    const std::vector<std::pair<QString, int>> steps = {
        {"唯一余数", 3}, {"区块排除", 3}, {"简单染色", 1}};
    QVERIFY(Sentences::StepsByName(rating) == steps);
}

void TestLogic::describe_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("naked single")
        << "....5..21...1.3.85.51.2....1..5.7.....4...15..954.1...51....473..2.1........45219"
        << ""
        << "唯一余数：r8c8 只剩 6 可以填。";
    QTest::newRow("hidden single in a row")
        << "........1...1.3.85..1.2....1..5.7.....4...1...9.4.1...51.....73..2.1........4..19"
        << ""
        << "隐性唯一：第 7 行中只有第 7 列可以填 4。";
    QTest::newRow("hidden single in a column")
        << "....5..21...1.3.85.51.2....1..5.7.....4...15..954.1.3.519...473..2.19568....45219"
        << ""
        << "隐性唯一：第 5 列中只有第 2 行可以填 7。";
    QTest::newRow("hidden single in a box")
        << "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3.."
        << ""
        << "隐性唯一：第 7 宫中只有 r8c3 可以填 1。";
    QTest::newRow("pointing, row")
        << "4.....8.5.3..........7......2.....6.....8.4...4..1.......6.3.7.5.32.1...1.4......"
        << ""
        << "区块排除：第 3 宫中的 7 只能在第 2 行里（r2c7、r2c9），所以可以删去 r2c1、r2c3 的 7。";
    QTest::newRow("claiming, column")
        << "4.....3.8...8.2...8..7.....2..1...8734.......6........5.4.6.8......184...824....."
        << "r5c4:2 r6c4:23 r6c5:34 r6c6:34 r8c8:6 r8c9:6"
        << "区块排除：第 4 列中的 3 只能在第 8 宫里（r7c4、r8c4），所以可以删去 r7c6、r9c5、r9c6 "
           "的 3。";
    QTest::newRow("naked pair in a box")
        << ".6..14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.8.167.8..."
        << "r1c8:7 r2c8:7 r2c9:167 r3c9:16 r4c3:2 r4c9:2 r5c2:2 r5c4:2 r5c5:2 r5c6:2 r5c8:7 r6c3:2 "
           "r6c4:3 r6c5:3 r6c6:3 r6c9:2 r7c2:9 r7c3:39 r7c8:9 r8c4:3 r8c6:39 r9c1:3 r9c5:39"
        << "显性数对：第 3 宫中 r1c8、r2c9 只能填 5、9，所以可以删去 r1c7 的 5、9，r1c9 的 "
           "5、9，r2c8 的 5、9，r3c7 的 5、9，r3c8 的 5、9，r3c9 的 5、9。";
    QTest::newRow("hidden triple in a row")
        << "596.7.2....3126895821395647....1.....3.74....91..534..18926735436.58.1...52.31.68"
        << "r4c1:47 r4c8:27 r4c9:2 r5c8:2 r5c9:2 r6c8:8"
        << "隐性三数组：第 4 行中 4、5、7 只能在 r4c2、r4c3、r4c7 里，所以可以删去 r4c3 的 8，r4c7 "
           "的 9。";
    QTest::newRow("X-Wing, rows as base")
        << "841296573375184269.9.73548171.5.9836.63...19558936174293..5261.15.6.3928.2.91.35."
        << ""
        << "X翼：第 4 行、第 8 行中的 4 都只能在第 3 列、第 5 "
           "列里（r4c3、r4c5、r8c3、r8c5），所以可以删去 r7c3、r9c3、r5c5 的 4。";
    QTest::newRow("XY-Wing")
        << "6.7..84..1.347.86.485..697.562.417.871928.6.48346.72..9415623873768145..2587..146"
        << "r1c8:3"
        << "XY翼：枢纽 r5c6 只能填 3、5，r2c6、r4c4 之中必有一格是 9，所以可以删去 r1c4 的 9。";
    QTest::newRow("XYZ-Wing")
        << ".623148.7.3....2...7.2..4.3...9...3.6.1....42.......8.2..6..1.4....5.6.8.167.83.."
        << "r2c8:59 r2c9:16 r3c8:59 r4c9:5 r6c4:5 r6c5:3 r6c6:3 r6c9:59 r7c2:9 r7c3:39 r7c8:9 "
           "r8c6:39 r9c5:9"
        << "XYZ翼：枢纽 r9c1 只能填 4、5、9，它和 r1c1、r8c2 之中必有一格是 9，所以可以删去 r8c1 "
           "的 9。";
    QTest::newRow("W-Wing, link in a column")
        << ".623148.7.3....2...7.2..4.3...9...3.6.1....42.......8.2..6..1.4....5.6.8.167.83.."
        << "r2c8:59 r2c9:16 r3c8:59 r4c9:5 r6c4:5 r6c5:3 r6c6:3 r6c9:59 r7c2:9 r7c3:39 r7c8:9 "
           "r8c1:9 r8c6:39 r8c8:9 r9c1:9 r9c5:9"
        << "W翼：r1c1 与 r9c9 都只能填 5、9，第 8 列中的 9 只能在 r1c8 或 r9c8，因此 r1c1 与 r9c9 "
           "之中必有一格是 5，所以可以删去 r9c1 的 5。";
    QTest::newRow("colour trap")
        << "..7..8.....6.2.3...3......9.1..5..6.....1.....7.9..1.27.......4.83..4...264...51."
        << "r1c5:6 r2c9:7 r3c5:6 r4c9:7 r5c9:7 r6c5:6 r7c4:368 r7c5:9 r7c6:369 r7c7:29 r7c8:29 "
           "r8c1:9 r8c4:267 r8c5:9 r8c7:67 r8c8:7"
        << "简单染色：1 的强链把 r3c3、r8c1 和 r7c3、r8c4 染成两色，其中一色为真，所以可以删去 "
           "r3c4 的 1。";
    QTest::newRow("colour wrap in a box")
        << "................................................................................."
        << "r1c2:1 r1c3:1 r1c4:1 r1c6:1 r1c7:1 r1c8:1 r1c9:1 r2c5:1 r3c5:1 r4c5:1 r6c5:1 r7c5:1 "
           "r8c5:1 r9c5:1 r5c1:1 r5c3:1 r5c4:1 r5c6:1 r5c7:1 r5c8:1 r5c9:1 r3c2:1 r4c2:1 r6c2:1 "
           "r7c2:1 r8c2:1 r9c2:1 r2c4:1 r2c6:1 r4c1:1 r6c1:1"
        << "简单染色：1 的强链中同色的 r1c1、r2c2、r5c5 有两格同在第 1 "
           "宫，这一色为假，所以可以删去 r1c1、r2c2、r5c5 的 1。";
    QTest::newRow("unique rectangle, type 1")
        << "167349285853..249.2..8...3.982461..3675983142431.2.968...2......28.34.19..6....2."
        << "r7c7:567 r9c7:57"
        << "唯一矩形：已经数过，这道题只有一个解；r3c2、r3c3、r7c2、r7c3 四格若都只能是 4 和 9，"
           "就会有两个解，所以可以删去 r7c2 的 4、9。";
    QTest::newRow("unique rectangle, type 2")
        << "8972...1.635.9.2.8124.....94.3..9.2.9.832....251467983319542867546978132782613495"
        << ""
        << "唯一矩形：已经数过，这道题只有一个解；r4c2、r4c7、r5c2、r5c7 四格若都只能是 6 和 7，"
           "就会有两个解，因此 r4c7 与 r5c7 之中必有一格是 5，所以可以删去 r1c7、r3c7、r5c8 的 5。";
    QTest::newRow("unique rectangle, type 4")
        << ".9.56.872.874.2.5925.7893.4.79...5.183.9....7.....79.35.3.9.7.87..3.8.95928175436"
        << "r5c3:146 r6c3:146 r6c5:1 r7c2:6"
        << "唯一矩形：已经数过，这道题只有一个解；r5c3、r5c5、r6c3、r6c5 四格若都只能是 2 和 5，"
           "就会有两个解；第 5 列中的 5 只能在 r5c5 或 r6c5，其中一格是 5，另一格就不能是 2，"
           "所以可以删去 r5c5、r6c5 的 2。";
    QTest::newRow("BUG+1")
        << "263418759.8.7.2..3.173.9..8794681532851923647326547981.7.8963.463.174.95.4.235.76"
        << ""
        << "全双值格+1：已经数过，这道题只有一个解；除 r2c1 以外每个空格都只剩两个候选数，"
           "r2c1 若不是 5，就会有两个解，所以 r2c1 是 5。";
    QTest::newRow("skyscraper")
        << "14.7256....5..9..2...1.8.5..7..9.5...9.852.7...4.7..9..6.5.3...8..2....5..29...61"
        << "r2c4:3 r4c8:4 r4c9:4 r8c6:1"
        << "摩天楼：第 1 行中的 9 只能在 r1c9 或 r1c3，第 8 行中的 9 只能在 r8c3 或 r8c7，"
           "r1c3 与 r8c3 不能都是 9，因此 r1c9 与 r8c7 之中必有一格是 9，所以可以删去 r3c7、r7c9 "
           "的 9。";
    QTest::newRow("two-string kite")
        << ".1...967...65......4..6.3..4..3271...7891423...1658749..3..5.2...4..69...8.4..56."
        << ""
        << "双线风筝：第 8 列中的 5 只能在 r3c8 或 r4c8，第 5 行中的 5 只能在 r5c9 或 r5c1，"
           "r4c8 与 r5c9 不能都是 5，因此 r3c8 与 r5c1 之中必有一格是 5，所以可以删去 r3c1 的 5。";
    QTest::newRow("turbot fish")
        << ".862.3...23.4.1.....4...3..4..1..836.1863.5..3625.8.19..381.6.78.73...9.6.1....83"
        << "r1c1:5 r1c5:9 r2c5:9 r3c1:9 r3c2:9 r3c8:7 r5c6:2 r7c8:2 r8c9:2"
        << "多宝鱼：第 1 列中的 5 只能在 r3c1 或 r7c1，第 9 宫中的 5 只能在 r7c8 或 r8c9，"
           "r7c1 与 r7c8 不能都是 5，因此 r3c1 与 r8c9 之中必有一格是 5，所以可以删去 r3c9 的 5。";
    QTest::newRow("X-Chain")
        << "1....8.2..9..325...235.....3.62.7.9...4...732.72..36......2695.2.9.7..1..3.8..2.4"
        << "r7c2:1"
        << "X 链：1 的强链（第 2 行、第 7 列、第 2 列）与弱链交替连成 "
           "r2c4、r2c9、r3c7、r4c7、r4c2、r5c2，"
           "因此两端 r2c4 与 r5c2 之中必有一格是 1，所以可以删去 r5c4 的 1。";
    QTest::newRow("XY-Chain")
        << "3....6.2.5..32..7.2..45..3.8.354..927.5.62348..28.3.1.157284963.3.615287628739154"
        << "r1c2:19 r1c3:9 r1c9:9 r2c2:16 r3c2:16"
        << "XY 链：双值格 r2c6、r4c6、r4c7、r3c7 一格连一格，若 r2c6 不是 8，"
           "沿链推下去 r3c7 就是 8，因此两端之中必有一格是 8，所以可以删去 r2c7、r3c6 的 8。";
    QTest::newRow("ALS-XZ")
        << "3....247..7.1...294.2..7...5.79..2.6....7..9.9.8..1..7.....97.51..7.396.7.98....2"
        << ""
        << "近锁定集 XZ：r1c9 只能填 1、8，r1c3、r2c1、r2c3 只能填 1、5、6、8；两组不能同时有 1，"
           "因此其中一组必有 8，所以可以删去 r1c2、r2c7 的 8。";
    QTest::newRow("AIC")
        << "...542.1..2.9.6..3...3.7.6.2..168.34..8.941..14..53..8.8.671...56.839.71.1.425..."
        << "r2c3:4 r7c1:3 r7c7:4"
        << "交替推理链：强链（=）与弱链（−）交替连成 r1c3 的 6 = r1c1 的 6 − r5c1 的 6 = r5c9 "
           "的 6 − r5c9 的 7 = r1c9 的 7，两端 r1c3 的 6 与 r1c9 的 7 至少有一个为真，所以可以删去 "
           "r1c3 的 7。";
    QTest::newRow("grouped AIC")
        << "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..41.....7..7...3.."
        << ""
        << "成组交替链：强链（=）与弱链（−）交替连成 r8c456 的 9 = r8c1 的 9 − r5c1 的 9 = "
           "r6c2 的 9 − r6c5 的 9 = r789c5 的 9，两端 r8c456 的 9 与 r789c5 的 9 至少有一个为真，"
           "所以可以删去 r7c4、r7c6、r9c4、r9c6 的 9。";
    QTest::newRow("continuous loop")
        << ".3...7...714.2.83552.83.7..1.7....8.485.9.6..2.37....4.42....1..5.3....8.7..6.4.."
        << "r1c4:169 r1c8:9 r3c6:69 r3c8:9 r4c7:29 r5c6:1 r6c6:1 r7c9:39 r8c8:29 r9c8:2"
        << "交替推理链：强链（=）与弱链（−）交替连成闭环 r1c5 的 5 = r1c4 的 5 − r1c4 的 4 = "
           "r4c4 的 4 − r4c5 的 4 = r4c5 的 5 − r1c5 的 5，环上每条链的两端恰有一个为真，所以可以"
           "删去 r4c6 的 4，r6c5 的 5，r7c5 的 5。";
    QTest::newRow("ALS-XZ, doubly linked")
        << "...3...9.1......28....9.57..8.5...3.7..8.6..2.4...3.8...4.6....36......7.5..32.6."
        << ""
        << "近锁定集 XZ：r9c1 只能填 8、9，r7c8、r8c8、r9c7、r9c9 只能填 1、4、5、8、9；两组不能"
           "同时有 8，也不能同时有 9，因此 8 和 9 各在其中一组，两组都填满各自其余的数，所以可以"
           "删去 r5c8 的 5，r7c7 的 1，r7c9 的 1、5，r8c7 的 1、4，r9c3 的 8、9，r9c4 的 9。";
    // A net names its first few placements and its last one.
    QTest::newRow("forcing chain, contradiction")
        << "1....7.9..3..29..8..96..5....53..9...1..8...26....4...3......1..41.....7..7...3.."
        << "r2c7:4 r4c8:7 r6c2:7 r7c4:9 r7c6:9 r8c6:289 r9c4:9 r9c6:69 r9c8:8"
        << "强制链：若 r6c4 是 5，则 r5c6 是 6、r2c1 是 5、r5c8 是 5、…、r3c5 是 1，第 4 行中就没有"
           "地方可以填 1 了，所以可以删去 r6c4 的 5。";
    QTest::newRow("forcing chain, a unit's places agree")
        << "......7..9.871....74.5....6...1.78.2.21...5.78792....12.43.9.78397.2.4.5.8647..2."
        << "r1c1:3 r1c2:3 r1c5:6 r1c6:8 r1c8:149 r1c9:1 r2c8:4 r3c7:3 r3c8:39 r4c1:3 r4c2:5 "
           "r4c5:35 r4c8:36 r5c1:3 r5c4:8 r5c5:46 r5c6:4 r6c5:3 r6c6:6 r8c8:39 r9c7:1 r9c9:1"
        << "强制链：第 6 行中的 3 只能在 r6c6、r6c7、r6c8：若 r6c6 是 3；若 r6c7 是 3，则 r2c7 是 "
           "2、r9c7 是 9、r9c9 是 3、…、r1c6 是 4；若 r6c8 是 3，则 r2c8 是 5、r6c7 是 6、r7c7 是 "
           "1、…、r1c9 是 3；无论哪种情况，r1c6 都不能是 3，所以可以删去 r1c6 的 3。";
}

void TestLogic::describe() {
    QFETCH(QString, board);
    QFETCH(QString, removed);
    QFETCH(QString, sentence);
    const Finding f = NextStep(Board(board), ParseRemovals(removed));
    QCOMPARE(f.kind, Finding::Kind::Step);
    QCOMPARE(Sentences::Of(f.step), sentence);
}

QTEST_APPLESS_MAIN(TestLogic)
#include "tst_logic.moc"
