// The generator (board/generator): every puzzle it makes has one solution, is minimal, keeps
// the symmetry asked and rates at the level asked; a seed gives the same puzzles again; practice
// puzzles need their technique; the stop flag ends the work.
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include "board/boardtext.h"
#include "board/engine.h"
#include "board/generator.h"
#include "board/logic.h"

using namespace board;

// Drives Generate with requests built from data rows, from fixed values or from a technique's own
// level, and judges the results. In the table-driven puzzle tests a seeded Random feeds successive
// Generate calls, and WhatIsWrong turns a bad puzzle into a message, empty when nothing is wrong.
// Further tests compare puzzles as text between seeds, look up ids in both directions, and raise
// the stop flag before, during and alongside a run. The tests share no object state, so their
// results don't depend on the order they run in.
Q_DECLARE_METATYPE(board::Level)
Q_DECLARE_METATYPE(board::Symmetry)
Q_DECLARE_METATYPE(board::Technique)

namespace {

// What is wrong with made for request, or nothing: checked from the puzzle alone, with the
// engine and the ladder, not with the generator's own checks.
QString WhatIsWrong(const PuzzleRequest& request, const GeneratedPuzzle& made) {
    const TMap& p = made.puzzle;
    // Uniqueness comes first: the comparison with FirstSolution below proves something only once
    // there is a single solution to find.
    if (CountSolutions(p, 1) != 1) return QStringLiteral("not exactly one solution");
    if (FirstSolution(p) != made.solution) return QStringLiteral("the solution given is not it");
    // A working copy that lacks one given at a time. Single removals are enough to show
    // minimality, since taking out more givens can never lower the number of solutions.
    TMap less = p;
    for (int r = 1; r <= kSize; ++r) {
        for (int c = 1; c <= kSize; ++c) {
            if (p[r][c] == 0) {
                // The half turn sends r1c3 to r9c7 and leaves r5c5 in place. Testing just the
                // empty cells covers both directions, because the loop also reaches the empty half
                // of a lopsided pair when it is the later one.
                if (p[10 - r][10 - c] != 0 && request.symmetry == Symmetry::Rotate180)
                    return QStringLiteral("r%1c%2 is empty, its mirror is not").arg(r).arg(c);
                continue;
            }
            less[r][c] = 0;
            const int count = CountSolutions(less, 1);
            // Put back before the verdict, so that the next cell is tried against the full puzzle
            // less one given.
            less[r][c] = p[r][c];
            if (count == 1)
                return QStringLiteral("the given at r%1c%2 is not needed").arg(r).arg(c);
        }
    }
    const Rating rating = Rate(p);
    if (LevelOf(rating.hardest) != request.level)
        return QStringLiteral("rates %1, asked %2")
            .arg(QLatin1String(TechniqueId(rating.hardest)), QLatin1String(LevelId(request.level)));
    // The optional is tested before it is read, so a request without a technique skips this. The
    // technique must be the hardest step and also be counted at least once on the path.
    if (request.technique &&
        (rating.hardest != *request.technique || rating.counts[int(*request.technique)] == 0))
        return QStringLiteral("its path does not end at %1")
            .arg(QLatin1String(TechniqueId(*request.technique)));
    return QString();
}

std::string Text(const GeneratedPuzzle& made) {
    return FormatBoard(made.puzzle);
}

}  // namespace

// Qt Test runs the private slots as tests; one ending in _data isn't a test itself but fills the
// table for the slot of the same name, so the two names must change together.
class TestGenerator : public QObject {
    Q_OBJECT

private slots:
    void madePuzzlesAreWhatWasAsked_data();
    void madePuzzlesAreWhatWasAsked();
    void practiceNeedsItsTechnique_data();
    void practiceNeedsItsTechnique();
    void sameSeedSamePuzzles();
    void seedGivesTheSamePuzzleEverywhere();
    void requestsThatCannotBeMade();
    void names_data();
    void names();
    void stopEndsTheWork();
};

void TestGenerator::madePuzzlesAreWhatWasAsked_data() {
    // QFETCH finds a column by name and type, so these names must match the variables in the test,
    // and the values in a row must follow the column order.
    QTest::addColumn<Level>("level");
    QTest::addColumn<Symmetry>("symmetry");
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("count");
    // Mostly without symmetry, which are made in milliseconds; a symmetric puzzle is rarely
    // minimal, so it takes hundreds of grids, and the lowest levels thousands: their seeds
    // are ones that find a puzzle in a second or so.
    QTest::newRow("beginner") << Level::Beginner << Symmetry::None << 1 << 25;
    QTest::newRow("easy") << Level::Easy << Symmetry::None << 2 << 50;
    QTest::newRow("medium") << Level::Medium << Symmetry::None << 3 << 50;
    QTest::newRow("hard") << Level::Hard << Symmetry::None << 4 << 40;
    QTest::newRow("expert") << Level::Expert << Symmetry::None << 5 << 8;
    QTest::newRow("extreme") << Level::Extreme << Symmetry::None << 6 << 50;
    QTest::newRow("beginner, symmetric") << Level::Beginner << Symmetry::Rotate180 << 6 << 1;
    QTest::newRow("easy, symmetric") << Level::Easy << Symmetry::Rotate180 << 2 << 4;
    QTest::newRow("medium, symmetric") << Level::Medium << Symmetry::Rotate180 << 3 << 3;
    QTest::newRow("hard, symmetric") << Level::Hard << Symmetry::Rotate180 << 4 << 3;
    QTest::newRow("expert, symmetric") << Level::Expert << Symmetry::Rotate180 << 4 << 1;
    QTest::newRow("extreme, symmetric") << Level::Extreme << Symmetry::Rotate180 << 6 << 15;
}

