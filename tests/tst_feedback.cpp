// What the window tells the user: the verdict in its title, the flash of a refused digit, the
// keyboard's Esc, and the names screen readers announce.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include "support/captions.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/notices.h"
#include "ui/vcl/tstatusline.h"

namespace {

using captions::Title;

QString AccessibleText(QObject* object, QAccessible::Text which) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(which) : QStringLiteral("<none>");
}

}  // namespace

class TestFeedback : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void verdictInTitle_data();
    void verdictInTitle();
    void refusedDigitFlashesTheClash();
    void escapeEndsTheSearch_data();
    void escapeEndsTheSearch();
    void accessibleNames();
    void searchThatBreaksDownEndsCleanly();
    void longSearchShowsItsProgress();
    void newActionReplacesTheMessage();
    void refusedDigitSaysWhy_data();
    void refusedDigitSaysWhy();
    void wordsAboutTheGridGoWhenItChanges_data();
    void wordsAboutTheGridGoWhenItChanges();
    void filledGridSaysSo();
    void longMessageShowsWhole();
    void typingAsPrinted_data();
    void typingAsPrinted();

private:
    TForm1* form() const { return window_->form(); }
    std::unique_ptr<WindowFixture> window_;
};

// Solve, then Next at every pause: the title at Solve, at every pause, at the end, after End.
void TestFeedback::verdictInTitle_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QString>("end");
    QTest::newRow("no solution") << puzzles::kUnsolvable << QStringList{} << "无解";
    QTest::newRow("one solution") << puzzles::kEasy << QStringList{"第 1 个解"} << "共 1 个解";
    QTest::newRow("three solutions")
        << puzzles::kThreeSolutions << QStringList{"第 1 个解", "第 2 个解", "第 3 个解"}
        << "共 3 个解";
}

void TestFeedback::verdictInTitle() {
    QFETCH(QString, puzzle);
    QFETCH(QStringList, pauses);
    QFETCH(QString, end);
    QVERIFY(window_->Enter(puzzle));
    QCOMPARE(form()->windowTitle(), captions::kWindow);
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QCOMPARE(form()->windowTitle(), Title("解算中…"));
    for (const QString& pause : pauses) {
        QTRY_COMPARE(form()->Search(), TForm1::SearchState::Paused);
        QCOMPARE(form()->windowTitle(), Title(pause));
        QTest::mouseClick(form()->Button2, Qt::LeftButton);  // Next
    }
    QTRY_COMPARE(form()->Search(), TForm1::SearchState::Finished);
    QCOMPARE(form()->windowTitle(), Title(end));
    QTest::mouseClick(form()->Button1, Qt::LeftButton);  // End
    QCOMPARE(form()->windowTitle(), captions::kWindow);
}

void TestFeedback::refusedDigitFlashesTheClash() {
    form()->notices().SetTimes({.flashMs = 20});  // half a second in the program
    // A 5 typed at (2, 3) meets the 5s at (2, 8) in its row, (7, 3) in its column and (1, 1)
    // in its box; the one at (9, 9) does not see it.
    QString board(81, '.');
    board[1 * 9 + 7] = '5';
    board[6 * 9 + 2] = '5';
    board[0 * 9 + 0] = '5';
    board[8 * 9 + 8] = '5';
    QVERIFY(window_->Enter(board));
    WindowFixture::Click(2, 3);
    WindowFixture::Type("5");
    QCOMPARE(Ed[2][3]->Text(), QString());
    const TColor normal = clWindow;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const bool clash = (x == 2 && y == 8) || (x == 7 && y == 3) || (x == 1 && y == 1);
            QVERIFY2((Ed[x][y]->Color() != normal) == clash,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
    QCOMPARE(Ed[2][8]->palette().color(QPalette::Base), ToQColor(Ed[2][8]->Color()));
    // A moment later the grid looks as before; nothing else changed.
    QTRY_COMPARE(Ed[2][8]->Color(), normal);
    QCOMPARE(Ed[7][3]->Color(), normal);
    QCOMPARE(Ed[1][1]->Color(), normal);
    QCOMPARE(WindowFixture::Values(), board);
    QCOMPARE(form()->windowTitle(), captions::kWindow);
}

void TestFeedback::escapeEndsTheSearch_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<bool>("onCell");
    QTest::newRow("searching, focus on a cell") << puzzles::kEndless << true;
    QTest::newRow("searching, focus on a button") << puzzles::kEndless << false;
    QTest::newRow("paused, focus on a cell") << puzzles::kEasy << true;
    QTest::newRow("ended by itself") << puzzles::kUnsolvable << false;
}

