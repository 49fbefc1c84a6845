// 解题 → 解题步骤: the list of every step logic takes, the step shown on the grid, the walk off
// the UI thread; and 难度 rated off it. Driven through the window's keys, mouse and menus.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>

#include "board/ladder.h"
#include "board/tables.h"
#include "support/gate.h"
#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/gridoverlay.h"
#include "ui/rating.h"
#include "ui/sentences.h"
#include "ui/steplist.h"
#include "ui/vcl/tstatusline.h"

namespace {

// The easy puzzle's solution with r1c1, r5c5 and r9c9 empty: three singles, then solved.
QString ThreeSingles() {
    QString grid = QString::fromLatin1(puzzles::kEasySolution);
    for (const int k : {0, 40, 80}) grid[k] = QLatin1Char('.');
    return grid;
}

const GridOverlay& Overlay() {
    return *Form1->findChild<GridOverlay*>();
}

QTreeWidget* List() {
    return Form1->steps().Window()->findChild<QTreeWidget*>();
}

QString StatusUnderList() {
    return Form1->steps().Window()->findChild<QLabel*>()->text();
}

// The lines of the list, each "number|technique|sentence".
QStringList Lines() {
    QStringList lines;
    QTreeWidget* list = List();
    for (int k = 0; k < list->topLevelItemCount(); ++k) {
        const QTreeWidgetItem* item = list->topLevelItem(k);
        lines << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
    }
    return lines;
}

// Opens the list as a person does, Ctrl+L in the window, and waits for the walk's end.
bool OpenList() {
    WindowFixture::Press(Qt::Key_L, Qt::ControlModifier);
    QSignalSpy walked(&Form1->steps(), &StepList::walked);
    return Form1->steps().Window() && Form1->steps().Window()->isVisible() &&
           (walked.count() > 0 || walked.wait(10000));
}

// The main window active again, as a click on it makes it: the list is a window of its own.
bool BackToTheGrid() {
    QApplication::setActiveWindow(Form1);
    return QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; });
}

void ClickLine(int k) {
    QTreeWidget* list = List();
    const QRect where = list->visualItemRect(list->topLevelItem(k));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
}

}  // namespace

class TestSteps : public QObject {
    Q_OBJECT
private slots:
    void init() {
        gate_ = std::make_unique<Gate>();
        window_ = std::make_unique<WindowFixture>();
    }
    void cleanup() {
        gate_->open.release(2);  // a test that failed halfway leaves no thread held

        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w)) w->close();
        window_.reset();
        gate_.reset();
    }

    void linesOfASmallGrid();
    void lastLine_data();
    void lastLine();
    void lineShownOnTheGrid();
    void cellEditWalksAgain();
    void escStopsALongWalk();
    void changeDuringALongWalk();
    void closingTakesTheMarksDown();
    void ratingStopsOnEsc();
    void ratingSameAsTheLadders_data();
    void ratingSameAsTheLadders();

private:
    std::unique_ptr<Gate> gate_;
    std::unique_ptr<WindowFixture> window_;
};

void TestSteps::linesOfASmallGrid() {
    QVERIFY(window_->Enter(ThreeSingles()));
    const QString before = WindowFixture::Texts();
    QVERIFY(OpenList());
    const QStringList lines = Lines();
    QCOMPARE(lines.size(), 4);
    const QString single = Sentences::TechniqueName(board::Technique::NakedSingle);
    QStringList sentences;
    for (int k = 0; k < 3; ++k) {
        const QStringList parts = lines[k].split('|');
        QCOMPARE(parts[0], QString::number(k + 1));
        QCOMPARE(parts[1], single);
        sentences << parts[2];
    }
    sentences.sort();
    QCOMPARE(sentences,
             QStringList({single + "：r1c1 只剩 5 可以填。", single + "：r5c5 只剩 5 可以填。",
                          single + "：r9c9 只剩 9 可以填。"}));
    QCOMPARE(lines[3], "|完成|逻辑解完了整个数独。");
    QCOMPARE(StatusUnderList(), "共 3 步。选一行，在格子上看这一步。");
    // The list never writes the grid.
    QCOMPARE(WindowFixture::Texts(), before);
    QVERIFY(Overlay().Marks().Empty());
}

void TestSteps::lastLine_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("last");
    QTest::newRow("full") << QString::fromLatin1(puzzles::kEasySolution)
                          << "|完成|数独已经填完了。";
    QTest::newRow("broken") << QString::fromLatin1(puzzles::kDeadCell)
                            << "|无解|r1c2 没有可以填的数。";
    QTest::newRow("several solutions") << QString::fromLatin1(puzzles::kEighteenSolutions)
                                       << "|多个解|有多个解，共 18 个。逻辑找不到下一步。";
}

