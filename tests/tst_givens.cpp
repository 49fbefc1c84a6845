// Givens: the digits a puzzle entered as a whole puts in, drawn apart and kept from the user's
// edits, while the user's own digits stay the user's.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "board/boardtext.h"
#include "support/boardcheck.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/hints.h"
#include "ui/history.h"
#include "ui/puzzlefiles.h"
#include "ui/vcl/tstatusline.h"

using State = TForm1::SearchState;
Q_DECLARE_METATYPE(State)

namespace {

const QString kRefused = QStringLiteral("题目给出");
const QString kBusy = QStringLiteral("请先结束解算");

// The givens as 81 characters: 'g' a given, '.' not.
QString Givens() {
    QString s;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) s += Form1->IsGiven(x, y) ? 'g' : '.';
    return s;
}

// The cells drawn bold, same format.
QString BoldCells() {
    QString s;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) s += Ed[x][y]->FontBold() ? 'g' : '.';
    return s;
}

// The cells a board's digits stand in, as Givens() shows them.
QString DigitsOf(const QString& board) {
    QString s;
    for (const QChar c : board) s += c == '.' ? '.' : 'g';
    return s;
}

// Pastes board as the user does, with the focus on a cell.
void Paste(const QString& board) {
    QGuiApplication::clipboard()->setText(board);
    Ed[9][9]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Ed[9][9], Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class TestGivens : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void everyWayInIsRefused_data();
    void everyWayInIsRefused();
    void onlyAPuzzleMakesGivens();
    void anOpenedPuzzleIsGivens();
    void undoRestoresTheGivens();
    void clearTakesTheGivens();

private:
    TForm1* form() const { return window_->form(); }
    std::unique_ptr<WindowFixture> window_;
};

// However the user would change a given, the change is turned down with a word in the status
// line, and neither the board nor the history moves. A stopped search stays as it is; a running
// one turns the edit down first, for its own reason.
void TestGivens::everyWayInIsRefused_data() {
    QTest::addColumn<State>("during");
    QTest::addColumn<QString>("way");  // "key", "input method", "paste"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("atStart");  // the cursor before the digit, else the digit selected

    struct Way {
        const char* name;
        const char* way;
        int key;
        int modifiers;
        bool atStart;
    };
    const Way ways[] = {
        {"digit over it", "key", Qt::Key_2, Qt::NoModifier, false},
        {"digit before it", "key", Qt::Key_2, Qt::NoModifier, true},
        {"keypad digit", "key", Qt::Key_2, Qt::KeypadModifier, false},
        {"Delete", "key", Qt::Key_Delete, Qt::NoModifier, false},
        {"Delete before it", "key", Qt::Key_Delete, Qt::NoModifier, true},
        {"Backspace", "key", Qt::Key_Backspace, Qt::NoModifier, false},
        {"Ctrl+X", "key", Qt::Key_X, Qt::ControlModifier, false},
        {"Ctrl+Delete", "key", Qt::Key_Delete, Qt::ControlModifier, true},
        {"Alt+digit", "key", Qt::Key_2, Qt::AltModifier, false},
        {"input method", "input method", 0, 0, false},
        {"paste of a digit", "paste", 0, 0, false},
    };
    const std::pair<const char*, State> states[] = {
        {"idle", State::Idle}, {"paused", State::Paused}, {"running", State::Running}};
    for (const auto& [stateName, state] : states)
        for (const Way& w : ways)
            QTest::addRow("%s, %s", w.name, stateName)
                << state << QString(w.way) << w.key << w.modifiers << w.atStart;
}

void TestGivens::everyWayInIsRefused() {
    QFETCH(State, during);
    QFETCH(QString, way);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, atStart);
    // A given in each that 2 could replace within the rules.
    const QString puzzle = during == State::Running ? puzzles::kEndless : puzzles::kEasy;
    const board::CellPos at =
        during == State::Running ? board::CellPos{1, 6} : board::CellPos{1, 1};
    Paste(puzzle);
    QCOMPARE(Givens(), DigitsOf(puzzle));
    if (during != State::Idle) {
        QTest::mouseClick(form()->Button1, Qt::LeftButton);
        QTRY_COMPARE(form()->Search(), during);
    }
    const QString values = WindowFixture::Values();
    const int steps = form()->history().Stack().count();
    TEdit* cell = Ed[at.x][at.y];
    const QString before = cell->Text();
    QVERIFY(!before.isEmpty());

    WindowFixture::Click(at.x, at.y);
    if (atStart)
        WindowFixture::Press(Qt::Key_Home);
    else
        cell->selectAll();
    if (way == "key") {
        WindowFixture::Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    } else if (way == "input method") {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("2"));
        QApplication::sendEvent(cell, &commit);
    } else {
        QGuiApplication::clipboard()->setText(QStringLiteral("2"));
        WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    }
    QApplication::processEvents();

    QCOMPARE(form()->Search(), during);
    QCOMPARE(cell->Text(), before);
    QCOMPARE(cell->displayText(), before);
    if (during != State::Running) QCOMPARE(WindowFixture::Values(), values);  // else moving
    QCOMPARE(form()->history().Stack().count(), steps);
    const QString shown = form()->StatusLine()->Shown();
    QVERIFY2(shown.contains(during == State::Running ? kBusy : kRefused), qPrintable(shown));
    QVERIFY(form()->IsGiven(at.x, at.y));

    // End leaves the givens as they were.
    if (during != State::Idle) QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QCOMPARE(form()->Search(), State::Idle);
    QCOMPARE(WindowFixture::Texts(), puzzle);
    QCOMPARE(Givens(), DigitsOf(puzzle));
    QCOMPARE(BoldCells(), DigitsOf(puzzle));
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