void TestFeedback::escapeEndsTheSearch() {
    QFETCH(QString, puzzle);
    QFETCH(bool, onCell);
    QVERIFY(window_->Enter(puzzle));
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    if (puzzle == puzzles::kEasy) QTRY_COMPARE(form()->Search(), TForm1::SearchState::Paused);
    if (puzzle == puzzles::kUnsolvable)
        QTRY_COMPARE(form()->Search(), TForm1::SearchState::Finished);
    QWidget* focus = onCell ? static_cast<QWidget*>(Ed[9][9]) : form()->Button2;
    focus->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focus, Qt::Key_Escape);
    QCOMPARE(form()->Search(), TForm1::SearchState::Idle);
    QCOMPARE(form()->Button1->Caption(), captions::kSolve);
    QCOMPARE(form()->Button2->Caption(), captions::kFill);
    QCOMPARE(WindowFixture::Values(), puzzle);
    // Esc with no search does nothing.
    QTest::keyClick(focus, Qt::Key_Escape);
    QCOMPARE(WindowFixture::Values(), puzzle);
    QCOMPARE(form()->Button1->Caption(), captions::kSolve);
}

void TestFeedback::accessibleNames() {
    QCOMPARE(AccessibleText(Ed[1][1], QAccessible::Name), QStringLiteral("第 1 行第 1 列"));
    QCOMPARE(AccessibleText(Ed[4][7], QAccessible::Name), QStringLiteral("第 4 行第 7 列"));
    QCOMPARE(AccessibleText(Ed[9][9], QAccessible::Name), QStringLiteral("第 9 行第 9 列"));
    WindowFixture::Click(4, 7);
    WindowFixture::Type("8");
    QCOMPARE(AccessibleText(Ed[4][7], QAccessible::Value), QStringLiteral("8"));
    QCOMPARE(AccessibleText(Ed[4][8], QAccessible::Value), QString());

    // The buttons are named by their captions, which carry no mnemonic marks.
    QCOMPARE(AccessibleText(form()->Button1, QAccessible::Name), captions::kSolve);
    QCOMPARE(AccessibleText(form()->Button2, QAccessible::Name), captions::kFill);
    QCOMPARE(form()->Button1->text(), captions::kSolve);
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QCOMPARE(AccessibleText(form()->Button1, QAccessible::Name), captions::kEnd);
}

// An exception escaping a step of the search ends it as End would, and the title says so.
void TestFeedback::searchThatBreaksDownEndsCleanly() {
    QVERIFY(window_->Enter(puzzles::kEndless));
    int changes = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            auto handler = Ed[x][y]->OnChange;
            Ed[x][y]->OnChange = [this, &changes, handler](TObject* Sender) {
                if (form()->Search() == TForm1::SearchState::Running && ++changes == 50)
                    throw std::runtime_error("broken");
                handler(Sender);
            };
        }
    }
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QTRY_COMPARE(form()->Search(), TForm1::SearchState::Idle);
    QCOMPARE(form()->windowTitle(), Title(QStringLiteral("解算出错，已结束")));
    QCOMPARE(form()->Button1->Caption(), captions::kSolve);
    QCOMPARE(form()->Button2->Caption(), captions::kFill);
    QCOMPARE(WindowFixture::Values(), puzzles::kEndless);
    QCOMPARE(WindowFixture::Texts(), puzzles::kEndless);
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) QVERIFY(Ed[x][y]->FontColor() != clBlue);
    // The window goes on as before.
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QCOMPARE(form()->Search(), TForm1::SearchState::Running);
}

