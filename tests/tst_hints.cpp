// The menu bar, the status line, the candidate view, hints and the rating, driven through the
// window's keys and menus.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include <bit>
#include <random>

#include "board/boardtext.h"
#include "board/logic.h"
#include "board/tables.h"
#include "support/allsolutions.h"
#include "support/captions.h"
#include "support/gate.h"
#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/gridoverlay.h"
#include "ui/hints.h"
#include "ui/marks.h"
#include "ui/rating.h"
#include "ui/sentences.h"
#include "ui/vcl/tstatusline.h"

namespace {

// The step the ladder finds on the grid as it stands.
board::Finding Next() {
    return board::NextStep(TForm1::Grid(), Form1->marks().Removed());
}

QString Status() {
    return Form1->StatusLine()->Shown();
}

const GridOverlay& Overlay() {
    return *Form1->findChild<GridOverlay*>();
}

// Where the ladder's next step, or a candidate taken out, goes against a solution of the grid as
// it stands; empty when all agree or the grid has more solutions than are worth listing.
std::string Wrong(const board::Finding& found) {
    constexpr int kCap = 2000;
    const std::vector<std::string> solutions = AllSolutions(TForm1::Grid(), kCap);
    if (int(solutions.size()) > kCap) return std::string();
    const board::Removals& removed = Form1->marks().Removed();
    for (const std::string& solution : solutions)
        for (int k = 0; k < 81; ++k)
            if (removed[k / 9 + 1][k % 9 + 1] >> (solution[k] - '0') & 1)
                return "a candidate taken out is the digit of a solution at " +
                       board::CellName({k / 9 + 1, k % 9 + 1});
    if (found.kind != board::Finding::Kind::Step) return std::string();
    return StepAgainst(found.step, solutions);
}

// A box's 7 confined to one row: the first step takes 7 out of r2c1 and r2c3.
const char kPointing[] =
    "4.....8.5.3..........7......2.....6.....8.4...4..1.......6.3.7.5.32.1...1.4......";

}  // namespace

class TestHints : public QObject {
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

    void menuBarLeavesTheClientAreaAlone();
    void menusFollowTheSearch();
    void buttonsByFunctionKeys();
    void hintInThreeStages();
    void hintTakesOutCandidates();
    void noHintRestsOnADigitTakenOut();
    void deletionsAmongHints();
    void hintIsClearedBy_data();
    void hintIsClearedBy();
    void whenThereIsNoStep_data();
    void whenThereIsNoStep();
    void rating_data();
    void rating();
    void statusIsAnnounced();
    void hintSameAsTheLadders_data();
    void hintSameAsTheLadders();
    void chainShowsItsOwnDigits();
    void escStopsALongHint();
    void changeDropsALongHint_data();
    void changeDropsALongHint();
    void closingDuringALongHint_data();
    void closingDuringALongHint();

private:
    // Ctrl+H with the first step held up; true once its thread is inside the step.
    bool StartALongHint();

    std::unique_ptr<Gate> gate_;
    std::unique_ptr<WindowFixture> window_;
};

