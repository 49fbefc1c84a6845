// The fast search (board/engine): its counts against the window's search over plain tables on
// thousands of puzzles, the digits it calls possible against every solution a brute force
// finds, broken grids, the cap, the stop flag, and many searches at once.
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "board/boardtext.h"
#include "board/engine.h"
#include "board/plaingrid.h"
#include "board/puzzlefile.h"
#include "support/allsolutions.h"
#include "support/puzzledata.h"
#include "support/puzzles.h"
#include "support/sharedrows.h"

using namespace board;

namespace {

constexpr int kCells = kSize * kSize;

TMap Board(const std::string& text) {
    return *ParseBoard(text);
}

// How the window's search counts, as --count ran it: over plain tables, ended at the solution
// past the cap. A few random grids take it minutes to find out that they have no solution: it
// gives up after kBudget guesses, and the count is then nothing.
constexpr std::int64_t kBudget = 5'000;

struct WindowSearch : PlainGrid {
    int cap = 0;

    bool OutOfGuesses() { return Stats().guesses >= kBudget; }
    bool Ended() { return int(Solutions().size()) > cap || OutOfGuesses(); }
    template <class Body>
    bool Step(Body&& body) {
        body();
        return !Ended();
    }
    bool Pause() {
        PlainGrid::Pause();
        return !Ended();
    }
};

struct WindowCount {
    int found = 0;
    bool whole = true;  // false: out of guesses, found is as far as it went
    std::string first;  // the first solution it reached, if any
};

WindowCount CountAsTheWindow(const std::string& puzzle, int cap) {
    WindowSearch search;
    search.cap = cap;
    search.Enter(puzzle);
    DFS(search);
    const std::vector<std::string>& found = search.Solutions();
    return {int(found.size()), !search.OutOfGuesses(), found.empty() ? "" : found.front()};
}

// The most solutions a puzzle of possibleDigits has, all listed by the brute force.
constexpr int kListed = 300;

// Empty when solution is a complete grid that keeps the rules and puzzle's givens.
QString SolutionFault(const TMap& solution, const std::string& puzzle) {
    for (int k = 0; k < kCells; ++k) {
        const int d = solution[k / kSize + 1][k % kSize + 1];
        if (d < 1 || d > kSize) return QStringLiteral("cell %1 holds %2").arg(k).arg(d);
        const char given = puzzle[std::size_t(k)];
        if (given != '.' && given - '0' != d)
            return QStringLiteral("cell %1 holds %2, the puzzle %3").arg(k).arg(d).arg(given);
    }
    if (!FindClashes(solution).empty()) return QStringLiteral("the grid breaks the rules");
    return QString();
}

// The union of the solutions' digits, as PossibleDigits gives it.
DigitBits Union(const std::vector<std::string>& solutions) {
    DigitBits bits{};
    for (const std::string& s : solutions)
        for (int k = 0; k < kCells; ++k)
            bits[k / kSize + 1][k % kSize + 1] |= std::uint16_t(1u << (s[std::size_t(k)] - '0'));
    return bits;
}

// The first cell where a and b differ, or empty.
QString Difference(const DigitBits& a, const DigitBits& b) {
    for (int x = 1; x <= kSize; ++x)
        for (int y = 1; y <= kSize; ++y)
            if (a[x][y] != b[x][y])
                return QStringLiteral("r%1c%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a[x][y], 0, 2)
                    .arg(b[x][y], 0, 2);
    return QString();
}

bool Within(const DigitBits& part, const DigitBits& whole) {
    for (int x = 1; x <= kSize; ++x)
        for (int y = 1; y <= kSize; ++y)
            if ((part[x][y] & ~whole[x][y]) != 0) return false;
    return true;
}

// The puzzles the comparisons run over, each kind the same for the same seed.
enum class Kind {
    Emptied,       // a complete grid with 25 to 64 cells emptied: one solution to very many
    Loosened,      // a one-solution puzzle with one to four givens taken out: a few
    WrongDigit,    // a one-solution puzzle with a digit added that no rule forbids: none
    RandomGivens,  // 12 to 30 digits in random cells where no rule forbids them: none to many
};

// A digit no given of puzzle clashes with, at an empty cell k; 0 when there is none.
int FreeDigit(const std::string& puzzle, int k, std::mt19937& random) {
    int digits[kSize] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(std::begin(digits), std::end(digits), random);
    for (const int d : digits) {
        bool free = true;
        for (int j = 0; j < kCells && free; ++j) {
            const bool peer =
                j / 9 == k / 9 || j % 9 == k % 9 || (j / 27 == k / 27 && j % 9 / 3 == k % 9 / 3);
            free = !peer || puzzle[std::size_t(j)] != '0' + d;
        }
        if (free) return d;
    }
    return 0;
}

std::vector<std::string> MakePuzzles(Kind kind, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> puzzles;
    std::string base;
    std::vector<int> cells(kCells);
    for (int k = 0; k < kCells; ++k) cells[std::size_t(k)] = k;
    while (int(puzzles.size()) < count) {
        std::shuffle(cells.begin(), cells.end(), random);
        switch (kind) {
            case Kind::Emptied: {
                std::string p = RandomFullGrid(random);
                const int empty = std::uniform_int_distribution(25, 64)(random);
                for (int i = 0; i < empty; ++i) p[std::size_t(cells[std::size_t(i)])] = '.';
                puzzles.push_back(p);
                break;
            }
            case Kind::Loosened:
            case Kind::WrongDigit: {
                // Each one-solution puzzle, slow to make, gives several.
                if (puzzles.size() % 8 == 0) base = RandomUniquePuzzle(random);
                std::string p = base;
                if (kind == Kind::Loosened) {
                    const int out = std::uniform_int_distribution(1, 4)(random);
                    for (int i = 0, taken = 0; i < kCells && taken < out; ++i) {
                        char& c = p[std::size_t(cells[std::size_t(i)])];
                        if (c != '.') c = '.', ++taken;
                    }
                } else {
                    for (const int k : cells) {
                        if (p[std::size_t(k)] != '.') continue;
                        const int d = FreeDigit(p, k, random);
                        if (d == 0 || AllSolutions(Board(p), 1)[0][std::size_t(k)] == '0' + d)
                            continue;
                        p[std::size_t(k)] = char('0' + d);
                        break;
                    }
                }
                puzzles.push_back(p);
                break;
            }
            case Kind::RandomGivens: {
                std::string p(kCells, '.');
                const int givens = std::uniform_int_distribution(12, 30)(random);
                for (int i = 0; i < givens; ++i) {
                    const int k = cells[std::size_t(i)];
                    if (const int d = FreeDigit(p, k, random)) p[std::size_t(k)] = char('0' + d);
                }
                puzzles.push_back(p);
                break;
            }
        }
    }
    return puzzles;
}

}  // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void sharedPuzzles_data();
    void sharedPuzzles();
    void countsAsTheWindowsSearch_data();
    void countsAsTheWindowsSearch();
    void cap_data();
    void cap();
    void possibleDigits_data();
    void possibleDigits();
    void possibleDigitsAsCounted();
    void possibleDigitsOnOpenGrids();
    void solutionAvoiding_data() { possibleDigits_data(); }
    void solutionAvoiding();
    void brokenGrids_data();
    void brokenGrids();
    void valuesOutsideDigitsAreEmpty();
    void stopRaisedFirst();
    void stopFromAnotherThread();
    void manyAtOnce();
};

