// The user's own candidates: Ctrl+digit and the cell's menu, the history of each change, the
// grid with its candidates as text, and hints that never rest on the user's wrong removals.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>

#include "board/boardtext.h"
#include "board/logic.h"
#include "support/allsolutions.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/hints.h"
#include "ui/history.h"
#include "ui/marks.h"
#include "ui/notices.h"
#include "ui/pencil.h"
#include "ui/vcl/tstatusline.h"

using State = TForm1::SearchState;
Q_DECLARE_METATYPE(State)

namespace {

// A box's 7 confined to one row: the first step takes 7 out of r2c1 and r2c3.
const char kPointing[] =
    "4.....8.5.3..........7......2.....6.....8.4...4..1.......6.3.7.5.32.1...1.4......";

QString Status() {
    return Form1->StatusLine()->Shown();
}

// The candidates the view shows in a cell, as bits 1..9.
int Shown(board::CellPos at) {
    return board::Candidates(TForm1::Grid(), Form1->marks().Shown())[at.x][at.y];
}

int Bits(std::initializer_list<int> digits) {
    int bits = 0;
    for (const int d : digits) bits |= 1 << d;
    return bits;
}

// The cell's menu, as a right click opens it.
QMenu* OpenMenu(board::CellPos at) {
    TEdit* cell = Ed[at.x][at.y];
    const QPoint middle = cell->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, cell->mapToGlobal(middle));
    QApplication::sendEvent(cell, &event);
    return Form1->pencil().Menu();
}

QAction* ItemOf(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    return nullptr;
}

// Takes digit out of at, or brings it back, the way a person does: "key" (Ctrl+digit in the
// cell) or "menu" (a click on the menu's item).
void Toggle(const QString& way, board::CellPos at, int digit) {
    if (way == QLatin1String("key")) {
        WindowFixture::Click(at.x, at.y);
        WindowFixture::Press(Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
        return;
    }
    QMenu* menu = OpenMenu(at);
    QVERIFY(menu);
    QAction* item = ItemOf(menu, QString::number(digit));
    QVERIFY(item);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (Form1->pencil().Menu()) Form1->pencil().Menu()->close();  // a disabled item keeps it
    QApplication::processEvents();
}

}  // namespace

class TestPencil : public QObject {
    Q_OBJECT
private slots:
    void init() {
        window_ = std::make_unique<WindowFixture>();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { window_.reset(); }

    void toggles_data();
    void toggles();
    void ctrlDigitNeverWritesACell();
    void duringASearch_data();
    void duringASearch();
    void digitsComeAndGo();
    void placeFromTheMenu();
    void candidateTextInAndOut();
    void candidateTextRefused();
    void wrongUserRemovalNeverChangesAHint_data();
    void wrongUserRemovalNeverChangesAHint();

private:
    TForm1* form() const { return window_->form(); }
    std::unique_ptr<WindowFixture> window_;
};

// r1c3 of the easy puzzle has the candidates 1, 2 and 4; its row holds a 5.
void TestPencil::toggles_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("shown");  // r1c3's candidates after
    QTest::addColumn<int>("steps");  // steps of the history made
    QTest::addColumn<bool>("told");  // the status line says why nothing changed

    for (const char* way : {"key", "menu"}) {
        QTest::addRow("%s takes a candidate out", way)
            << way << 2 << 1 << Bits({1, 4}) << 1 << false;
        QTest::addRow("%s brings it back", way) << way << 2 << 2 << Bits({1, 2, 4}) << 2 << false;
        QTest::addRow("%s takes two out", way) << way << 1 << 1 << Bits({2, 4}) << 1 << false;
    }
    // The key says why; the menu's item is off.
    QTest::newRow("key, excluded by the row") << "key" << 5 << 1 << Bits({1, 2, 4}) << 0 << true;
    QTest::newRow("menu, excluded by the row") << "menu" << 5 << 1 << Bits({1, 2, 4}) << 0 << false;
}