void TestHints::menuBarLeavesTheClientAreaAlone() {
    TForm1* form = window_->form();
    QMenuBar* bar = form->Menu();
    QCOMPARE(form->Client()->pos(), QPoint(0, bar->height()));
    QCOMPARE(form->Client()->size(), QSize(315, 357));
    QCOMPARE(form->StatusLine()->geometry().top(), bar->height() + 357);
    QCOMPARE(form->height(), bar->height() + 357 + form->StatusLine()->height());
    QStringList titles;
    for (QAction* menu : bar->actions()) titles << menu->text();
    QCOMPARE(titles, QStringList({"文件(&F)", "编辑(&E)", "查看(&V)", "解题(&S)", "帮助(&H)"}));

    // Tab runs through the buttons and cells only.
    QSet<QWidget*> reached;
    for (int n = 0; n < 90; ++n) {
        WindowFixture::Press(Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    QCOMPARE(reached.size(), 83);
    QVERIFY(!reached.contains(bar));

    // The candidate view draws over the cells and takes nothing from them.
    Ed[5][5]->SetFocus();
    WindowFixture::Press(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(form->hints().CandidatesShown());
    QVERIFY(menus::Item("候选数")->isChecked());
    QCOMPARE(WindowFixture::FocusCell(), board::CellPos(5, 5));
    QCOMPARE(Ed[5][5]->geometry(), QRect(141, 141, 34, 34));
    QCOMPARE(form->Client()->childAt(150, 150), Ed[5][5]);
    QTest::mouseClick(Ed[1][1], Qt::LeftButton);
    QCOMPARE(WindowFixture::FocusCell(), board::CellPos(1, 1));
    WindowFixture::Press(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!form->hints().CandidatesShown());
}

void TestHints::menusFollowTheSearch() {
    TForm1* form = window_->form();
    QVERIFY(window_->Enter(puzzles::kEasy));
    QCOMPARE(menus::Item(captions::kSolve)->isEnabled(), true);
    QVERIFY(!menus::Item(captions::kNext)->isEnabled());
    menus::Item(captions::kSolve)->trigger();
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    QVERIFY(menus::Item(captions::kEnd));
    QVERIFY(menus::Item(captions::kNext)->isEnabled());
    QVERIFY(!menus::Item(captions::kFill)->isEnabled());
    QVERIFY(!menus::Item("提示")->isEnabled());
    QVERIFY(!menus::Item("难度")->isEnabled());
    // Its key then does nothing, not even to the cell it is pressed in.
    Ed[1][1]->SetFocus();
    WindowFixture::PressHint();
    QCOMPARE(form->hints().Stage(), 0);
    QCOMPARE(Ed[1][1]->Text(), QStringLiteral("5"));
    menus::Item(captions::kNext)->trigger();
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Finished);
    QVERIFY(!menus::Item(captions::kNext)->isEnabled());
    menus::Item(captions::kEnd)->trigger();
    QCOMPARE(form->Search(), TForm1::SearchState::Idle);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
    QVERIFY(menus::Item(captions::kSolve) && menus::Item("提示")->isEnabled());
}

// F5, F6 and F8 do what the buttons do, from a cell, as their menu items show.
void TestHints::buttonsByFunctionKeys() {
    TForm1* form = window_->form();
    QVERIFY(window_->Enter(puzzles::kEasy));
    Ed[1][3]->SetFocus();
    WindowFixture::Press(Qt::Key_F6);  // 填充: the cells with one candidate
    QVERIFY(WindowFixture::Texts() != QString(puzzles::kEasy));
    QCOMPARE(form->Search(), TForm1::SearchState::Idle);
    const QString filled = WindowFixture::Texts();
    Ed[1][3]->SetFocus();
    WindowFixture::Press(Qt::Key_F5);  // 解算
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    WindowFixture::Press(Qt::Key_F6);  // 填充 is not the button's now: nothing
    QCOMPARE(form->Search(), TForm1::SearchState::Paused);
    WindowFixture::Press(Qt::Key_F8);  // 下一个解
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Finished);
    WindowFixture::Press(Qt::Key_F5);  // 结束解算: the grid as it was
    QCOMPARE(form->Search(), TForm1::SearchState::Idle);
    QCOMPARE(WindowFixture::Texts(), filled);
    QCOMPARE(menus::Item(captions::kSolve)->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(menus::Item(captions::kFill)->shortcut(), QKeySequence(Qt::Key_F6));
    QCOMPARE(menus::Item(captions::kNext)->shortcut(), QKeySequence(Qt::Key_F8));
}

void TestHints::hintInThreeStages() {
    QVERIFY(window_->Enter(puzzles::kEasy));
    Ed[9][9]->SetFocus();
    const board::Finding expected = Next();
    QCOMPARE(expected.kind, board::Finding::Kind::Step);
    const board::Step step = expected.step;
    const QString name = Sentences::TechniqueName(step.technique);

    // 1: the technique, and where it lives.
    WindowFixture::PressHint();
    QCOMPARE(window_->form()->hints().Stage(), 1);
    QVERIFY2(Status().contains(name), qPrintable(Status()));
    QCOMPARE(Overlay().Marks().pattern, step.cells);
    QCOMPARE(Overlay().Marks().placement.digit, 0);
    const board::CellPos at = step.placement.cell;
    QVERIFY(!Ed[at.x][at.y]->accessibleDescription().isEmpty());
    for (const board::CellPos c : Overlay().Marks().area)
        QVERIFY(Ed[c.x][c.y]->accessibleDescription().contains(name));
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));

    // 2: the conclusion, in one sentence.
    WindowFixture::PressHint();
    QCOMPARE(window_->form()->hints().Stage(), 2);
    QCOMPARE(Status(), Sentences::Of(step));
    QCOMPARE(Overlay().Marks().placement, step.placement);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));

    // 3: the digit goes in as a typed one would, and the focus steps on from it.
    WindowFixture::PressHint();
    QCOMPARE(window_->form()->hints().Stage(), 0);
    QCOMPARE(Ed[at.x][at.y]->Text(), QString::number(step.placement.digit));
    QCOMPARE(board::Map[at.x][at.y], step.placement.digit);
    QCOMPARE(Ed[at.x][at.y]->FontColor(), clWindowText);
    QCOMPARE(WindowFixture::FocusCell(), board::Neighbour(at, board::Direction::Right));
    QVERIFY(Overlay().Marks().Empty());
    QVERIFY(Ed[at.x][at.y]->accessibleDescription().isEmpty());
}