void TestEngine::sharedPuzzles_data() {
    AddSharedRows();
}

// Every line of the shared file, "endless" too: its count (past the cap where the file says
// ">N"), a solution that is the file's where there is only one, and the window's first.
void TestEngine::sharedPuzzles() {
    QFETCH(int, index);
    const SharedPuzzle& line = SharedPuzzles()[std::size_t(index)];
    const TMap puzzle = Board(line.puzzle);
    QCOMPARE(CountSolutions(puzzle, line.count), line.count + (line.capped ? 1 : 0));
    const std::optional<TMap> first = FirstSolution(puzzle);
    QCOMPARE(first.has_value(), line.count > 0);
    if (!first) return;
    QVERIFY2(SolutionFault(*first, line.puzzle).isEmpty(),
             qPrintable(SolutionFault(*first, line.puzzle)));
    if (line.count == 1 && !line.capped)
        QCOMPARE(QString::fromStdString(FormatBoard(*first)), QString::fromStdString(line.first));
    // The window's first, "endless" included.
    const std::optional<TMap> inOrder = FirstInSearchOrder(puzzle);
    QVERIFY(inOrder.has_value());
    QCOMPARE(QString::fromStdString(FormatBoard(*inOrder)), QString::fromStdString(line.first));
}

void TestEngine::countsAsTheWindowsSearch_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("emptied grids") << Kind::Emptied << 2000 << 1u;
    QTest::newRow("one-solution puzzles loosened") << Kind::Loosened << 400 << 2u;
    QTest::newRow("one-solution puzzles with a wrong digit") << Kind::WrongDigit << 400 << 3u;
    QTest::newRow("random givens") << Kind::RandomGivens << 1000 << 4u;
}