void TestPencil::toggles() {
    QFETCH(QString, way);
    QFETCH(int, digit);
    QFETCH(int, presses);
    QFETCH(int, shown);
    QFETCH(int, steps);
    QFETCH(bool, told);
    QVERIFY(window_->Enter(puzzles::kEasy));
    const board::CellPos at{1, 3};
    QCOMPARE(Shown(at), Bits({1, 2, 4}));
    const int before = form()->history().Stack().count();
    QVERIFY(!form()->hints().CandidatesShown());

    for (int k = 0; k < presses; ++k) Toggle(way, at, digit);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Shown(at), shown);
    QCOMPARE(form()->history().Stack().count(), before + steps);
    QVERIFY(form()->hints().CandidatesShown() || way == QLatin1String("menu"));
    QCOMPARE(Status().contains(QStringLiteral("不能恢复")), told);
    if (steps > 0) QVERIFY(form()->hints().CandidatesShown());
    // Marks only: no cell changed, the user's removals are in their own table.
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasy));
    QCOMPARE(form()->marks().Removed(), board::Removals{});

    // Each change is one step: undone one by one back to the start, and redone.
    const board::Removals after = form()->marks().UserRemoved();
    for (int k = 0; k < steps; ++k) form()->history().Undo();
    QCOMPARE(Shown(at), Bits({1, 2, 4}));
    QCOMPARE(form()->marks().UserRemoved(), board::Removals{});
    for (int k = 0; k < steps; ++k) form()->history().Redo();
    QCOMPARE(form()->marks().UserRemoved(), after);
    QCOMPARE(Shown(at), shown);
}

// With Ctrl a digit is a mark, never the cell's text; without it, a digit is typed as ever.
void TestPencil::ctrlDigitNeverWritesACell() {
    QVERIFY(window_->Enter(puzzles::kEasy));
    WindowFixture::Click(1, 1);  // a given
    WindowFixture::Press(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(Ed[1][1]->Text(), QStringLiteral("5"));
    QVERIFY2(Status().contains(QStringLiteral("已经填了数字")), qPrintable(Status()));
    QCOMPARE(form()->marks().UserRemoved(), board::Removals{});

    WindowFixture::Click(1, 3);
    WindowFixture::Press(Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(Ed[1][3]->Text(), QString());
    QCOMPARE(Ed[1][3]->displayText(), QString());
    QCOMPARE(WindowFixture::FocusCell(), (board::CellPos{1, 3}));
    WindowFixture::Press(Qt::Key_1);
    QCOMPARE(Ed[1][3]->Text(), QStringLiteral("1"));
    QCOMPARE(board::Map[1][3], 1);
    QCOMPARE(WindowFixture::FocusCell(), (board::CellPos{1, 4}));
    QCOMPARE(form()->history().Stack().undoText(), QStringLiteral("输入 1"));

    // Away from the cells there is no cell to mark.
    form()->Button1->setFocus();
    const board::Removals user = form()->marks().UserRemoved();
    WindowFixture::Press(Qt::Key_2, Qt::ControlModifier);
    QVERIFY2(Status().contains(QStringLiteral("先选中一个空格")), qPrintable(Status()));
    QCOMPARE(form()->marks().UserRemoved(), user);
}

// A running search turns Ctrl+digit and the menu down, as it turns down any edit; one that
// has stopped is ended first, and the mark is made.
void TestPencil::duringASearch_data() {
    QTest::addColumn<State>("during");
    QTest::newRow("running") << State::Running;
    QTest::newRow("finished") << State::Finished;
}

void TestPencil::duringASearch() {
    QFETCH(State, during);
    const char* puzzle = during == State::Running ? puzzles::kEndless : puzzles::kUnsolvable;
    QVERIFY(window_->Enter(puzzle));
    const int steps = form()->history().Stack().count();
    board::CellPos at{0, 0};
    for (int k = 0; k < 81 && at.x == 0; ++k)
        if (puzzle[k] == '.') at = {k / 9 + 1, k % 9 + 1};
    const int digit = std::countr_zero(
        unsigned(board::Candidates(TForm1::Grid(), board::Removals{})[at.x][at.y]));
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QTRY_COMPARE(form()->Search(), during);

    Toggle(QStringLiteral("key"), at, digit);
    if (during == State::Running) {
        QCOMPARE(form()->Search(), State::Running);
        QVERIFY2(Status().contains(QStringLiteral("请先结束解算")), qPrintable(Status()));
        QCOMPARE(form()->marks().UserRemoved(), board::Removals{});
        QVERIFY(!OpenMenu(at));
        QVERIFY2(Status().contains(QStringLiteral("请先结束解算")), qPrintable(Status()));
        QTest::mouseClick(form()->Button1, Qt::LeftButton);  // End
        QCOMPARE(WindowFixture::Values(), QString(puzzle));
        QCOMPARE(form()->history().Stack().count(), steps);
    } else {
        QCOMPARE(form()->Search(), State::Idle);
        QCOMPARE(WindowFixture::Values(), QString(puzzle));
        QVERIFY(form()->marks().UserRemoved()[at.x][at.y] & (1u << digit));
        QCOMPARE(form()->history().Stack().count(), steps + 1);
    }
}

// A digit placed takes its candidates out of its row, column and box (they are computed); when
// a digit goes, the hints' removals go with it, and the user's stay.
void TestPencil::digitsComeAndGo() {
    QVERIFY(window_->Enter(kPointing));
    for (int k = 0; k < 3; ++k) WindowFixture::PressHint();
    const board::CellPos at{2, 1};
    QVERIFY(form()->marks().Removed()[at.x][at.y] & (1u << 7));  // the hint's
    const int start = Shown(at);
    QVERIFY(!(start & (1 << 7)));
    const int mine = std::countr_zero(unsigned(start));
    Toggle(QStringLiteral("key"), at, mine);
    QCOMPARE(Shown(at), start & ~(1 << mine));

    // A candidate of r2c1 placed in another empty cell of row 2.
    board::CellPos peer{0, 0};
    int digit = 0;
    for (int y = 2; y <= 9 && digit == 0; ++y) {
        const int common = Shown({2, y}) & start & ~(1 << mine);
        if (TForm1::Grid()[2][y] == 0 && common) {
            peer = {2, y};
            digit = std::countr_zero(unsigned(common));
        }
    }
    QVERIFY(digit != 0);
    WindowFixture::Click(peer.x, peer.y);
    WindowFixture::Type(QString::number(digit));
    QCOMPARE(board::Map[peer.x][peer.y], digit);
    QCOMPARE(Shown(at), start & ~(1 << mine) & ~(1 << digit));

    // The digit goes: its candidate is back, the hint's 7 comes back, the user's stays out.
    WindowFixture::Click(peer.x, peer.y);
    WindowFixture::Press(Qt::Key_Delete);
    QCOMPARE(board::Map[peer.x][peer.y], 0);
    QCOMPARE(form()->marks().Removed(), board::Removals{});
    QCOMPARE(Shown(at), (start | (1 << 7)) & ~(1 << mine));
}

void TestPencil::placeFromTheMenu() {
    QVERIFY(window_->Enter(puzzles::kEasy));
    const int steps = form()->history().Stack().count();
    QMenu* menu = OpenMenu({1, 3});
    QVERIFY(menu);
    QAction* place = ItemOf(menu, QStringLiteral("填入"));
    QVERIFY(place && place->menu());
    QStringList offered;
    for (QAction* action : place->menu()->actions()) offered << action->text();
    QCOMPARE(offered, (QStringList{"1", "2", "4"}));
    ItemOf(place->menu(), QStringLiteral("4"))->trigger();
    menu->close();
    QCOMPARE(Ed[1][3]->Text(), QStringLiteral("4"));
    QCOMPARE(board::Map[1][3], 4);
    QCOMPARE(form()->history().Stack().count(), steps + 1);
    form()->history().Undo();
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasy));
    // A filled cell has no menu.
    QVERIFY(!OpenMenu({1, 1}));
}