void TestHints::hintTakesOutCandidates() {
    TForm1* form = window_->form();
    QVERIFY(window_->Enter(kPointing));
    QVERIFY(!form->hints().CandidatesShown());
    for (int n = 0; n < 3; ++n) WindowFixture::PressHint();
    // Taken out, and shown: the view comes on.
    QVERIFY(form->hints().CandidatesShown());
    QCOMPARE(form->marks().Removed()[2][1], std::uint16_t(1u << 7));
    QCOMPARE(form->marks().Removed()[2][3], std::uint16_t(1u << 7));
    QCOMPARE(WindowFixture::Texts(), QString(kPointing));
    QCOMPARE(board::Candidates(TForm1::Grid(), form->marks().Removed())[2][1] & (1u << 7), 0);

    // A digit placed keeps them; a digit taken out, anywhere, forgets them: they may rest on it.
    Ed[9][9]->SetText("9");
    QCOMPARE(Ed[9][9]->Text(), "9");
    QCOMPARE(form->marks().Removed()[2][1], std::uint16_t(1u << 7));
    Ed[9][9]->SetText(QString());
    QCOMPARE(form->marks().Removed(), board::Removals{});

    // A new grid forgets them all.
    QGuiApplication::clipboard()->setText(kPointing);
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->marks().Removed(), board::Removals{});
}

// Candidates a hint took out can rest on a digit anywhere in the grid, not only in the row,
// column and box of a digit taken out later.
void TestHints::noHintRestsOnADigitTakenOut() {
    // Typed in, not pasted: a pasted puzzle's digits are givens, which cannot be taken out.
    QVERIFY(window_->Enter(
        "..6..8..........2..25..4.19...421...79..3....5.1.......38.7.........5..3......1.7"));
    bool tookOut = false;
    for (int n = 0; n < 10; ++n) {
        const board::Finding found = Next();
        QCOMPARE(found.kind, board::Finding::Kind::Step);
        tookOut = tookOut || !found.step.removals.empty();
        for (int press = 0; press < 3; ++press) WindowFixture::PressHint();
    }
    QVERIFY(tookOut);
    QVERIFY(Form1->marks().Removed() != board::Removals{});

    Ed[6][1]->SetFocus();  // reached as by the keyboard: its digit selected
    WindowFixture::Press(Qt::Key_Delete);
    QCOMPARE(board::Map[6][1], 0);
    for (int n = 0; n < 4; ++n) {
        const board::Finding found = Next();
        const std::string wrong = Wrong(found);
        QVERIFY2(wrong.empty(), wrong.c_str());
        for (int press = 0; press < 3; ++press) WindowFixture::PressHint();
    }
}