// Up to a cap, the fast search counts what the window's search counts, and walking the window's
// order finds the solution it reaches first, on every puzzle; each kind has the counts it is
// made for, so no kind passes for want of cases.
void TestEngine::countsAsTheWindowsSearch() {
    QFETCH(Kind, kind);
    QFETCH(int, count);
    QFETCH(unsigned, seed);
    constexpr int kCap = 20;
    std::map<int, int> seen;  // count: puzzles
    int beyondBudget = 0;
    for (const std::string& puzzle : MakePuzzles(kind, count, seed)) {
        const int counted = CountSolutions(Board(puzzle), kCap);
        const WindowCount window = CountAsTheWindow(puzzle, kCap);
        if (window.whole ? counted != window.found : counted < window.found)
            QFAIL(qPrintable(QStringLiteral("%1: %2 solutions, the window's search %3%4")
                                 .arg(QString::fromStdString(puzzle))
                                 .arg(counted)
                                 .arg(window.found)
                                 .arg(window.whole ? "" : " before it gave up")));
        // The first solution in the window's order, wherever the window's search got to one.
        const std::optional<TMap> first = FirstInSearchOrder(Board(puzzle));
        if (!window.first.empty() || counted == 0) {
            const std::string ours = first ? FormatBoard(*first) : "";
            if (ours != window.first)
                QFAIL(qPrintable(QStringLiteral("%1: first solution %2, the window's search %3")
                                     .arg(QString::fromStdString(puzzle),
                                          QString::fromStdString(ours),
                                          QString::fromStdString(window.first))));
        }
        beyondBudget += window.whole ? 0 : 1;
        ++seen[counted];
    }
    // Hardly any: the comparison covers the kind.
    QVERIFY2(beyondBudget * 50 < count, qPrintable(QString::number(beyondBudget)));
    const auto puzzlesWith = [&](int lo, int hi) {
        int n = 0;
        for (const auto& [solutions, puzzles] : seen)
            if (solutions >= lo && solutions <= hi) n += puzzles;
        return n;
    };
    switch (kind) {
        case Kind::Emptied:
            QVERIFY(puzzlesWith(1, 1) > 0);
            QVERIFY(puzzlesWith(2, kCap) > 0);
            QVERIFY(puzzlesWith(kCap + 1, kCap + 1) > 0);
            break;
        case Kind::Loosened:
            QVERIFY(puzzlesWith(3, kCap) > 0);
            break;
        case Kind::WrongDigit:
            QCOMPARE(puzzlesWith(0, 0), count);
            break;
        case Kind::RandomGivens:
            QVERIFY(puzzlesWith(0, 0) > 0);
            QVERIFY(puzzlesWith(kCap + 1, kCap + 1) > 0);
            break;
    }
}

