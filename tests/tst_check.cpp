// The mistake check: which of the user's digits and removals no solution shares, marked in red
// and counted in the status line; the automatic check; the check against a search and a
// closing window; hints that rest on the user's removals once they are proven.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "board/logic.h"
#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/checker.h"
#include "ui/gridoverlay.h"
#include "ui/hints.h"
#include "ui/marks.h"
#include "ui/sentences.h"
#include "ui/vcl/tstatusline.h"

using State = TForm1::SearchState;

namespace {

QString Status() {
    return Form1->StatusLine()->Shown();
}

const GridOverlay& Overlay() {
    return *Form1->findChild<GridOverlay*>();
}

// The puzzle as the user pastes it: its digits are the givens.
void Paste(const char* board) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(board));
    WindowFixture::Click(5, 5);
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
}

int SolutionAt(const char* solution, board::CellPos at) {
    return solution[(at.x - 1) * 9 + at.y - 1] - '0';
}

// A digit the rules let into the empty cell at that is not the solution's.
int WrongDigitFor(const char* solution, board::CellPos at) {
    const std::uint16_t allowed = board::Candidates(TForm1::Grid(), board::Removals{})[at.x][at.y];
    for (int d = 1; d <= 9; ++d)
        if (allowed & (1u << d) && d != SolutionAt(solution, at)) return d;
    return 0;
}

// Typed into the cell, and a candidate taken out with Ctrl+digit, as a person does.
void TypeDigit(board::CellPos at, int digit) {
    WindowFixture::Click(at.x, at.y);
    WindowFixture::Type(QString::number(digit));
}

void TakeOut(board::CellPos at, int digit) {
    WindowFixture::Click(at.x, at.y);
    WindowFixture::Press(Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
}

// F7, and the check's end.
void CheckNow() {
    QSignalSpy checked(&Form1->checker(), &Checker::checked);
    WindowFixture::Press(Qt::Key_F7);
    QVERIFY(checked.count() == 1 || checked.wait(10000));
}

}  // namespace

class TestCheck : public QObject {
    Q_OBJECT

private slots:
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void marksExactlyTheWrongEntries_data();
    void marksExactlyTheWrongEntries();
    void gridWithoutGivens_data();
    void gridWithoutGivens();
    void noSolution_data();
    void noSolution();
    void digitsRightAloneWrongTogether();
    void marksGoWhenTheGridChanges();
    void autoCheckMarksAsYouTypeAndClearsWhenFixed();
    void refusedWhileASearchLives();
    void closingWhileACheckRuns_data();
    void closingWhileACheckRuns();
    void hintRestsOnProvenUserRemovals();

private:
    TForm1* form() const { return window_->form(); }
    std::unique_ptr<WindowFixture> window_;
};

// On a unique puzzle with givens: the user's digits and removals, right and wrong; only the
// wrong ones are marked, and counted.
void TestCheck::marksExactlyTheWrongEntries_data() {
    QTest::addColumn<bool>("wrongDigit");
    QTest::addColumn<bool>("wrongRemoval");
    QTest::addRow("a wrong digit and a wrong removal") << true << true;
    QTest::addRow("a wrong digit") << true << false;
    QTest::addRow("a wrong removal") << false << true;
    QTest::addRow("all right") << false << false;
}

void TestCheck::marksExactlyTheWrongEntries() {
    QFETCH(bool, wrongDigit);
    QFETCH(bool, wrongRemoval);
    const char* solution = puzzles::kEasySolution;
    Paste(puzzles::kEasy);
    QVERIFY(form()->IsGiven(1, 1));

    // Right entries beside the wrong ones: they stay unmarked.
    TypeDigit({1, 3}, SolutionAt(solution, {1, 3}));
    const board::CellPos removedRight{2, 2};
    const int rightOut = WrongDigitFor(solution, removedRight);
    QVERIFY(rightOut != 0);
    TakeOut(removedRight, rightOut);

    CheckMarks expected;
    if (wrongDigit) {
        const board::CellPos at{4, 3};
        const int digit = WrongDigitFor(solution, at);
        QVERIFY(digit != 0);
        TypeDigit(at, digit);
        QCOMPARE(TForm1::Grid()[at.x][at.y], digit);
        expected.digits.push_back(at);
    }
    if (wrongRemoval) {
        const board::CellPos at{9, 1};
        const int digit = SolutionAt(solution, at);
        TakeOut(at, digit);
        QVERIFY(form()->marks().UserRemoved()[at.x][at.y] & (1u << digit));
        expected.removals.push_back({at, digit});
    }

    CheckNow();
    QVERIFY(Overlay().Errors().digits == expected.digits);
    QVERIFY(Overlay().Errors().removals == expected.removals);
    const int errors = int(expected.digits.size() + expected.removals.size());
    const QString said = errors > 0 ? QStringLiteral("有 %1 处错误").arg(errors)
                                    : QStringLiteral("到目前为止都没有错");
    QVERIFY2(Status().contains(said), qPrintable(Status()));
    // Asking again says it again; nothing of the grid changed.
    CheckNow();
    QVERIFY2(Status().contains(said), qPrintable(Status()));
}

