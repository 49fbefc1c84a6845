// New puzzles in the window: 文件 → 新题… (Ctrl+N) and its dialog, the puzzle made off the UI
// thread and entered as givens in one step of the history, Esc and closing the window while
// it is being made, and a search ended by it.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include "board/boardtext.h"
#include "board/engine.h"
#include "board/generator.h"
#include "board/logic.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/history.h"
#include "ui/newpuzzle.h"
#include "ui/vcl/tstatusline.h"

namespace {

constexpr int kMakingMs = 60000;  // the slowest request here, under the sanitizers

QString Status() {
    return Form1->StatusLine()->Shown();
}

// The dialog Ctrl+N opens.
QDialog* AskWithKeys() {
    WindowFixture::Press(Qt::Key_N, Qt::ControlModifier);
    QDialog* dialog = nullptr;
    if (!QTest::qWaitFor([&dialog] { return (dialog = Form1->findChild<QDialog*>()) != nullptr; }))
        return nullptr;
    return dialog;
}

// Chooses in the dialog's box labelled label the item whose data is value.
bool Choose(QDialog& dialog, int box, int value) {
    const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
    if (box >= boxes.size()) return false;
    const int index = boxes[box]->findData(value);
    if (index < 0) return false;
    boxes[box]->setCurrentIndex(index);
    return true;
}
enum { kLevelBox, kTechniqueBox, kSymmetryBox };

// Clicks a button of the dialog, then waits for the window to have the keys again.
void Click(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1)) qWarning("window did not become active");
}

board::TMap Grid() {
    return *board::ParseBoard(WindowFixture::Texts().toStdString());
}

}  // namespace

class TestNewPuzzle : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void makesWhatWasAsked_data();
    void makesWhatWasAsked();
    void cancelMakesNothing();
    void escapeStops();
    void closingWhileMaking();
    void endsASearch();

private:
    std::unique_ptr<WindowFixture> window_;
};

void TestNewPuzzle::makesWhatWasAsked_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("technique");  // -1: 不限
    QTest::addColumn<int>("symmetry");
    using board::Level, board::Symmetry, board::Technique;
    QTest::newRow("easy, symmetric") << int(Level::Easy) << -1 << int(Symmetry::Rotate180);
    QTest::newRow("hard, no symmetry") << int(Level::Hard) << -1 << int(Symmetry::None);
    QTest::newRow("practise a naked pair")
        << int(Level::Medium) << int(Technique::NakedPair) << int(Symmetry::None);
}