void TestGenerator::madePuzzlesAreWhatWasAsked() {
    QFETCH(Level, level);
    QFETCH(Symmetry, symmetry);
    QFETCH(int, seed);
    QFETCH(int, count);
    PuzzleRequest request;
    request.level = level;
    request.symmetry = symmetry;
    // One generator serves the whole row, so puzzle i depends on the draws of those before it: to
    // see puzzle 7 again, make 0 to 6 first.
    Random random{std::uint64_t(seed)};
    for (int i = 0; i < count; ++i) {
        const std::optional<GeneratedPuzzle> made = Generate(request, random);
        // A failed check returns from the test here, which keeps the dereferences below from
        // reading an empty optional.
        QVERIFY(made);
        const QString fault = WhatIsWrong(request, *made);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("puzzle %1, %2: %3")
                                                 .arg(i)
                                                 .arg(QString::fromStdString(Text(*made)), fault)));
        // The rating handed over with the puzzle must agree with a fresh one, and its score must
        // fall within the same level as its hardest technique.
        QCOMPARE(made->rating.hardest, Rate(made->puzzle).hardest);
        QCOMPARE(LevelOfScore(made->rating.score), level);
    }
}

void TestGenerator::practiceNeedsItsTechnique_data() {
    QTest::addColumn<Technique>("technique");
    QTest::addColumn<Symmetry>("symmetry");
    QTest::newRow("hidden single") << Technique::HiddenSingle << Symmetry::None;
    QTest::newRow("pointing") << Technique::Pointing << Symmetry::None;
    QTest::newRow("naked pair") << Technique::NakedPair << Symmetry::None;
    QTest::newRow("xy-wing") << Technique::XYWing << Symmetry::None;
    QTest::newRow("colour trap") << Technique::ColourTrap << Symmetry::None;
    QTest::newRow("skyscraper") << Technique::Skyscraper << Symmetry::None;
    QTest::newRow("x-chain") << Technique::XChain << Symmetry::None;
    QTest::newRow("xy-chain") << Technique::XYChain << Symmetry::None;
    QTest::newRow("als-xz") << Technique::AlsXz << Symmetry::None;
    QTest::newRow("aic") << Technique::AIC << Symmetry::None;
    QTest::newRow("grouped aic") << Technique::GroupedAIC << Symmetry::None;
    QTest::newRow("naked pair, symmetric") << Technique::NakedPair << Symmetry::Rotate180;
}