// Hints, a digit taken out, more hints, on many puzzles: every step and every candidate taken
// out agrees with every solution of the grid as it stands.
void TestHints::deletionsAmongHints() {
    TForm1* form = window_->form();
    std::mt19937 random(19);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int checked = 0;
    int forgotten = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string puzzle = RandomUniquePuzzle(random);
        form->EnterPuzzle(*board::ParseBoard(puzzle), QStringLiteral("粘贴"));
        // Taken out once hints have taken candidates out, as a rule.
        const int deleteAfter = 2 + pick(12);
        bool deleted = false;
        for (int n = 0; n < 81; ++n) {
            if (!deleted &&
                ((n >= deleteAfter && form->marks().Removed() != board::Removals{}) || n == 40)) {
                deleted = true;
                std::vector<board::CellPos> filled;
                for (int i = 1; i <= 9; ++i)
                    for (int j = 1; j <= 9; ++j)
                        if (board::Map[i][j] != 0) filled.push_back({i, j});
                const board::CellPos at = filled[std::size_t(pick(int(filled.size())))];
                forgotten += form->marks().Removed() != board::Removals{};
                Ed[at.x][at.y]->SetText(QString());
            }
            const board::Finding found = Next();
            const std::string wrong = Wrong(found);
            QVERIFY2(wrong.empty(), (wrong + " in " + puzzle).c_str());
            ++checked;
            if (found.kind != board::Finding::Kind::Step) break;
            for (int press = 0; press < 3; ++press) {
                form->hints().Hint();
                QVERIFY(WindowFixture::AwaitHint());
            }
        }
    }
    // The sweep means something only when candidates taken out were there to forget.
    QVERIFY2(forgotten > 100, qPrintable(QString::number(forgotten)));
    qInfo("%d steps checked, %d deletions with candidates taken out", checked, forgotten);
}

void TestHints::hintIsClearedBy_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("a typed digit") << "type";
    QTest::newRow("Delete") << "delete";
    QTest::newRow("Fill") << "fill";
    QTest::newRow("Solve") << "solve";
}

void TestHints::hintIsClearedBy() {
    QFETCH(QString, action);
    TForm1* form = window_->form();
    QVERIFY(window_->Enter(puzzles::kEasy));
    Ed[1][1]->SetFocus();
    WindowFixture::PressHint();
    WindowFixture::PressHint();
    QCOMPARE(form->hints().Stage(), 2);
    if (action == "esc") WindowFixture::Press(Qt::Key_Escape);
    if (action == "type") {
        Ed[1][3]->SetFocus();
        WindowFixture::Type("4");
    }
    if (action == "delete") WindowFixture::Press(Qt::Key_Delete);
    if (action == "fill") QTest::mouseClick(form->Button2, Qt::LeftButton);
    if (action == "solve") QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(form->hints().Stage(), 0);
    QVERIFY(Overlay().Marks().Empty());
    // The hint's words are gone; Fill, which solves this puzzle, says so instead.
    QCOMPARE(Status(),
             action == "fill" ? QStringLiteral("数独完成了，所有数字都符合规则。") : QString());
    // The next press starts again from the grid as it stands.
    if (form->Search() != TForm1::SearchState::Idle) form->Button1Click3(form->Button1);
    WindowFixture::PressHint();
    QCOMPARE(form->hints().Stage(), Next().kind == board::Finding::Kind::Step ? 1 : 0);
}