// A search that runs for a while (half a second in the program) shows in the title how many
// guesses it has made so far, and again every so often (four times a second); the verdicts are
// unchanged.
void TestFeedback::longSearchShowsItsProgress() {
    form()->Session().SetProgressTimes(100, 20);
    // The notice below outlasts the test, so that it is there however slowly the title moves.
    form()->notices().SetTimes({.busyMs = 600'000});
    QVERIFY(window_->Enter(puzzles::kEndless));
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QCOMPARE(form()->windowTitle(), Title(captions::kSearching));
    static const QRegularExpression progress(QStringLiteral("解算中… 已猜 ([0-9,]+) 次$"));
    const auto guesses = [this] {
        const QRegularExpressionMatch m = progress.match(form()->windowTitle());
        return m.hasMatch() ? m.captured(1).remove(',').toLongLong() : -1;
    };
    QTRY_VERIFY(guesses() > 0);
    const qint64 first = guesses();
    QTRY_VERIFY(guesses() > first);
    // A notice shows in the status line, and the progress goes on in the title meanwhile.
    WindowFixture::Click(9, 9);
    WindowFixture::Type("5");
    const QString busy = form()->StatusLine()->Shown();
    QVERIFY2(busy.contains(QStringLiteral("请先结束解算")), qPrintable(busy));
    const qint64 before = guesses();
    QTRY_VERIFY(guesses() > before);
    QCOMPARE(form()->StatusLine()->Shown(), busy);
    QTest::keyClick(form()->Button1, Qt::Key_Escape);
    QCOMPARE(form()->windowTitle(), captions::kWindow);
    QCOMPARE(form()->StatusLine()->Shown(), QString());
}

// A message tells about the last action only: the next one takes it down.
void TestFeedback::newActionReplacesTheMessage() {
    QGuiApplication::clipboard()->setText(QStringLiteral("not a puzzle"));
    WindowFixture::Click(1, 1);
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!form()->StatusLine()->Shown().isEmpty());
    QGuiApplication::clipboard()->setText(puzzles::kEasy);
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form()->StatusLine()->Shown(), QString());
    QCOMPARE(WindowFixture::Values(), puzzles::kEasy);

    QGuiApplication::clipboard()->setText(QStringLiteral("not a puzzle"));
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!form()->StatusLine()->Shown().isEmpty());
    QTest::mouseClick(form()->Button1, Qt::LeftButton);  // Solve
    QCOMPARE(form()->StatusLine()->Shown(), QString());
    QCOMPARE(form()->windowTitle(), Title(captions::kSearching));
    QTRY_COMPARE(form()->Search(), TForm1::SearchState::Paused);
    WindowFixture::Press(Qt::Key_Escape);
    QCOMPARE(form()->windowTitle(), captions::kWindow);
}

void TestFeedback::refusedDigitSaysWhy_data() {
    QTest::addColumn<int>("x");  // where the 5 already is
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("why");  // typing 5 at (2, 3)
    QTest::newRow("row") << 2 << 8 << "r2c3 不能填 5：第 2 行已经有 5（r2c8）";
    QTest::newRow("column") << 7 << 3 << "r2c3 不能填 5：第 3 列已经有 5（r7c3）";
    QTest::newRow("box") << 1 << 1 << "r2c3 不能填 5：第 1 宫已经有 5（r1c1）";
}

void TestFeedback::refusedDigitSaysWhy() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, why);
    QString board(81, '.');
    board[(x - 1) * 9 + (y - 1)] = '5';
    QVERIFY(window_->Enter(board));
    WindowFixture::Click(2, 3);
    WindowFixture::Type("5");
    QCOMPARE(Ed[2][3]->Text(), QString());
    QCOMPARE(form()->StatusLine()->Shown(), why);
    // A passing word: the next key takes it down.
    WindowFixture::Press(Qt::Key_Right);
    QCOMPARE(form()->StatusLine()->Shown(), QString());
}

void TestFeedback::wordsAboutTheGridGoWhenItChanges_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("digit") << int(Qt::Key_4) << int(Qt::NoModifier);
    QTest::newRow("clear") << int(Qt::Key_Delete) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier);
}