// Ctrl+Shift+C copies the grid with its candidates; pasting it back brings the digits and the
// removals, as the user's own, in one step.
void TestPencil::candidateTextInAndOut() {
    QVERIFY(window_->Enter(puzzles::kEasy));
    Toggle(QStringLiteral("key"), {1, 3}, 1);
    Toggle(QStringLiteral("menu"), {9, 1}, 3);
    const board::Removals user = form()->marks().UserRemoved();
    WindowFixture::Click(5, 5);
    WindowFixture::Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString text = QGuiApplication::clipboard()->text();
    QCOMPARE(text.size(), 729);
    QCOMPARE(text.mid(0, 9), QStringLiteral("555555555"));
    QCOMPARE(text.mid(2 * 9, 9), QStringLiteral(".2.4....."));
    QCOMPARE(text, QString::fromStdString(
                       board::FormatCandidates(TForm1::Grid(), form()->marks().Shown())));

    form()->ClearGrid();
    form()->hints().ShowCandidates(false);
    QCOMPARE(WindowFixture::Values(), QString(81, '.'));
    QCOMPARE(form()->marks().UserRemoved(), board::Removals{});
    const int steps = form()->history().Stack().count();
    WindowFixture::Click(5, 5);
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasy));
    QCOMPARE(form()->marks().UserRemoved(), user);  // and nothing the rules take out
    QCOMPARE(form()->marks().Removed(), board::Removals{});
    QVERIFY(form()->hints().CandidatesShown());
    QCOMPARE(
        QString::fromStdString(board::FormatCandidates(TForm1::Grid(), form()->marks().Shown())),
        text);
    QCOMPARE(form()->history().Stack().count(), steps + 1);
    form()->history().Undo();
    QCOMPARE(WindowFixture::Values(), QString(81, '.'));
    QCOMPARE(form()->marks().UserRemoved(), board::Removals{});
}