void TestEngine::cap_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("counted");
    const QString three = puzzles::kThreeSolutions;
    QTest::newRow("cap above the count") << three << 4 << 3;
    QTest::newRow("cap at the count") << three << 3 << 3;
    QTest::newRow("cap one below: more than the cap") << three << 2 << 3;
    QTest::newRow("cap 1 tells several") << three << 1 << 2;
    QTest::newRow("cap 1 tells one") << QString(puzzles::kEasy) << 1 << 1;
    QTest::newRow("cap 0: there is one") << three << 0 << 1;
    QTest::newRow("cap 0: there is none") << QString(puzzles::kUnsolvable) << 0 << 0;
    QTest::newRow("negative cap counts as 0") << three << -5 << 1;
    QTest::newRow("the largest cap") << three << INT_MAX << 3;
    QTest::newRow("empty grid, 10000 solutions") << QString(81, '.') << 10000 << 10001;
}

void TestEngine::cap() {
    QFETCH(QString, puzzle);
    QFETCH(int, cap);
    QFETCH(int, counted);
    QCOMPARE(CountSolutions(Board(puzzle.toStdString()), cap), counted);
}

void TestEngine::possibleDigits_data() {
    QTest::addColumn<QString>("puzzle");
    for (const char* name :
         {"easy", "easy-solved", "unsolvable", "three-solutions", "dead-cell", "long-dead-end",
          "easter-monster", "eighteen-solutions", "golden-nugget", "anti-brute-force"}) {
        const auto line = std::find_if(SharedPuzzles().begin(), SharedPuzzles().end(),
                                       [&](const SharedPuzzle& p) { return p.name == name; });
        QVERIFY(line != SharedPuzzles().end());
        QTest::newRow(name) << QString::fromStdString(line->puzzle);
    }
    // Puzzles of a few to a few hundred solutions, where most candidates have a solution of
    // their own and a few lead nowhere: one-solution puzzles with one to four givens out.
    std::mt19937 random(5);
    for (int i = 0; i < 20; ++i) {
        std::string puzzle = RandomUniquePuzzle(random);
        for (int k = 0, out = 0; k < kCells && out <= i % 4; ++k) {
            const char given = puzzle[std::size_t(k)];
            if (given == '.') continue;
            puzzle[std::size_t(k)] = '.';
            if (AllSolutions(Board(puzzle), kListed).size() > kListed)
                puzzle[std::size_t(k)] = given;
            else
                ++out;
        }
        QTest::addRow("loosened %d", i) << QString::fromStdString(puzzle);
    }
}

// The digits possible in each cell are those some solution has there: the union of every
// solution a brute force finds.
void TestEngine::possibleDigits() {
    QFETCH(QString, puzzle);
    const TMap grid = Board(puzzle.toStdString());
    const std::vector<std::string> solutions = AllSolutions(grid, kListed);
    QVERIFY(int(solutions.size()) <= kListed);
    const Possibilities possible = PossibleDigits(grid);
    QVERIFY(possible.complete);
    const QString difference = Difference(possible.digits, Union(solutions));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// On grids with too many solutions to list, a digit is possible where the grid with that digit
// placed has a solution: the count of the grid so changed, found afresh for each digit.
void TestEngine::possibleDigitsAsCounted() {
    for (const Kind kind : {Kind::Emptied, Kind::RandomGivens}) {
        for (const std::string& puzzle : MakePuzzles(kind, 12, 6)) {
            TMap grid = Board(puzzle);
            DigitBits expected{};
            for (int x = 1; x <= kSize; ++x) {
                for (int y = 1; y <= kSize; ++y) {
                    const int given = grid[x][y];
                    for (int d = 1; d <= kSize; ++d) {
                        if (given != 0 && d != given) continue;
                        grid[x][y] = d;
                        if (CountSolutions(grid, 0) == 1) expected[x][y] |= std::uint16_t(1u << d);
                    }
                    grid[x][y] = given;
                }
            }
            const Possibilities possible = PossibleDigits(grid);
            QVERIFY(possible.complete);
            const QString difference = Difference(possible.digits, expected);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QString::fromStdString(puzzle) + ": " + difference));
        }
    }
}