void TestHints::whenThereIsNoStep_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QPoint>("marked");
    // Where logic stalls, the count of solutions says whether trial is the way on. The nets
    // leave no puzzle with one solution stalled; a grid with several is, where singles end.
    QTest::newRow("several solutions")
        << "534678..2672195348198342.6.859761423426853..171392485696153728428.41963.34.286..9"
        << "有多个解，共 3 个。逻辑找不到下一步。" << QPoint();
    QTest::newRow("empty grid") << ""
                                << "有多个解，超过 1000 个。逻辑找不到下一步。" << QPoint();
    QTest::newRow("complete") << puzzles::kEasySolution << "数独已经填完了。" << QPoint();
    QTest::newRow("cell without a candidate")
        << puzzles::kDeadCell << "r1c2 没有可以填的数。" << QPoint(1, 2);
}

void TestHints::whenThereIsNoStep() {
    QFETCH(QString, grid);
    QFETCH(QString, status);
    QFETCH(QPoint, marked);
    QVERIFY(window_->Enter(grid));
    const QString before = WindowFixture::Texts();
    for (int n = 0; n < 3; ++n) {
        WindowFixture::PressHint();
        QTRY_COMPARE(Status(), status);  // the solutions are counted off the UI thread
        QCOMPARE(window_->form()->hints().Stage(), 0);
    }
    QCOMPARE(WindowFixture::Texts(), before);
    QCOMPARE(Overlay().Marks().fault, board::CellPos(marked.x(), marked.y()));
    if (!marked.isNull())
        QVERIFY(Ed[marked.x()][marked.y()]->accessibleDescription().contains(status));
}

void TestHints::rating_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("status");
    QTest::newRow("singles") << puzzles::kEasy << "难度 1.0 入门：唯一余数";
    QTest::newRow("nested nets") << puzzles::kEasterMonster << "难度 10.9 极难：嵌套强制网";
    QTest::newRow("several solutions")
        << puzzles::kEighteenSolutions << "有多个解，共 18 个（逻辑填了 0 格，还剩 61 格）";
    QTest::newRow("no solution, found by the nets")
        << puzzles::kNoSolutionAfterGuesses << "无法评定难度：第 2 宫中没有地方可以填 7。";
    QTest::newRow("broken") << puzzles::kDeadCell << "无法评定难度：r1c2 没有可以填的数。";
}

void TestHints::rating() {
    QFETCH(QString, grid);
    QFETCH(QString, status);
    QVERIFY(window_->Enter(grid));
    const board::Rating expected = board::Rate(TForm1::Grid());
    menus::Item("难度")->trigger();
    // A walk through the nets that end fruitless at each stall takes seconds, many more under
    // the sanitizers on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(Status(), status, 300000);
    QMessageBox* box = window_->form()->findChild<QMessageBox*>();
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->text(), status);
    if (expected.end != board::Finding::Kind::Broken) {
        const QString name = Sentences::TechniqueName(
            expected.hardest == board::Technique::NeedsTrial ? board::Technique::NakedSingle
                                                             : expected.hardest);
        QVERIFY2(box->informativeText().contains(name) || expected.placed == 0,
                 qPrintable(box->informativeText()));
    }
    box->close();
}

// A screen reader meets the line as a status bar whose name is the text shown.
void TestHints::statusIsAnnounced() {
    QVERIFY(window_->Enter(puzzles::kEasy));
    WindowFixture::PressHint();
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(Form1->StatusLine());
    QVERIFY(line);
    QCOMPARE(line->role(), QAccessible::StatusBar);
    QVERIFY(!Status().isEmpty());
    QCOMPARE(line->text(QAccessible::Name), Status());
}