// Where logic stops, the last line says why, as a hint would.
void TestSteps::lastLine() {
    QFETCH(QString, grid);
    QFETCH(QString, last);
    QVERIFY(window_->Enter(grid));
    QVERIFY(OpenList());
    QCOMPARE(Lines().last(), last);
    const board::Walk walk = board::WalkLadder(TForm1::Grid(), board::Removals{});
    QCOMPARE(Lines().size(), int(walk.steps.size()) + 1);
}

// A line chosen marks its step on the grid as it stands at that step: what the steps before it
// placed shows in the cells, the step's own placement in its cell.
void TestSteps::lineShownOnTheGrid() {
    QVERIFY(window_->Enter(ThreeSingles()));
    const QString before = WindowFixture::Texts();
    const board::Walk walk = board::WalkLadder(TForm1::Grid(), board::Removals{});
    QCOMPARE(walk.steps.size(), 3u);
    QVERIFY(OpenList());

    ClickLine(2);
    const HintMarks& marks = Overlay().Marks();
    const board::Step& third = walk.steps[2];
    QCOMPARE(marks.placement, third.placement);
    QCOMPARE(marks.pattern, third.cells);
    for (const board::Step& earlier : {walk.steps[0], walk.steps[1]}) {
        const board::CellPos at = earlier.placement.cell;
        QCOMPARE(marks.earlier[at.x][at.y], earlier.placement.digit);
    }
    QCOMPARE(marks.earlier[third.placement.cell.x][third.placement.cell.y], 0);

    ClickLine(0);
    QCOMPARE(Overlay().Marks().placement, walk.steps[0].placement);
    board::TMap none{};
    QCOMPARE(Overlay().Marks().earlier, none);
    // The last line of a solved grid marks nothing.
    ClickLine(3);
    QVERIFY(Overlay().Marks().Empty());
    QCOMPARE(WindowFixture::Texts(), before);
}

// A digit typed into the grid walks again from the grid as it now stands.
void TestSteps::cellEditWalksAgain() {
    QVERIFY(window_->Enter(ThreeSingles()));
    QVERIFY(OpenList());
    ClickLine(0);
    QVERIFY(!Overlay().Marks().Empty());
    QSignalSpy walked(&Form1->steps(), &StepList::walked);
    QVERIFY(BackToTheGrid());
    WindowFixture::Click(5, 5);
    WindowFixture::Type("5");
    QCOMPARE(WindowFixture::Texts()[40], '5');
    QCOMPARE(Form1->steps().Window()->isVisible(), true);
    QVERIFY(walked.wait(10000));
    QCOMPARE(Lines().size(), 3);
    QVERIFY(!Lines().join('\n').contains("r5c5"));
    QVERIFY(Overlay().Marks().Empty());
}