// Where solutions are plenty, every digit the rules leave is possible: all of them on the
// empty grid, all but the given's on the cells that see the only given.
void TestEngine::possibleDigitsOnOpenGrids() {
    const std::uint16_t all = 0x3FE;
    DigitBits expected{};
    for (auto& row : expected) row.fill(all);
    for (auto& cell : expected[0]) cell = 0;
    for (auto& row : expected) row[0] = 0;
    Possibilities possible = PossibleDigits(Board(std::string(kCells, '.')));
    QVERIFY(possible.complete);
    QVERIFY2(Difference(possible.digits, expected).isEmpty(),
             qPrintable(Difference(possible.digits, expected)));

    std::string puzzle(kCells, '.');
    puzzle[4 * 9 + 4] = '5';  // r5c5
    for (int x = 1; x <= kSize; ++x) {
        for (int y = 1; y <= kSize; ++y) {
            const bool sees = x == 5 || y == 5 || (BoxOrigin(x) == 4 && BoxOrigin(y) == 4);
            if (sees) expected[x][y] = std::uint16_t(all & ~(1u << 5));
        }
    }
    expected[5][5] = 1u << 5;
    possible = PossibleDigits(Board(puzzle));
    QVERIFY(possible.complete);
    QVERIFY2(Difference(possible.digits, expected).isEmpty(),
             qPrintable(Difference(possible.digits, expected)));
}

// A solution with another digit than d at a cell exists where some listed solution has one:
// asked for every cell, given or empty, and every digit, and the solution handed back is one
// of the puzzle's with another digit there.
void TestEngine::solutionAvoiding() {
    QFETCH(QString, puzzle);
    const std::string text = puzzle.toStdString();
    const TMap grid = Board(text);
    const std::vector<std::string> solutions = AllSolutions(grid, kListed);
    QVERIFY(int(solutions.size()) <= kListed);
    const DigitBits possible = Union(solutions);
    for (int x = 1; x <= kSize; ++x) {
        for (int y = 1; y <= kSize; ++y) {
            for (int d = 1; d <= kSize; ++d) {
                const bool expected = (possible[x][y] & ~(1u << d)) != 0;
                TMap found{};
                const int answer = SolutionAvoiding(grid, x, y, d, nullptr, &found);
                if (answer != (expected ? 1 : 0))
                    QFAIL(qPrintable(
                        QStringLiteral("r%1c%2 avoiding %3: %4").arg(x).arg(y).arg(d).arg(answer)));
                if (!expected) continue;
                QVERIFY2(SolutionFault(found, text).isEmpty(),
                         qPrintable(SolutionFault(found, text)));
                QVERIFY(found[x][y] != d);
            }
        }
    }
    // A digit outside 1..9 is avoided by every solution.
    QCOMPARE(SolutionAvoiding(grid, 1, 1, 0), solutions.empty() ? 0 : 1);
}

void TestEngine::brokenGrids_data() {
    QTest::addColumn<QString>("puzzle");
    std::string row = puzzles::kEasy, column = row, box = row, full = puzzles::kEasySolution;
    row[2] = '5';         // r1c1 holds 5
    column[9 * 8] = '5';  // r1c1 again, from r9c1
    box[10] = '5';        // r2c2, in r1c1's box
    std::swap(full[0], full[1]);
    QTest::newRow("a digit twice in a row") << QString::fromStdString(row);
    QTest::newRow("a digit twice in a column") << QString::fromStdString(column);
    QTest::newRow("a digit twice in a box") << QString::fromStdString(box);
    QTest::newRow("a full grid with two digits swapped") << QString::fromStdString(full);
    QTest::newRow("a cell without candidate") << QString(puzzles::kDeadCell);
}