// Typed cell by cell the grid has no givens: it is the puzzle, so its digits are never wrong
// one by one; a removal still is when every solution has the digit there.
void TestCheck::gridWithoutGivens_data() {
    QTest::addColumn<bool>("wrongRemoval");
    QTest::addRow("a wrong removal") << true;
    QTest::addRow("a right removal") << false;
}

void TestCheck::gridWithoutGivens() {
    QFETCH(bool, wrongRemoval);
    QVERIFY(window_->Enter(puzzles::kEasy));
    QVERIFY(!form()->IsGiven(1, 1));
    const board::CellPos at{1, 3};
    const int digit = wrongRemoval ? SolutionAt(puzzles::kEasySolution, at)
                                   : WrongDigitFor(puzzles::kEasySolution, at);
    TakeOut(at, digit);
    CheckNow();
    QVERIFY(Overlay().Errors().digits.empty());
    QCOMPARE(Overlay().Errors().removals.size(), std::size_t(wrongRemoval ? 1 : 0));
    QVERIFY2(Status().contains(wrongRemoval ? QStringLiteral("有 1 处错误")
                                            : QStringLiteral("现在的数字还有解")),
             qPrintable(Status()));
}

void TestCheck::noSolution_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("givens");
    QTest::addColumn<QString>("said");
    QTest::addRow("typed, no solution")
        << QString(puzzles::kUnsolvable) << false << QStringLiteral("现在的数字已经无解了。");
    QTest::addRow("givens without a solution")
        << QString(puzzles::kUnsolvable) << true << QStringLiteral("题目本身无解，无法检查。");
}

void TestCheck::noSolution() {
    QFETCH(QString, board);
    QFETCH(bool, givens);
    QFETCH(QString, said);
    if (givens)
        Paste(qPrintable(board));
    else
        QVERIFY(window_->Enter(board));
    QCOMPARE(form()->IsGiven(1, 1), givens);
    CheckNow();
    QCOMPARE(Status(), said);
    QVERIFY(Overlay().Errors().Empty());
}

// With several solutions each digit may fit one of them while no one solution holds them all:
// nothing is marked, and the status line says the grid has no solution left.
void TestCheck::digitsRightAloneWrongTogether() {
    Paste(puzzles::kThreeSolutions);
    // r3c7 is 5 in the first and third solutions, r9c3 is 7 in the second alone.
    TypeDigit({3, 7}, 5);
    TypeDigit({9, 3}, 7);
    QCOMPARE(TForm1::Grid()[3][7], 5);
    QCOMPARE(TForm1::Grid()[9][3], 7);
    CheckNow();
    QVERIFY(Overlay().Errors().Empty());
    QCOMPARE(Status(), QStringLiteral("没有单独错的数字，但这些数字合在一起已经无解了。"));
}

// What a check found holds for the grid it was made on: any change takes the marks and the
// message down.
void TestCheck::marksGoWhenTheGridChanges() {
    Paste(puzzles::kEasy);
    const board::CellPos at{4, 3};
    TypeDigit(at, WrongDigitFor(puzzles::kEasySolution, at));
    CheckNow();
    QCOMPARE(Overlay().Errors().digits.size(), std::size_t(1));
    QVERIFY(Status().contains(QStringLiteral("有 1 处错误")));
    // A candidate taken out elsewhere changes nothing of the digit, but the check is stale.
    TakeOut({1, 3}, WrongDigitFor(puzzles::kEasySolution, {1, 3}));
    QVERIFY(Overlay().Errors().Empty());
    QVERIFY(!Status().contains(QStringLiteral("错误")));
    CheckNow();
    QCOMPARE(Overlay().Errors().digits.size(), std::size_t(1));
    WindowFixture::Press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Overlay().Errors().Empty());
    QVERIFY(!Status().contains(QStringLiteral("错误")));
}