// A 729-character text with a cell in neither form leaves the grid and says which cell.
void TestPencil::candidateTextRefused() {
    QVERIFY(window_->Enter(puzzles::kEasy));
    QString text =
        QString::fromStdString(board::FormatCandidates(TForm1::Grid(), form()->marks().Shown()));
    text[2 * 9 + 3] = u'1';
    QGuiApplication::clipboard()->setText(text);
    const int steps = form()->history().Stack().count();
    WindowFixture::Click(5, 5);
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(Status().contains(QStringLiteral("r1c3")), qPrintable(Status()));
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasy));
    QCOMPARE(form()->history().Stack().count(), steps);
}

// A hint rests only on the removals it proved: the user's, however wrong, change nothing of
// what it says or does.
void TestPencil::wrongUserRemovalNeverChangesAHint_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<bool>("everywhere");  // the solution's digit out of every empty cell,
                                           // else only out of the cells the hint names
    for (const bool everywhere : {false, true}) {
        const char* where = everywhere ? "every cell" : "the hint's cells";
        QTest::addRow("naked single, %s", where) << QString(puzzles::kEasy) << everywhere;
        QTest::addRow("pointing, %s", where) << QString(kPointing) << everywhere;
    }
}

void TestPencil::wrongUserRemovalNeverChangesAHint() {
    QFETCH(QString, puzzle);
    QFETCH(bool, everywhere);
    QVERIFY(window_->Enter(puzzle));
    const std::vector<std::string> solutions = AllSolutions(TForm1::Grid(), 2);
    QCOMPARE(solutions.size(), std::size_t(1));
    const std::string& solution = solutions.front();

    // The hint without the user's marks: its two stages and what it carries out.
    auto hint = [] {
        QStringList said;
        for (int k = 0; k < 2; ++k) {
            WindowFixture::PressHint();
            // With removals of the user's the first stage waits for their proof.
            (void)QTest::qWaitFor([k] { return Form1->hints().Stage() == k + 1; });
            said << Status();
        }
        WindowFixture::PressHint();
        return said;
    };
    const board::Finding found = board::NextStep(TForm1::Grid(), board::Removals{});
    QCOMPARE(found.kind, board::Finding::Kind::Step);
    const QStringList said = hint();
    const History::UserState done = form()->history().Current();
    form()->history().Undo();
    QCOMPARE(WindowFixture::Values(), puzzle);

    // The solution's own digits taken out by the user.
    std::vector<board::CellPos> cells;
    if (everywhere) {
        for (int k = 0; k < 81; ++k)
            if (puzzle[k] == u'.') cells.push_back({k / 9 + 1, k % 9 + 1});
    } else {
        cells = found.step.cells;
        if (found.step.placement.digit != 0) cells.push_back(found.step.placement.cell);
        for (const board::Candidate& r : found.step.removals) cells.push_back(r.cell);
        std::sort(cells.begin(), cells.end(), [](board::CellPos a, board::CellPos b) {
            return std::pair(a.x, a.y) < std::pair(b.x, b.y);
        });
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    }
    for (const board::CellPos at : cells) {
        const int digit = solution[(at.x - 1) * 9 + at.y - 1] - '0';
        Toggle(QStringLiteral("key"), at, digit);
        QVERIFY(form()->marks().UserRemoved()[at.x][at.y] & (1u << digit));
    }
    const board::Removals user = form()->marks().UserRemoved();

    QCOMPARE(hint(), said);
    const History::UserState now = form()->history().Current();
    QCOMPARE(QString::fromStdString(board::FormatBoard(now.grid)),
             QString::fromStdString(board::FormatBoard(done.grid)));
    QCOMPARE(now.removed, done.removed);
    QCOMPARE(now.userRemoved, user);  // the user's marks stay the user's
}

QTEST_MAIN(TestPencil)
#include "tst_pencil.moc"