void TestGenerator::practiceNeedsItsTechnique() {
    QFETCH(Technique, technique);
    QFETCH(Symmetry, symmetry);
    PuzzleRequest request;
    // The level is taken from the technique because the two must agree: X-wing asked at Easy, for
    // one, is refused.
    request.level = LevelOf(technique);
    request.technique = technique;
    request.symmetry = symmetry;
    Random random(11);
    for (int i = 0; i < 2; ++i) {
        const std::optional<GeneratedPuzzle> made = Generate(request, random);
        QVERIFY(made);
        const QString fault = WhatIsWrong(request, *made);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void TestGenerator::sameSeedSamePuzzles() {
    PuzzleRequest request;
    request.level = Level::Easy;
    request.symmetry = Symmetry::None;
    // Each call starts a Random of its own, so nothing but the seed can make two runs differ.
    const auto run = [&request](std::uint64_t seed) {
        Random random(seed);
        std::vector<std::string> puzzles;
        for (int i = 0; i < 5; ++i) puzzles.push_back(Text(*Generate(request, random)));
        return puzzles;
    };
    const std::vector<std::string> first = run(99);
    QCOMPARE(run(99), first);
    // Without this, a generator that ignored its seed would pass the comparison above.
    QVERIFY(run(100) != first);
    // Five different puzzles, not one five times.
    for (std::size_t i = 1; i < first.size(); ++i) QVERIFY(first[i] != first[i - 1]);
}

// The draws are the generator's own over a generator whose output the standard fixes, so this
// puzzle is the one seed 1 gives on any machine and library; a change here changes every seed.
void TestGenerator::seedGivesTheSamePuzzleEverywhere() {
    Random random(1);
    // Checked apart from the puzzle: if these draws hold and the puzzle below differs, the change
    // lies in how the draws are used.
    std::array<int, 5> draws{};
    for (int& draw : draws) draw = random.Below(10);
    const std::array<int, 5> expected{8, 2, 0, 6, 4};
    QCOMPARE(draws, expected);

    PuzzleRequest request;
    request.level = Level::Medium;
    // A new generator, since the five draws have already moved the first one on. The symmetry is
    // left at its default, which the expected text depends on: its first row has givens in columns
    // 7 to 9, its last in 1 to 3.
    Random seeded(1);
    QCOMPARE(
        Text(*Generate(request, seeded)),
        std::string(
            "......243...5.3..827............168.7.......2.653............946..8.7...514......"));
}

void TestGenerator::requestsThatCannotBeMade() {
    Random random(1);
    PuzzleRequest request;
    request.level = Level::Easy;
    request.technique = Technique::XWing;  // a hard level's technique
    QVERIFY(!Accepts(request));
    QVERIFY(!Generate(request, random));
    // Just the level changes; the technique is still X-wing, so the refusal above came from the
    // mismatch.
    request.level = Level::Hard;
    QVERIFY(Accepts(request));
}

void TestGenerator::names_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("level");      // -1: not a level
    QTest::addColumn<int>("technique");  // -1: not a technique
    QTest::newRow("first level") << "beginner" << int(Level::Beginner) << -1;
    QTest::newRow("last level") << "extreme" << int(Level::Extreme) << -1;
    QTest::newRow("first technique") << "naked-single" << -1 << int(Technique::NakedSingle);
    QTest::newRow("a wing") << "xyz-wing" << -1 << int(Technique::XYZWing);
    QTest::newRow("almost locked sets") << "als-xz" << -1 << int(Technique::AlsXz);
    QTest::newRow("a chain after them") << "aic" << -1 << int(Technique::AIC);
    QTest::newRow("last technique") << "needs-trial" << -1 << int(Technique::NeedsTrial);
    QTest::newRow("wrong case") << "Easy" << -1 << -1;
    QTest::newRow("underscore") << "x_wing" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void TestGenerator::names() {
    QFETCH(QString, id);
    QFETCH(int, level);
    QFETCH(int, technique);
    const std::string text = id.toStdString();
    // Both lookups run on every row, so a level's id must also fail as a technique: "beginner"
    // gives a level and -1.
    const std::optional<Level> l = LevelFromId(text);
    QCOMPARE(l ? int(*l) : -1, level);
    // The way back must give the same id, which ties the two directions together.
    if (l) QCOMPARE(LevelId(*l), std::string_view(text));
    const std::optional<Technique> t = TechniqueFromId(text);
    QCOMPARE(t ? int(*t) : -1, technique);
    if (t) QCOMPARE(TechniqueId(*t), std::string_view(text));
}

void TestGenerator::stopEndsTheWork() {
    PuzzleRequest request;
    // Symmetric practice of the rarest technique: many thousands of grids.
    request.level = Level::Hard;
    request.technique = Technique::Jellyfish;
    Random random(5);

    // Raised before the start, the flag must end the work before the first progress call.
    std::atomic<bool> stop{true};
    int calls = 0;
    QVERIFY(!Generate(request, random, &stop, [&calls](int) { ++calls; }));
    QCOMPARE(calls, 0);

    // Raised from the progress callback: no grid is tried after it.
    stop = false;
    // Attempts are reported from 1, so raising the flag at 3 must leave exactly 1, 2, 3; a puzzle
    // found by then would fail the test, hence the rare request.
    std::vector<int> seen;
    QVERIFY(!Generate(request, random, &stop, [&](int attempts) {
        seen.push_back(attempts);
        if (attempts == 3) stop = true;
    }));
    QCOMPARE(seen, (std::vector<int>{1, 2, 3}));

    // Raised from another thread while a grid is being worked on.
    stop = false;
    std::optional<GeneratedPuzzle> made;
    // The worker alone uses random and made until join, which also makes its write to made visible
    // here; the atomic flag is what both threads touch meanwhile.
    std::thread worker([&] { made = Generate(request, random, &stop); });
    // Gives the worker time to get into a grid before the flag goes up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto raised = std::chrono::steady_clock::now();
    stop = true;
    worker.join();
    const auto ended = std::chrono::steady_clock::now();
    QVERIFY(!made);
    // The delay is logged, not limited, so a slow machine can't fail the test by it.
    qInfo("ended %lld ms after the stop",
          qlonglong(std::chrono::duration_cast<std::chrono::milliseconds>(ended - raised).count()));
}

// Runs without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestGenerator)
#include "tst_generator.moc"