void TestCheck::autoCheckMarksAsYouTypeAndClearsWhenFixed() {
    QAction* autoCheck = menus::Item(QStringLiteral("自动检查"));
    QVERIFY(autoCheck);
    QVERIFY(autoCheck->isCheckable());
    QVERIFY(!autoCheck->isChecked());  // off unless asked for
    Paste(puzzles::kEasy);
    autoCheck->trigger();
    QVERIFY(form()->checker().Auto());

    // A right digit: nothing to say.
    TypeDigit({1, 3}, SolutionAt(puzzles::kEasySolution, {1, 3}));
    QTRY_VERIFY(!form()->checker().Busy());
    QVERIFY(Overlay().Errors().Empty());
    QVERIFY(!Status().contains(QStringLiteral("错误")));

    const board::CellPos at{4, 3};
    TypeDigit(at, WrongDigitFor(puzzles::kEasySolution, at));
    QTRY_COMPARE(Overlay().Errors().digits.size(), std::size_t(1));
    QVERIFY(Overlay().Errors().digits.front() == at);
    QVERIFY2(Status().contains(QStringLiteral("有 1 处错误")), qPrintable(Status()));

    // Taken out again, and the right digit typed: the mark and the message go.
    WindowFixture::Click(at.x, at.y);
    WindowFixture::Press(Qt::Key_Delete);
    QCOMPARE(TForm1::Grid()[at.x][at.y], 0);
    QVERIFY(Overlay().Errors().Empty());
    TypeDigit(at, SolutionAt(puzzles::kEasySolution, at));
    QTRY_VERIFY(!form()->checker().Busy());
    QVERIFY(Overlay().Errors().Empty());
    QVERIFY(!Status().contains(QStringLiteral("错误")));

    // A wrong removal is marked as it is made.
    const board::CellPos out{9, 1};
    TakeOut(out, SolutionAt(puzzles::kEasySolution, out));
    QTRY_COMPARE(Overlay().Errors().removals.size(), std::size_t(1));

    autoCheck->trigger();
    QVERIFY(!form()->checker().Auto());
    QVERIFY(Overlay().Errors().Empty());
}

// The search's digits are not the user's: while a search lives there is nothing to check.
void TestCheck::refusedWhileASearchLives() {
    Paste(puzzles::kEndless);
    QAction* check = menus::Item(QStringLiteral("检查"));
    QVERIFY(check);
    QVERIFY(check->isEnabled());
    form()->Button1->click();  // Solve: minutes of search
    QCOMPARE(form()->Search(), State::Running);
    QTRY_VERIFY(!check->isEnabled());
    WindowFixture::Press(Qt::Key_F7);
    QVERIFY(!form()->checker().Busy());
    form()->checker().Check();  // however it is reached
    QVERIFY(!form()->checker().Busy());
    QVERIFY2(Status().contains(QStringLiteral("正在解算")), qPrintable(Status()));
    QVERIFY(Overlay().Errors().Empty());
    WindowFixture::Press(Qt::Key_Escape);  // End
    QCOMPARE(form()->Search(), State::Idle);
    QTRY_VERIFY(check->isEnabled());
}

// The solver works on values of its own: the window may go at any moment of it.
void TestCheck::closingWhileACheckRuns_data() {
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("closed");  // closed first, as the user closes it
    QTest::addRow("destroyed at once") << 0 << false;
    QTest::addRow("closed at once") << 0 << true;
    QTest::addRow("closed after 2 ms") << 2 << true;
}

void TestCheck::closingWhileACheckRuns() {
    QFETCH(int, afterMs);
    QFETCH(bool, closed);
    // Eighteen solutions and a sparse grid: one of the longer checks.
    Paste(puzzles::kEighteenSolutions);
    WindowFixture::Press(Qt::Key_F7);
    QVERIFY(form()->checker().Busy());
    if (afterMs > 0) QTest::qWait(afterMs);
    if (closed) form()->close();
    window_.reset();
    QVERIFY(!Form1);
}

// A removal the user made that no solution has is as good as a hint's: the hint may rest on it.
void TestCheck::hintRestsOnProvenUserRemovals() {
    Paste(puzzles::kEasy);
    const board::TMap grid = TForm1::Grid();
    const board::Finding before = board::NextStep(grid, board::Removals{});
    QCOMPARE(before.kind, board::Finding::Kind::Step);
    // An empty cell whose wrong candidates, all taken out, make the next step another one.
    board::Removals removals{};
    board::Finding after;
    const board::DigitBits candidates = board::Candidates(grid, board::Removals{});
    for (int k = 0; k < 81 && removals == board::Removals{}; ++k) {
        const board::CellPos at{k / 9 + 1, k % 9 + 1};
        if (grid[at.x][at.y] != 0) continue;
        board::Removals out{};
        out[at.x][at.y] =
            std::uint16_t(candidates[at.x][at.y] & ~(1u << SolutionAt(puzzles::kEasySolution, at)));
        if (out[at.x][at.y] == 0) continue;
        const board::Finding found = board::NextStep(grid, out);
        if (found.kind == board::Finding::Kind::Step &&
            Sentences::Of(found.step) != Sentences::Of(before.step)) {
            removals = out;
            after = found;
        }
    }
    QVERIFY(removals != board::Removals{});
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j)
            for (int d = 1; d <= 9; ++d)
                if (removals[i][j] & (1u << d)) TakeOut({i, j}, d);
    QCOMPARE(form()->marks().UserRemoved(), removals);
    QCOMPARE(form()->marks().Removed(), board::Removals{});

    WindowFixture::PressHint();
    QTRY_COMPARE(form()->hints().Stage(), 1);
    WindowFixture::PressHint();
    QCOMPARE(form()->hints().Stage(), 2);
    QCOMPARE(Status(), Sentences::Of(after.step));
}

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
