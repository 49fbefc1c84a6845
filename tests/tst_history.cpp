// Undo and redo of the user's grid, driven through the window's keys.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include "board/tables.h"
#include "support/boardcheck.h"
#include "support/captions.h"
#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/history.h"
#include "ui/marks.h"

namespace {

void Undo() {
    WindowFixture::Press(Qt::Key_Z, Qt::ControlModifier);
}
void Redo() {
    WindowFixture::Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// Finds the item by its shortcut because its text is what the tests compare: that text changes
// with the step to be undone. Comes back empty when no action has Ctrl+Z.
QString UndoItem() {
    for (QAction* action : Form1->findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Z))
            return menus::Plain(action->text());
    return {};
}

// The grid as it stands, and the board tables agree with it.
QString Grid() {
    const std::string fault = BoardFault();
    // The details go to the log; the caller gets a fixed text that differs from a real grid.
    if (!fault.empty()) qWarning("%s", fault.c_str());
    return fault.empty() && WindowFixture::Values() == WindowFixture::Texts()
               ? WindowFixture::Texts()
               : QStringLiteral("board out of step");
}

}  // namespace

// The helpers above take no window argument but work through static functions and globals, so they
// need the window that init() makes. QtTest calls init() and cleanup() around each test function
// and each data row.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void everyChangeIsOneStep();
    void redoKeys_data();
    void redoKeys();
    void undoEndsTheSearchFirst();
    void hintIsOneStep();

private:
    std::unique_ptr<WindowFixture> window_;
};

// Paste, typing, a refused digit, Fill, Delete and 清空, each one step back and forth.
void TestHistory::everyChangeIsOneStep() {
    TForm1* form = window_->form();
    QCOMPARE(UndoItem(), QStringLiteral("撤销"));
    // Holds one grid more than names: names[n - 1] is the step from states[n - 1] to states[n].
    // Six steps give seven grids.
    QStringList states{Grid()};
    QStringList names;
    auto step = [&](const QString& name, auto&& action) {
        action();
        states << Grid();
        names << name;
        QCOMPARE(UndoItem(), QStringLiteral("撤销“%1”").arg(name));
    };
    step("粘贴", [] {
        QGuiApplication::clipboard()->setText(puzzles::kEasy);
        WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    });
    step("输入 4", [] {
        QTest::mouseClick(Ed[1][3], Qt::LeftButton);
        WindowFixture::Type("4");
    });
    // 3 clashes with r1c2: refused, the 4 goes too.
    step("清除", [] {
        // The refused digit leaves the cell empty, so the step is named for clearing, not for
        // typing.
        Ed[1][3]->SetFocus();
        WindowFixture::Type("3");
    });
    QCOMPARE(Ed[1][3]->Text(), QString());
    step("填充", [form] { QTest::mouseClick(form->Button2, Qt::LeftButton); });
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasySolution));
    step("清除", [] {
        Ed[5][5]->SetFocus();
        WindowFixture::Press(Qt::Key_Delete);
    });
    step("清空",
         [] { WindowFixture::Press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier); });
    QCOMPARE(states.back(), QString(81, '.'));

    // None of the single-cell steps touched r9c9, so an undo that moved the focus to the changed
    // cell would show.
    Ed[9][9]->SetFocus();
    // Runs backwards: n = 6 expects the item to name names[5] and the grid to become states[5]; n
    // = 1 ends at states[0].
    for (qsizetype n = names.size(); n > 0; --n) {
        QCOMPARE(UndoItem(), QStringLiteral("撤销“%1”").arg(names[n - 1]));
        Undo();
        QCOMPARE(Grid(), states[n - 1]);
        QCOMPARE(WindowFixture::FocusCell(), board::CellPos(9, 9));  // the focus stays
    }
    QCOMPARE(UndoItem(), QStringLiteral("撤销"));
    Undo();  // nothing left: nothing happens
    QCOMPARE(Grid(), states.front());
    for (qsizetype n = 1; n < states.size(); ++n) {
        Redo();
        QCOMPARE(Grid(), states[n]);
    }
    // Undone digits come back black, as the user typed them.
    Undo();
    // This undo took back 清空, so r1c1 holds a digit again and has a colour to check.
    QCOMPARE(Ed[1][1]->FontColor(), clWindowText);
}

void TestHistory::redoKeys_data() {
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("Ctrl+Shift+Z") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Ctrl+Y") << (Qt::CTRL | Qt::Key_Y);
}

// Either of the usual keys redoes, from a cell, and writes nothing into it.
void TestHistory::redoKeys() {
    QFETCH(QKeyCombination, keys);
    QTest::mouseClick(Ed[1][1], Qt::LeftButton);
    WindowFixture::Type("5");
    const QString typed = Grid();
    Undo();
    // Without this, a dead undo key would let the test pass: the last comparison would hold with
    // nothing redone.
    QVERIFY(Grid() != typed);
    // The redo is pressed from another cell; a character landing in r2c2 would make Grid() differ
    // from typed.
    QTest::mouseClick(Ed[2][2], Qt::LeftButton);
    WindowFixture::Press(keys.key(), keys.keyboardModifiers());
    QCOMPARE(Grid(), typed);
}

void TestHistory::undoEndsTheSearchFirst() {
    TForm1* form = window_->form();
    QGuiApplication::clipboard()->setText(puzzles::kEasy);
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    QCOMPARE(form->history().Stack().count(), 1);  // the search's digits are not steps
    // One undo has to do both: end the paused search and take back the paste under it.
    Undo();
    QCOMPARE(form->Search(), TForm1::SearchState::Idle);
    QCOMPARE(form->Button1->Caption(), captions::kSolve);
    QCOMPARE(Grid(), QString(81, '.'));
    Redo();
    QCOMPARE(Grid(), QString(puzzles::kEasy));
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) QVERIFY(Ed[i][j]->FontColor() != clBlue);
}

void TestHistory::hintIsOneStep() {
    TForm1* form = window_->form();
    // The first step takes 7 out of two cells.
    QVERIFY(window_->Enter(
        "4.....8.5.3..........7......2.....6.....8.4...4..1.......6.3.7.5.32.1...1.4......"));
    // Drops whatever entering the puzzle put on the stack, so that only the hints can be undone.
    form->history().Stack().clear();
    // Three presses, then a single Undo that must empty the removals: together they may leave only
    // one undoable change.
    for (int n = 0; n < 3; ++n) WindowFixture::PressHint();
    QVERIFY(form->marks().Removed() != board::Removals{});
    QCOMPARE(UndoItem(), QStringLiteral("撤销“提示”"));
    Undo();
    QCOMPARE(form->marks().Removed(), board::Removals{});
    Redo();
    // Each cell has a mask in which digit d is bit d, so 7 alone is 1 << 7 = 128. The cast gives
    // both sides of QCOMPARE the same type.
    QCOMPARE(form->marks().Removed()[2][1], std::uint16_t(1u << 7));
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