// The step is looked for off the UI thread: what shows is the step the ladder finds on the grid
// as it stands, over the candidates taken out.
void TestHints::hintSameAsTheLadders_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("carriedOut");  // hints carried out first
    QTest::newRow("singles") << QString(puzzles::kEasy) << 0;
    QTest::newRow("pointing") << QString(kPointing) << 0;
    QTest::newRow("over the candidates it took out") << QString(kPointing) << 1;
    QTest::newRow("hard") << QString(puzzles::kHard[0]) << 4;
    QTest::newRow("harder") << QString(puzzles::kHard[1]) << 6;
    QTest::newRow("complete") << QString(puzzles::kEasySolution) << 0;
    QTest::newRow("cell without a candidate") << QString(puzzles::kDeadCell) << 0;
}

void TestHints::hintSameAsTheLadders() {
    QFETCH(QString, grid);
    QFETCH(int, carriedOut);
    QVERIFY(window_->Enter(grid));
    for (int n = 0; n < carriedOut * 3; ++n) WindowFixture::PressHint();
    QCOMPARE(Form1->hints().Stage(), 0);
    const board::Finding expected = Next();
    QVERIFY(expected.kind != board::Finding::Kind::NeedsTrial);

    WindowFixture::PressHint();
    QVERIFY(!Form1->hints().Busy());
    if (expected.kind != board::Finding::Kind::Step) {
        QCOMPARE(Form1->hints().Stage(), 0);
        QCOMPARE(Overlay().Marks().fault, expected.fault.cell);
        QCOMPARE(Status(), expected.kind == board::Finding::Kind::Solved
                               ? QStringLiteral("数独已经填完了。")
                               : Sentences::Of(expected.fault));
        return;
    }
    const board::Step& step = expected.step;
    QCOMPARE(Form1->hints().Stage(), 1);
    QCOMPARE(Status(), QStringLiteral("提示：%1。再按 Ctrl+H 看结论。")
                           .arg(Sentences::TechniqueName(step.technique)));
    QCOMPARE(Overlay().Marks().pattern, step.cells);
    QCOMPARE(Overlay().Marks().other, step.otherColour);
    QVERIFY(Overlay().Marks().removals.empty());

    WindowFixture::PressHint();
    QCOMPARE(Form1->hints().Stage(), 2);
    QCOMPARE(Status(), Sentences::Of(step));
    QCOMPARE(Overlay().Marks().placement, step.placement);
    QCOMPARE(Overlay().Marks().removals, step.removals);
}

// A chain's conclusion lights, in each of its cells, the digit of its node there, not every
// digit the chain passes through.
void TestHints::chainShowsItsOwnDigits() {
    QVERIFY(window_->Enter(QStringLiteral(
        "..15....34....3.6..7....54..3...7.....7.6.8.....1...5..18....3..2.6....46....57..")));
    board::Finding next = Next();
    for (int carried = 0; next.kind == board::Finding::Kind::Step && next.step.chain.empty();
         ++carried) {
        QVERIFY(carried < 81);
        for (int press = 0; press < 3; ++press) WindowFixture::PressHint();
        next = Next();
    }
    QCOMPARE(next.kind, board::Finding::Kind::Step);
    WindowFixture::PressHint();
    WindowFixture::PressHint();
    QCOMPARE(Form1->hints().Stage(), 2);
    board::DigitBits own{};
    for (const board::ChainNode& node : next.step.chain)
        for (const board::CellPos at : node.cells)
            own[at.x][at.y] |= std::uint16_t(1u << node.digit);
    // The chain passes through more digits than any of its cells holds as a node.
    QVERIFY(std::popcount(next.step.digits) > 1);
    QCOMPARE(Overlay().Marks().cellDigits, own);
}

bool TestHints::StartALongHint() {
    Form1->hints().SetStepHook(gate_->Hook());
    WindowFixture::Press(Qt::Key_H, Qt::ControlModifier);
    return QTest::qWaitFor([this] { return gate_->held.load(); });
}