// A grid that breaks the rules, or leaves a cell no digit, has no solution, whatever the cap.
void TestEngine::brokenGrids() {
    QFETCH(QString, puzzle);
    const TMap grid = Board(puzzle.toStdString());
    for (const int cap : {0, 1, 1000}) QCOMPARE(CountSolutions(grid, cap), 0);
    QVERIFY(!FirstSolution(grid));
    const Possibilities possible = PossibleDigits(grid);
    QVERIFY(possible.complete);
    QVERIFY(Difference(possible.digits, DigitBits{}).isEmpty());
}

void TestEngine::valuesOutsideDigitsAreEmpty() {
    TMap grid = Board(puzzles::kThreeSolutions);
    int k = 0;
    for (int x = 1; x <= kSize; ++x)
        for (int y = 1; y <= kSize; ++y)
            if (grid[x][y] == 0) grid[x][y] = std::array{-1, 10, INT_MIN, INT_MAX}[k++ % 4];
    QCOMPARE(CountSolutions(grid, 10), 3);
    QCOMPARE(QString::fromStdString(FormatBoard(*FirstSolution(grid))),
             QString::fromStdString(FormatBoard(*FirstSolution(Board(puzzles::kThreeSolutions)))));
    QVERIFY(Difference(PossibleDigits(grid).digits,
                       Union(AllSolutions(Board(puzzles::kThreeSolutions), 10)))
                .isEmpty());
}

// A stop raised before the work starts: nothing is searched, and the answer says so.
void TestEngine::stopRaisedFirst() {
    const std::atomic<bool> stop{true};
    const TMap empty = Board(std::string(kCells, '.'));
    QCOMPARE(CountSolutions(empty, 1000, &stop), kStopped);
    QCOMPARE(CountSolutions(Board(puzzles::kEasterMonster), 1, &stop), kStopped);
    QCOMPARE(SolutionAvoiding(Board(puzzles::kEasterMonster), 1, 2, 1, &stop), kStopped);
    const Possibilities possible = PossibleDigits(empty, &stop);
    QVERIFY(!possible.complete);
    QVERIFY(Difference(possible.digits, DigitBits{}).isEmpty());
    // A lowered flag is no stop.
    const std::atomic<bool> go{false};
    QCOMPARE(CountSolutions(Board(puzzles::kEighteenSolutions), 100, &go), 18);
}

// Raised from another thread while a count could run for ages (the empty grid has some 6.7e21
// solutions), the search gives up; raised at any moment of PossibleDigits, what it has found
// is possible.
void TestEngine::stopFromAnotherThread() {
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    QCOMPARE(CountSolutions(Board(std::string(kCells, '.')), INT_MAX, &stop), kStopped);
    raiser.join();

    const TMap grid = Board(puzzles::kEighteenSolutions);
    const DigitBits all = Union(AllSolutions(grid, 18));
    for (const int micros : {0, 20, 100, 500, 2000, 10000}) {
        std::atomic<bool> late{false};
        std::thread later([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(micros));
            late = true;
        });
        const Possibilities possible = PossibleDigits(grid, &late);
        later.join();
        QVERIFY(Within(possible.digits, all));
        if (possible.complete) QVERIFY(Difference(possible.digits, all).isEmpty());
    }
}

// Searches on several threads at once each find what one finds alone.
void TestEngine::manyAtOnce() {
    std::vector<TMap> grids;
    for (const SharedPuzzle& line : SharedPuzzles()) grids.push_back(Board(line.puzzle));
    std::vector<int> counts;
    std::vector<DigitBits> possible;
    for (const TMap& grid : grids) {
        counts.push_back(CountSolutions(grid, 100));
        possible.push_back(PossibleDigits(grid).digits);
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < grids.size(); ++i) {
                const std::size_t k = (i + std::size_t(t) * 3) % grids.size();
                if (CountSolutions(grids[k], 100) != counts[k]) ++wrong;
                if (!Difference(PossibleDigits(grids[k]).digits, possible[k]).isEmpty()) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    QCOMPARE(wrong.load(), 0);
}

QTEST_APPLESS_MAIN(TestEngine)
#include "tst_engine.moc"