// Logic finds no step in an almost empty grid, and says so until the grid is another.
void TestFeedback::wordsAboutTheGridGoWhenItChanges() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QGuiApplication::clipboard()->setText(puzzles::kEasy);
    WindowFixture::Click(1, 1);
    WindowFixture::Type("1");
    WindowFixture::Click(9, 9);
    WindowFixture::PressHint();
    // Once its solutions are counted, off the UI thread.
    QTRY_VERIFY2(form()->StatusLine()->Shown().contains(QStringLiteral("逻辑找不到下一步")),
                 qPrintable(form()->StatusLine()->Shown()));
    const QString stuck = form()->StatusLine()->Shown();
    // A passing message in between does not take it away.
    form()->notices().SetTimes({.sayMs = 10});
    form()->notices().Say(QStringLiteral("passing"));
    QTRY_COMPARE(form()->StatusLine()->Shown(), stuck);

    WindowFixture::Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(!form()->StatusLine()->Shown().contains(QStringLiteral("逻辑找不到下一步")),
             qPrintable(form()->StatusLine()->Shown()));
}

void TestFeedback::filledGridSaysSo() {
    QString solved(puzzles::kEasySolution);
    const QString last = solved.mid(80, 1);
    solved[80] = '.';
    QVERIFY(window_->Enter(solved));
    QCOMPARE(form()->StatusLine()->Shown(), QString());
    WindowFixture::Click(9, 9);
    WindowFixture::Type(last);
    const QString done = form()->StatusLine()->Shown();
    QVERIFY2(done.contains(QStringLiteral("完成")), qPrintable(done));
    WindowFixture::Click(9, 9);
    WindowFixture::Press(Qt::Key_Delete);
    QCOMPARE(form()->StatusLine()->Shown(), QString());
    // Undo fills it again: the grid is complete again, and says so.
    WindowFixture::Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form()->StatusLine()->Shown(), done);
}

// A text longer than two lines shows whole: the status line grows below the client area,
// which keeps its place and size, and shrinks back for a short one.
void TestFeedback::longMessageShowsWhole() {
    TStatusLine* line = form()->StatusLine();
    const QRect client = form()->Client()->geometry();
    const int shortHeight = line->height();
    const QString text = QStringLiteral("简单染色：") + QString(40, QChar(u'长')) +
                         QStringLiteral("，所以可以删去 ") + QString(60, QChar(u'格'));
    form()->notices().Show(text);
    QTRY_VERIFY(line->height() > shortHeight);
    const QRect needed =
        line->fontMetrics().boundingRect(line->contentsRect(), Qt::TextWordWrap, text);
    QVERIFY2(
        needed.height() <= line->contentsRect().height(),
        qPrintable(
            QStringLiteral("%1 > %2").arg(needed.height()).arg(line->contentsRect().height())));
    QCOMPARE(form()->Client()->geometry(), client);
    QTRY_VERIFY(form()->height() >= form()->Client()->height() + line->height());
    form()->notices().Show(QStringLiteral("短"));
    QTRY_COMPARE(line->height(), shortHeight);
}

void TestFeedback::typingAsPrinted_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("row");  // row 1 afterwards
    QTest::addColumn<int>("column");   // where the focus is then, in row 1
    QTest::newRow("dots") << "53..7...."
                          << "53..7...." << 0;
    QTest::newRow("spaces") << "5 3  7"
                            << "5.3..7..." << 7;
    QTest::newRow("full stops") << "5。3．4"
                                << "5.3.4...." << 6;
}

void TestFeedback::typingAsPrinted() {
    QFETCH(QString, keys);
    QFETCH(QString, row);
    QFETCH(int, column);
    QVERIFY(window_->Enter(QStringLiteral(".").repeated(9) + QStringLiteral("1") +
                           QStringLiteral(".").repeated(71)));
    WindowFixture::Click(1, 1);
    WindowFixture::Type(keys);
    QCOMPARE(WindowFixture::Values().left(9), row);
    QCOMPARE(WindowFixture::Values().mid(9, 1), QStringLiteral("1"));  // passed by, not changed
    const board::CellPos focus = WindowFixture::FocusCell();
    if (column == 0)
        QCOMPARE(focus, (board::CellPos{2, 1}));
    else
        QCOMPARE(focus, (board::CellPos{1, column}));
}

QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