// Esc stops a walk whose step takes long, at once: the window waits for no step, and the lines
// found so far stay.
void TestSteps::escStopsALongWalk() {
    Gate& gate = *gate_;
    Form1->steps().SetStepHook(gate.Hook());
    QVERIFY(window_->Enter(QString::fromLatin1(puzzles::kEasy)));
    WindowFixture::Press(Qt::Key_L, Qt::ControlModifier);
    QDialog* window = Form1->steps().Window();
    QVERIFY(window);
    QTRY_VERIFY(gate.held);
    QVERIFY(Form1->steps().Walking());
    // The status counts the steps while the walk goes on.
    QTRY_COMPARE(StatusUnderList(), "正在推理：已找到 1 步…（Esc 停止）");
    QTRY_COMPARE(List()->topLevelItemCount(), 1);

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(gate.held);  // still inside its step: Esc did not wait for it
    QVERIFY(!Form1->steps().Walking());
    QVERIFY(window->isVisible());
    QCOMPARE(StatusUnderList(), "已停止：找到 1 步。按“重新推理”从头再来。");
    QCOMPARE(List()->topLevelItemCount(), 1);
    gate.open.release();
    QTRY_VERIFY(!gate.held);

    // Walked again from the start, it goes to the end; a second Esc then closes the window.
    QSignalSpy walked(&Form1->steps(), &StepList::walked);
    QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(walked.count() > 0 || walked.wait(10000));
    QCOMPARE(Lines().last(), "|完成|逻辑解完了整个数独。");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// A change of the grid while a step takes long walks again from the new grid at once; the old
// walk is left to finish its step unseen.
void TestSteps::changeDuringALongWalk() {
    Gate& gate = *gate_;
    Form1->steps().SetStepHook(gate.Hook());
    QVERIFY(window_->Enter(ThreeSingles()));
    WindowFixture::Press(Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(gate.held);
    QSignalSpy walked(&Form1->steps(), &StepList::walked);
    QVERIFY(BackToTheGrid());
    WindowFixture::Click(1, 1);
    WindowFixture::Type("5");
    QVERIFY(walked.wait(10000));
    QVERIFY(gate.held);  // the old walk is still in its step
    QCOMPARE(Lines().size(), 3);
    QVERIFY(!Lines().join('\n').contains("r1c1"));
    gate.open.release();
    QTRY_VERIFY(!gate.held);
    QCOMPARE(Lines().size(), 3);  // nothing of the old walk comes in
}

// Closing the window takes its marks down and stops its walk; a hint's marks it leaves alone.
void TestSteps::closingTakesTheMarksDown() {
    QVERIFY(window_->Enter(ThreeSingles()));
    QVERIFY(OpenList());
    ClickLine(1);
    QVERIFY(!Overlay().Marks().Empty());
    QPushButton* close = nullptr;
    for (QPushButton* button : Form1->steps().Window()->findChildren<QPushButton*>())
        if (button->text() == "关闭") close = button;
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!Form1->steps().Window()->isVisible());
    QVERIFY(Overlay().Marks().Empty());

    // Open again over a hint, then closed while a long walk goes on.
    Gate& gate = *gate_;
    Form1->steps().SetStepHook(gate.Hook());
    QVERIFY(BackToTheGrid());
    WindowFixture::Press(Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(gate.held);
    QVERIFY(BackToTheGrid());
    WindowFixture::PressHint();
    const HintMarks hint = Overlay().Marks();
    QVERIFY(!hint.Empty());
    Form1->steps().Window()->close();
    QVERIFY(!Form1->steps().Walking());
    QVERIFY(Overlay().Marks() == hint);
    gate.open.release();
}

// 难度 rates off the UI thread: Esc stops it, with no box, and the window waits for no step.
void TestSteps::ratingStopsOnEsc() {
    Gate& gate = *gate_;
    Form1->rating().SetStepHook(gate.Hook());
    QVERIFY(window_->Enter(QString::fromLatin1(puzzles::kEasy)));
    menus::Item("难度")->trigger();
    QTRY_VERIFY(gate.held);
    QVERIFY(Form1->rating().Busy());
    QTRY_COMPARE(Form1->StatusLine()->Shown(), "正在评定难度：已走 1 步…（Esc 停止）");
    WindowFixture::Press(Qt::Key_Escape);
    QVERIFY(gate.held);
    QVERIFY(!Form1->rating().Busy());
    QCOMPARE(Form1->StatusLine()->Shown(), "已停止评定难度");
    gate.open.release();
    QTRY_VERIFY(!gate.held);
    QTest::qWait(50);
    QVERIFY(!Form1->findChild<QMessageBox*>());

    // Asked again, it rates to the end.
    QSignalSpy rated(&Form1->rating(), &Rating::rated);
    menus::Item("难度")->trigger();
    QVERIFY(rated.wait(10000));
    QCOMPARE(Form1->StatusLine()->Shown(), "难度 1.0 入门：唯一余数");
}

void TestSteps::ratingSameAsTheLadders_data() {
    QTest::addColumn<QString>("grid");
    QTest::newRow("singles") << QString::fromLatin1(puzzles::kEasy);
    QTest::newRow("full") << QString::fromLatin1(puzzles::kEasySolution);
    QTest::newRow("empty") << QString(81, '.');
    QTest::newRow("beyond logic") << QString::fromLatin1(puzzles::kEasterMonster);
    QTest::newRow("several solutions") << QString::fromLatin1(puzzles::kEighteenSolutions);
    QTest::newRow("broken") << QString::fromLatin1(puzzles::kDeadCell);
    int n = 0;
    for (const char* hard : puzzles::kHard)
        QTest::addRow("hard %d", ++n) << QString::fromLatin1(hard);
}

// The rating the window makes from the walk is the one the ladder's own Rate gives.
void TestSteps::ratingSameAsTheLadders() {
    QFETCH(QString, grid);
    board::TMap map{};
    for (int k = 0; k < 81; ++k)
        if (grid[k].isDigit()) map[k / 9 + 1][k % 9 + 1] = grid[k].digitValue();
    const board::Rating expected = board::Rate(map);
    const board::Rating walked = board::RatingOf(board::WalkLadder(map, board::Removals{}));
    QCOMPARE(int(walked.end), int(expected.end));
    QCOMPARE(int(walked.hardest), int(expected.hardest));
    QCOMPARE(walked.score, expected.score);
    QVERIFY(walked.counts == expected.counts);
    QCOMPARE(walked.placed, expected.placed);
    QCOMPARE(walked.left, expected.left);
    QCOMPARE(walked.fault, expected.fault);
}

QTEST_MAIN(TestSteps)
#include "tst_steps.moc"