// The puzzle replaces what the user had typed, its digits givens, and one undo takes it out.
void TestNewPuzzle::makesWhatWasAsked() {
    QFETCH(int, level);
    QFETCH(int, technique);
    QFETCH(int, symmetry);
    QVERIFY(window_->Enter(QStringLiteral("5") + QString(80, '.')));
    const QString before = WindowFixture::Texts();

    QDialog* dialog = AskWithKeys();
    QVERIFY(dialog);
    QVERIFY(Choose(*dialog, kLevelBox, level));
    QVERIFY(Choose(*dialog, kTechniqueBox, technique));
    QVERIFY(Choose(*dialog, kSymmetryBox, symmetry));
    QSignalSpy made(&window_->form()->newPuzzle(), &NewPuzzle::made);
    Click(*dialog, QDialogButtonBox::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(made.count(), 1, kMakingMs);
    QCOMPARE(made.front().front().toBool(), true);

    const board::TMap grid = Grid();
    QCOMPARE(WindowFixture::Values(), WindowFixture::Texts());  // through the change handler
    QCOMPARE(board::CountSolutions(grid, 1), 1);
    QVERIFY(board::IsMinimal(grid));
    const board::Rating rating = board::Rate(grid);
    QCOMPARE(int(board::LevelOf(rating.hardest)), level);
    if (technique >= 0) QCOMPARE(int(rating.hardest), technique);
    for (int x = 1; x <= board::kSize; ++x) {
        for (int y = 1; y <= board::kSize; ++y) {
            QCOMPARE(window_->form()->IsGiven(x, y), grid[x][y] != 0);
            if (symmetry == int(board::Symmetry::Rotate180))
                QCOMPARE(grid[x][y] != 0, grid[10 - x][10 - y] != 0);
        }
    }
    QVERIFY2(Status().startsWith(QStringLiteral("新题：")), qPrintable(Status()));

    WindowFixture::Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(WindowFixture::Texts(), before);
}

void TestNewPuzzle::cancelMakesNothing() {
    const QString before = WindowFixture::Texts();
    QDialog* dialog = AskWithKeys();
    QVERIFY(dialog);
    Click(*dialog, QDialogButtonBox::Cancel);
    QVERIFY(!window_->form()->newPuzzle().Making());
    QTest::qWait(50);
    QCOMPARE(WindowFixture::Texts(), before);
}

// A symmetric puzzle that needs a Jellyfish takes many thousands of grids: after half a second
// the status line says how far it is, the window still takes digits, and Esc stops it with the
// grid untouched.
void TestNewPuzzle::escapeStops() {
    NewPuzzle& maker = window_->form()->newPuzzle();
    maker.SetSeed(5);
    QDialog* dialog = AskWithKeys();
    QVERIFY(dialog);
    QVERIFY(Choose(*dialog, kLevelBox, int(board::Level::Hard)));
    QVERIFY(Choose(*dialog, kTechniqueBox, int(board::Technique::Jellyfish)));
    QVERIFY(Choose(*dialog, kSymmetryBox, int(board::Symmetry::Rotate180)));
    Click(*dialog, QDialogButtonBox::Ok);
    QVERIFY(maker.Making());
    QTRY_VERIFY2(Status().startsWith(QStringLiteral("正在出题（困难，练习水母）：已试")),
                 qPrintable(Status()));
    QVERIFY(maker.Making());
    WindowFixture::Click(1, 1);
    WindowFixture::Type(QStringLiteral("7"));
    QCOMPARE(WindowFixture::Texts(), QStringLiteral("7") + QString(80, '.'));

    QSignalSpy made(&maker, &NewPuzzle::made);
    WindowFixture::Press(Qt::Key_Escape);
    QVERIFY(!maker.Making());
    QCOMPARE(made.count(), 1);
    QCOMPARE(made.front().front().toBool(), false);
    QVERIFY2(Status().startsWith(QStringLiteral("已停止出题")), qPrintable(Status()));
    QTest::qWait(50);
    QCOMPARE(WindowFixture::Texts(), QStringLiteral("7") + QString(80, '.'));
}

void TestNewPuzzle::closingWhileMaking() {
    NewPuzzle& maker = window_->form()->newPuzzle();
    maker.SetSeed(5);
    board::PuzzleRequest request;
    request.level = board::Level::Hard;
    request.technique = board::Technique::Jellyfish;
    maker.Start(request);
    QTest::qWait(20);
    QVERIFY(maker.Making());
    window_->form()->close();
    QVERIFY(!maker.Making());
    window_.reset();  // and the window goes, with the thread long done
}

// As an opened file does, the new puzzle ends a search that has stopped at a solution.
void TestNewPuzzle::endsASearch() {
    TForm1* form = window_->form();
    QVERIFY(window_->Enter(QString::fromLatin1(puzzles::kEasy)));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    QSignalSpy made(&form->newPuzzle(), &NewPuzzle::made);
    board::PuzzleRequest request;
    request.level = board::Level::Easy;
    request.symmetry = board::Symmetry::None;
    form->newPuzzle().Start(request);
    QTRY_COMPARE_WITH_TIMEOUT(made.count(), 1, kMakingMs);
    QCOMPARE(form->Search(), TForm1::SearchState::Idle);
    QCOMPARE(board::CountSolutions(Grid(), 1), 1);
    QCOMPARE(form->Button1->Caption(), QStringLiteral("解算"));
}

QTEST_MAIN(TestNewPuzzle)
#include "tst_newpuzzle.moc"
