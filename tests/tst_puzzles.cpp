// The puzzles the tests share (tests/data/puzzles.txt): every line's count and first solution
// as the search over plain tables finds them, the constants of support/puzzles.h as the file
// has them, and a malformed file turned down rather than read in part.
#include <QtTest>

#include <cstdint>

#include "board/boardtext.h"
#include "board/plaingrid.h"
#include "support/allsolutions.h"
#include "support/puzzledata.h"
#include "support/puzzles.h"
#include "support/sharedrows.h"

namespace {

// The guesses the search of one line may make: enough for every line but "endless", which
// needs 22 million. SUDOKU_SEARCH_BUDGET sets another number, 0 none (some minutes in all).
constexpr std::int64_t kBudget = 200'000;

std::int64_t Budget() {
    bool set = false;
    const std::int64_t budget = qEnvironmentVariable("SUDOKU_SEARCH_BUDGET").toLongLong(&set);
    return set ? budget : kBudget;
}

// The search over plain tables, ended once it has found more than cap solutions or made
// budget guesses (0: no limit).
struct BoundedSearch : board::PlainGrid {
    std::size_t cap = 0;
    std::int64_t budget = 0;

    bool OutOfGuesses() { return budget > 0 && Stats().guesses >= budget; }
    bool Ended() { return Solutions().size() > cap || OutOfGuesses(); }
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

const SharedPuzzle* Find(const QString& name) {
    for (const SharedPuzzle& p : SharedPuzzles())
        if (QString::fromStdString(p.name) == name) return &p;
    return nullptr;
}

}  // namespace

class TestPuzzles : public QObject {
    Q_OBJECT
private slots:
    void fileReads();
    void searchFindsWhatTheFileSays_data();
    void searchFindsWhatTheFileSays();
    void constantsAreTheFiles_data();
    void constantsAreTheFiles();
    void malformedFileIsTurnedDown_data();
    void malformedFileIsTurnedDown();
};

void TestPuzzles::fileReads() {
    std::string error;
    const std::vector<SharedPuzzle> puzzles = LoadSharedPuzzles(error);
    QVERIFY2(error.empty(), error.c_str());
    QVERIFY(!puzzles.empty());
}

void TestPuzzles::searchFindsWhatTheFileSays_data() {
    AddSharedRows();
}

// The whole search where the count is exact, up to the solution past the cap where it is
// not; an independent solver agrees on the count.
void TestPuzzles::searchFindsWhatTheFileSays() {
    QFETCH(int, index);
    const SharedPuzzle& line = SharedPuzzles()[std::size_t(index)];
    BoundedSearch search;
    search.cap = std::size_t(line.count);
    search.budget = Budget();
    QVERIFY(search.Enter(line.puzzle));
    board::DFS(search);
    const std::vector<std::string>& found = search.Solutions();
    const QString first = found.empty() ? QString() : QString::fromStdString(found.front());

    if (search.OutOfGuesses()) {
        // As far as it went, the search agrees with the file.
        QVERIFY(found.size() <= std::size_t(line.count) || line.capped);
        if (!found.empty()) QCOMPARE(first, QString::fromStdString(line.first));
        QSKIP(qPrintable(QStringLiteral("the search is longer than %L1 guesses; found %2 "
                                        "solutions in them. SUDOKU_SEARCH_BUDGET=0 checks it all")
                             .arg(search.budget)
                             .arg(found.size())));
    }
    QCOMPARE(found.size(), std::size_t(line.count) + (line.capped ? 1 : 0));
    QCOMPARE(first, QString::fromStdString(line.first));
    const std::optional<board::TMap> grid = board::ParseBoard(line.puzzle);
    QVERIFY(grid);
    QCOMPARE(AllSolutions(*grid, line.count).size(), found.size());
}

// The constants name the file's puzzles; first is the constant for the first solution, null
// where there is none.
void TestPuzzles::constantsAreTheFiles_data() {
    using namespace puzzles;
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("first");
    const QString none = QStringLiteral("");
    QTest::newRow("easy") << kEasy << QString(kEasySolution);
    QTest::newRow("easy-solved") << kEasySolution << QString(kEasySolution);
    QTest::newRow("empty") << QString(81, '.') << QString(kFirstFromEmpty);
    QTest::newRow("unsolvable") << kUnsolvable << none;
    QTest::newRow("three-solutions") << kThreeSolutions << QString(kThreeSolutionsFound[0]);
    QTest::newRow("dead-cell") << kDeadCell << none;
    QTest::newRow("long-dead-end") << kLongDeadEnd << none;
    QTest::newRow("endless") << kEndless << none;
    QTest::newRow("easter-monster") << kEasterMonster << QString();
    QTest::newRow("eighteen-solutions") << kEighteenSolutions << QString();
    QTest::newRow("no-solution-after-guesses") << kNoSolutionAfterGuesses << none;
    QTest::newRow("top95-6") << kHard[0] << QString();
    QTest::newRow("anti-brute-force") << kHard[1] << QString();
    QTest::newRow("golden-nugget") << kHard[2] << QString();
}

void TestPuzzles::constantsAreTheFiles() {
    QFETCH(QString, puzzle);
    QFETCH(QString, first);
    const SharedPuzzle* line = Find(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(line, "no line of that name");
    QCOMPARE(QString::fromStdString(line->puzzle), puzzle);
    if (!first.isNull()) QCOMPARE(QString::fromStdString(line->first), first);
}

// A line the reader cannot take is an error naming it: read in part, the file would drop a
// puzzle from every check without a word.
void TestPuzzles::malformedFileIsTurnedDown_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const QString puzzle = puzzles::kEasy;
    const QString solution = puzzles::kEasySolution;
    const QString good = "# easy: one solution\n" + puzzle + ":1:" + solution + "\n";
    QTest::newRow("well formed") << good + "\n# none: no solution\n" + puzzles::kUnsolvable + ":0:"
                                 << QString();
    QTest::newRow("80 cells") << "# short: -\n" + puzzle.left(80) + ":1:" + solution
                              << "line 2: the puzzle is not 81 of '.' and '1' to '9'";
    QTest::newRow("zeros for empty cells")
        << "# zeros: -\n" + QString(puzzle).replace('.', '0') + ":1:" + solution
        << "line 2: the puzzle is not 81 of '.' and '1' to '9'";
    QTest::newRow("count not a number")
        << "# easy: -\n" + puzzle + ":one:" + solution << "line 2: the count is neither N nor >N";
    QTest::newRow("no count") << "# easy: -\n" + puzzle + "::" + solution
                              << "line 2: the count is neither N nor >N";
    QTest::newRow("first solution with an empty cell")
        << "# easy: -\n" + puzzle + ":1:" + puzzle
        << "line 2: the first solution is not 81 of '1' to '9'";
    QTest::newRow("a count without a first solution")
        << "# easy: -\n" + puzzle + ":1:"
        << "line 2: a first solution goes with a count above 0, and only there";
    QTest::newRow("no solution, yet a first one")
        << "# easy: -\n" + puzzle + ":0:" + solution
        << "line 2: a first solution goes with a count above 0, and only there";
    QTest::newRow("two fields") << "# easy: -\n" + puzzle + ":1"
                                << "line 2: not puzzle:count:first solution";
    QTest::newRow("four fields") << "# easy: -\n" + puzzle + ":1:" + solution + ":"
                                 << "line 2: not puzzle:count:first solution";
    QTest::newRow("no name") << good + puzzle + ":1:" + solution
                             << "line 3: a puzzle without a name";
    QTest::newRow("a name twice") << good + "# easy: again\n" + puzzle + ":1:" + solution
                                  << "line 4: \"easy\" names a second puzzle";
    QTest::newRow("a name over a name")
        << "# one: -\n# two: -\n" + puzzle + ":1:" + solution << "line 2: \"one\" names no puzzle";
    QTest::newRow("a name at the end") << good + "# last: -\n"
                                       << "line 3: \"last\" names no puzzle";
}

void TestPuzzles::malformedFileIsTurnedDown() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    std::string said = "not set";
    const std::vector<SharedPuzzle> read = ReadSharedPuzzles(text.toStdString(), said);
    QCOMPARE(QString::fromStdString(said), error);
    QCOMPARE(read.empty(), !error.isEmpty());
}

QTEST_APPLESS_MAIN(TestPuzzles)
#include "tst_puzzles.moc"