// Typed digits, Fill's, a hint's and the search's are never givens, and the user may still
// change them; a given is drawn bold, in the same ink as the user's digits, whose look is the
// one every cell has from the start.
void TestGivens::onlyAPuzzleMakesGivens() {
    const QFont plain = Ed[1][3]->font();
    const TColor ink = Ed[1][3]->FontColor();
    Paste(puzzles::kEasy);
    const QString givens = DigitsOf(puzzles::kEasy);

    WindowFixture::Click(1, 3);
    WindowFixture::Type(QStringLiteral("4"));
    QCOMPARE(Ed[1][3]->Text(), QStringLiteral("4"));
    QVERIFY(!form()->IsGiven(1, 3));
    QCOMPARE(Ed[1][3]->font(), plain);
    QVERIFY(Ed[1][1]->FontBold());
    QVERIFY(Ed[1][1]->font() != plain);
    QCOMPARE(Ed[1][1]->FontColor(), ink);
    QCOMPARE(Ed[1][3]->FontColor(), ink);

    // The typed digit can be taken out again, as before there were givens.
    WindowFixture::Click(1, 3);
    WindowFixture::Press(Qt::Key_Delete);
    QCOMPARE(Ed[1][3]->Text(), QString());

    // The search pauses at the solution: its digits are its own, not givens; End leaves the
    // givens alone.
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QTRY_COMPARE(form()->Search(), State::Paused);
    QCOMPARE(Givens(), givens);
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));

    for (int press = 0; press < 3; ++press) {  // the third places it
        form()->hints().Hint();
        QVERIFY(WindowFixture::AwaitHint());
    }
    QVERIFY(WindowFixture::Values() != QString(puzzles::kEasy));
    QTest::mouseClick(form()->Button2, Qt::LeftButton);  // Fill
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasySolution));
    QCOMPARE(Givens(), givens);
    QCOMPARE(BoldCells(), givens);
}

// A puzzle from a file, and the next of its collection, comes in as a paste does.
void TestGivens::anOpenedPuzzleIsGivens() {
    QTemporaryDir dir;
    QFile file(dir.filePath("set.txt"));
    const QByteArray lines =
        QByteArray(puzzles::kEasy) + "\n" + QByteArray(puzzles::kEasterMonster) + "\n";
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size());
    file.close();
    WindowFixture::Click(9, 9);
    WindowFixture::Type(QStringLiteral("1"));

    QSignalSpy opened(&form()->files(), &PuzzleFiles::fileOpened);
    QVERIFY(form()->files().OpenFile(file.fileName()));
    if (opened.isEmpty()) QVERIFY(opened.wait(30000));
    QVERIFY(opened.front().front().toBool());
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
    QCOMPARE(Givens(), DigitsOf(puzzles::kEasy));
    Ed[5][5]->SetFocus();
    WindowFixture::Press(Qt::Key_PageDown);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasterMonster));
    QCOMPARE(Givens(), DigitsOf(puzzles::kEasterMonster));
    QCOMPARE(BoldCells(), DigitsOf(puzzles::kEasterMonster));
}

// Undo and redo bring back the givens each step had, the user's digits staying the user's.
void TestGivens::undoRestoresTheGivens() {
    Paste(puzzles::kEasy);
    WindowFixture::Click(1, 3);
    WindowFixture::Type(QStringLiteral("4"));
    const QString typed = WindowFixture::Values();
    Paste(puzzles::kThreeSolutions);
    QCOMPARE(Givens(), DigitsOf(puzzles::kThreeSolutions));

    History& history = form()->history();
    history.Undo();
    QCOMPARE(WindowFixture::Values(), typed);
    QCOMPARE(Givens(), DigitsOf(puzzles::kEasy));
    QCOMPARE(BoldCells(), DigitsOf(puzzles::kEasy));
    history.Undo();
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasy));
    QCOMPARE(Givens(), DigitsOf(puzzles::kEasy));
    history.Undo();
    QCOMPARE(WindowFixture::Values(), QString(81, '.'));
    QCOMPARE(Givens(), QString(81, '.'));
    QCOMPARE(BoldCells(), QString(81, '.'));

    history.Redo();
    history.Redo();
    QCOMPARE(Givens(), DigitsOf(puzzles::kEasy));
    QVERIFY(!form()->IsGiven(1, 3));
    QVERIFY(!Ed[1][3]->FontBold());
    history.Redo();
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kThreeSolutions));
    QCOMPARE(Givens(), DigitsOf(puzzles::kThreeSolutions));
    QCOMPARE(BoldCells(), DigitsOf(puzzles::kThreeSolutions));
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

// Clearing the grid takes the givens with their digits: the cells are the user's again.
void TestGivens::clearTakesTheGivens() {
    Paste(puzzles::kEasy);
    form()->ClearGrid();
    QCOMPARE(Givens(), QString(81, '.'));
    QCOMPARE(BoldCells(), QString(81, '.'));
    WindowFixture::Click(1, 1);
    WindowFixture::Type(QStringLiteral("2"));
    QCOMPARE(Ed[1][1]->Text(), QStringLiteral("2"));
    QVERIFY(!form()->IsGiven(1, 1));

    form()->history().Undo();  // the 2
    form()->history().Undo();  // the clearing
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasy));
    QCOMPARE(Givens(), DigitsOf(puzzles::kEasy));
}

QTEST_MAIN(TestGivens)
#include "tst_givens.moc"