// Esc stops a hint whose step takes long, at once: the window waits for no step, and nothing of
// it shows, then or later. A second Ctrl+H meanwhile leaves the step under way alone.
void TestHints::escStopsALongHint() {
    QVERIFY(window_->Enter(kPointing));
    const board::Finding expected = Next();
    QVERIFY(StartALongHint());
    QVERIFY(Form1->hints().Busy());
    QTRY_COMPARE(Status(), "正在找下一步…（Esc 停止）");
    WindowFixture::Press(Qt::Key_H, Qt::ControlModifier);
    QVERIFY(Form1->hints().Busy());

    WindowFixture::Press(Qt::Key_Escape);
    QVERIFY(gate_->held);  // still inside its step: Esc did not wait for it
    QVERIFY(!Form1->hints().Busy());
    QCOMPARE(Status(), "已停止找下一步");
    QCOMPARE(Form1->hints().Stage(), 0);
    QVERIFY(Overlay().Marks().Empty());
    gate_->open.release();
    QTRY_VERIFY(!gate_->held);

    // Asked again, the hint comes; had the stopped one shown, this press would show stage 2.
    WindowFixture::PressHint();
    QCOMPARE(Form1->hints().Stage(), 1);
    QCOMPARE(Overlay().Marks().pattern, expected.step.cells);
    QCOMPARE(gate_->jobs.load(), 2);  // the second press while it ran started none
    QCOMPARE(WindowFixture::Texts(), QString(kPointing));
}

void TestHints::changeDropsALongHint_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("a typed digit") << "type";
    QTest::newRow("Delete") << "delete";
    QTest::newRow("a candidate taken out") << "candidate";
    QTest::newRow("Solve") << "solve";
    QTest::newRow("the rating") << "rate";
}

// A change of the grid or of the candidates while the step is looked for: the hint would be
// about another grid, and never shows.
void TestHints::changeDropsALongHint() {
    QFETCH(QString, change);
    QVERIFY(window_->Enter(puzzles::kEasy));
    Ed[1][3]->SetFocus();
    QVERIFY(StartALongHint());
    if (change == "type") WindowFixture::Type("4");
    if (change == "delete") {
        Ed[1][1]->SetFocus();
        WindowFixture::Press(Qt::Key_Delete);
    }
    if (change == "candidate") WindowFixture::Press(Qt::Key_4, Qt::ControlModifier);
    if (change == "solve") QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    if (change == "rate") menus::Item("难度")->trigger();
    QVERIFY(gate_->held);
    QVERIFY(!Form1->hints().Busy());
    gate_->open.release();
    QTRY_VERIFY(!gate_->held);
    if (Form1->Search() != TForm1::SearchState::Idle) Form1->Button1Click3(Form1->Button1);
    if (change == "rate") {
        QTRY_VERIFY(Form1->findChild<QMessageBox*>());
        Form1->findChild<QMessageBox*>()->close();
        QApplication::setActiveWindow(Form1);
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        Ed[1][3]->SetFocus();
    }
    QCOMPARE(Form1->hints().Stage(), 0);

    // Had the old step shown, this press would show its conclusion.
    WindowFixture::PressHint();
    QCOMPARE(Form1->hints().Stage(), 1);
    QVERIFY2(Status().startsWith("提示："), qPrintable(Status()));
}

void TestHints::closingDuringALongHint_data() {
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("closed, then destroyed") << true;
    QTest::newRow("destroyed as the step ends") << false;
}

// Closing the window stops the hint; the window goes once the step under way is done, and
// nothing of the step reaches it after.
void TestHints::closingDuringALongHint() {
    QFETCH(bool, closedFirst);
    QVERIFY(window_->Enter(puzzles::kEasy));
    QVERIFY(StartALongHint());
    if (closedFirst) {
        QVERIFY(Form1->close());
        QVERIFY(!Form1->hints().Busy());
        QVERIFY(Overlay().Marks().Empty());
    }
    gate_->open.release();
    window_.reset();
    QVERIFY(!gate_->held);
    QCoreApplication::processEvents();  // a wake-up on its way goes with the window
}

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
