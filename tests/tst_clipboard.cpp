// Copying the grid and pasting puzzles with the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include "support/boardcheck.h"
#include "support/captions.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/notices.h"
#include "ui/vcl/tstatusline.h"

namespace {

// Drives the real window through clipboard shortcuts and checks what the grid, the status line and
// the title show afterwards. A test enters a known grid, puts text on the clipboard, sends Ctrl+V
// or Ctrl+C to a chosen widget and compares the result. The paste and oneCell tables hold the
// texts with the grid and notice each must give; other tests cover a notice running out, a paste
// during a search, and copying. The order matters: the grid is entered before the paste, so a
// refused text is recognised by the old grid still standing.
const QString& kCaption = captions::kWindow;

// The easy puzzle as a grid printed in lines.
const QString kPrinted = QStringLiteral(
    "5 3 . | . 7 . | . . .\n"
    "6 . . | 1 9 5 | . . .\n"
    ". 9 8 | . . . | . 6 .\n"
    "------+-------+------\n"
    "8 . . | . 6 . | . . 3\n"
    "4 . . | 8 . 3 | . . 1\n"
    "7 . . | . 2 . | . . 6\n"
    "------+-------+------\n"
    ". 6 . | . . . | 2 8 .\n"
    ". . . | 4 1 9 | . . 5\n"
    ". . . | . 8 . | . 7 9\n");

// What stands in the grid before each paste.
const QString kBefore = QString(80, '.') + '9';

// The clipboard is filled and the focus moved before the key is sent, because the same text can
// act differently by focus: "4" on a button counts as a puzzle of 1 cell, while a single digit on
// a cell is entered there.
void Paste(QWidget* focus, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    focus->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

// QtTest runs the private slots by name: a slot ending in _data fills the table for the slot
// without that ending, which then runs once per row.
class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too, not just each test, so no row sees the grid, notice or search
    // state another one left.
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void paste_data();
    void paste();
    void messagePasses();
    void oneCharacterGoesToTheFocusedCell();
    void oneCell_data();
    void oneCell();
    void pasteEndsTheSearch();
    void copy_data();
    void copy();

private:
    // Lives from init to cleanup. Ed and the static WindowFixture calls are used only in between,
    // while there is a window behind them.
    std::unique_ptr<WindowFixture> window_;
};

// Each row gives a text, the focus, the 81 values expected afterwards and the notice. Texts that
// are refused whole expect kBefore; accepted ones expect the easy puzzle, which shows that the
// paste replaces the grid rather than adding to it.
void TestClipboard::paste_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("onCell");  // else the focus is on Fill
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("notice");  // in the status line
    const QString easy = puzzles::kEasy;
    QString zeros = easy;
    zeros.replace('.', '0');
    QString clash = easy;
    // Index 2 is r1c3, empty in the easy puzzle, and r1c1 already holds 5. The other cells are
    // still filled, so the expected grid is the easy puzzle itself, with a notice that counts 1
    // refused digit.
    clash[2] = '5';  // a second 5 in row 1
    QString clashed = easy;

    QTest::newRow("81 in one line") << easy << true << easy << QString();
    QTest::newRow("81 in one line, focus on a button") << easy << false << easy << QString();
    QTest::newRow("zeros for empty cells") << zeros << true << easy << QString();
    QTest::newRow("printed with separators and line breaks")
        << kPrinted << false << easy << QString();
    QTest::newRow("with a trailing line break") << easy + "\r\n" << true << easy << QString();
    QTest::newRow("a digit that clashes is refused as typed")
        << clash << true << easy << QStringLiteral("1 个数字与规则冲突，没有填入");
    QTest::newRow("80 cells") << easy.left(80) << true << kBefore
                              << QStringLiteral("剪贴板里有 80 格，不是 81 格");
    QTest::newRow("82 cells") << easy + "." << false << kBefore
                              << QStringLiteral("剪贴板里有 82 格，不是 81 格");
    QString spaced;
    // The 82 cells become 164 characters, yet the notice must say 82: it counts cells, not
    // characters.
    for (const QChar c : easy + ".") spaced += QString(c) + " ";
    QTest::newRow("82 cells, spaced")
        << spaced << false << kBefore << QStringLiteral("剪贴板里有 82 格，不是 81 格");
    QTest::newRow("a line of a collection, with its comment") << easy + "  # easy\n"
                                                              << true << easy << QString();
    QString letter = easy;
    // Index 40 is r5c5, in the middle of the text, so 40 good cells come before the letter. The
    // grid must still be kBefore: nothing is filled in until the whole text has been read.
    letter[40] = 'x';
    QTest::newRow("a letter") << letter << true << kBefore
                              << QStringLiteral("剪贴板里有无法识别的字符“x”");
    QTest::newRow("nothing") << QString() << false << kBefore << QStringLiteral("剪贴板里没有数独");
    QTest::newRow("one letter") << "x" << true << kBefore
                                << QStringLiteral("剪贴板里有无法识别的字符“x”");
    QString nul = easy;
    // Inserted, not replaced, so all 81 cells are still there. Ending the text at the NUL would
    // report 40 cells, and skipping it would accept the puzzle; the row rules out both.
    nul.insert(40, QChar(0));
    QTest::newRow("a NUL after the 40th cell")
        << nul << true << kBefore << QStringLiteral("剪贴板里有控制字符 U+0000");
    QTest::newRow("a control character")
        << QChar(0x1B) + easy << true << kBefore << QStringLiteral("剪贴板里有控制字符 U+001B");
    QTest::newRow("an invisible format character")
        << QChar(0x200E) + easy << true << kBefore
        << QStringLiteral("剪贴板里有无法识别的字符 U+200E");
    QString stops = easy;
    stops.replace('.', QChar(0x3002));
    QTest::newRow("ideographic full stops for empty cells") << stops << true << easy << QString();
    QString superscript = easy;
    superscript[1] = QChar(0xB2);
    QTest::newRow("a superscript digit in a puzzle")
        << superscript << true << kBefore
        << QStringLiteral("剪贴板里有无法识别的字符“²”（U+00B2）");
    // Text made of skippable characters alone has no cells, and gets the notice for no puzzle
    // instead of a count of 0.
    QTest::newRow("only separators") << " |-+\n"
                                     << true << kBefore << QStringLiteral("剪贴板里没有数独");
    // The 81 cells are valid and spaces are skippable, so only the length, 81 + 65536 = 65617
    // characters, can cause the refusal.
    QTest::newRow("over the size cap") << easy + QString(64 * 1024, ' ') << true << kBefore
                                       << QStringLiteral("剪贴板里的文字太长，不是数独");
    QTest::newRow("ten megabytes") << QString(10'000'000, '1') << false << kBefore
                                   << QStringLiteral("剪贴板里的文字太长，不是数独");
    QTest::newRow("one digit, focus on a button")
        << "4" << false << kBefore << QStringLiteral("剪贴板里有 1 格，不是 81 格");
}

void TestClipboard::paste() {
    QFETCH(QString, clipboard);
    QFETCH(bool, onCell);
    QFETCH(QString, values);
    QFETCH(QString, notice);
    QVERIFY(window_->Enter(kBefore));
    // The cast gives both branches of the conditional one type, since a cell and a button are
    // different classes.
    QWidget* focus = onCell ? static_cast<QWidget*>(Ed[5][5]) : window_->form()->Button2;
    Paste(focus, clipboard);
    QCOMPARE(WindowFixture::Values(), values);
    // Values and Texts are both compared, so the stored digits and what the cells display cannot
    // drift apart unnoticed.
    QCOMPARE(WindowFixture::Texts(), values);
    QCOMPARE(window_->form()->StatusLine()->Shown(), notice);
    QCOMPARE(window_->form()->windowTitle(), kCaption);
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

// A notice in the status line goes after a while (a few seconds in the program, a moment
// here); the grid stays.
void TestClipboard::messagePasses() {
    // Set before the paste, so that the notice it raises already runs on the short time.
    window_->form()->notices().SetTimes({.sayMs = 20});
    QVERIFY(window_->Enter(kBefore));
    Paste(window_->form()->Button2, QStringLiteral("12345"));
    // Checked before the event loop runs again, so the 20 ms cannot have ended the notice yet; the
    // QTRY_COMPARE after it then processes events until the line is empty.
    QVERIFY(!window_->form()->StatusLine()->Shown().isEmpty());
    QTRY_COMPARE(window_->form()->StatusLine()->Shown(), QString());
    QCOMPARE(WindowFixture::Values(), kBefore);
}

void TestClipboard::oneCharacterGoesToTheFocusedCell() {
    QVERIFY(window_->Enter(kBefore));
    WindowFixture::Click(3, 3);
    QGuiApplication::clipboard()->setText("6");
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Ed[3][3]->Text(), QStringLiteral("6"));
    QCOMPARE(WindowFixture::FocusCell(), (board::CellPos{3, 4}));  // as after typing 6
    // A 9 would clash with the one at (9, 9): refused as typed, the cell stays empty.
    WindowFixture::Click(5, 9);
    QGuiApplication::clipboard()->setText("9");
    WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Ed[5][9]->Text(), QString());
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

// One cell's worth of text, arriving the three ways a person enters it into the focused cell
// (empty, between 1 and 9 in its row): keys, an input method's commit, a paste. Every way reads
// digits the same: ASCII and full-width ones only, one digit among skippable characters.
void TestClipboard::oneCell_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");    // the cell's text after it, empty when refused
    QTest::addColumn<QString>("notice");  // in the status line
    const QString refusedPaste = QStringLiteral("剪贴板里有 %1 格，不是 81 格");
    const QString strayPaste = QStringLiteral("剪贴板里有无法识别的字符“%1”");
    for (const QString way : {"key", "input method", "paste"}) {
        const bool paste = way == "paste";
        // Starts a row whose first column is already filled with the way; the caller streams the
        // other three: text, cell and notice. The way in the row's name keeps names distinct
        // across the three passes.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(way + ": " + name)) << way;
        };
        row("ASCII digit") << "5"
                           << "5" << QString();
        row("full-width digit") << "５"
                                << "5" << QString();
        row("superscript two") << "²"
                               << ""
                               << (paste ? strayPaste.arg(QStringLiteral("²")) +
                                               QStringLiteral("（U+00B2）")
                                         : QString());
        // Unicode classes this as a decimal digit of value 3, so a reader built on QChar::isDigit
        // would take it. The row holds all three ways to the narrower set.
        row("Arabic-Indic three") << "٣"
                                  << ""
                                  << (paste ? strayPaste.arg(QStringLiteral("٣")) +
                                                  QStringLiteral("（U+0663）")
                                            : QString());
        row("letter") << "a"
                      << "" << (paste ? strayPaste.arg('a') : QString());
        if (way == "key") continue;  // a key carries one character
        row("digit among spaces") << " 5 "
                                  << "5" << QString();
        row("digit after a minus") << "-5"
                                   << "5" << QString();
        row("digit between bars") << "|7|"
                                  << "7" << QString();
        row("full-width digit and line break") << "６\n"
                                               << "6" << QString();
        // One digit is not enough if the rest cannot be skipped: the 4 must not be entered. Only a
        // paste explains the refusal; the input method leaves the status line empty.
        row("digit and letter") << "4a"
                                << "" << (paste ? strayPaste.arg('a') : QString());
        row("three digits") << "123"
                            << "" << (paste ? refusedPaste.arg(3) : QString());
        // It stands for one empty cell, as in a pasted puzzle, so the paste reports 1 cell and the
        // focused cell gets no digit.
        row("ideographic full stop") << "。"
                                     << "" << (paste ? refusedPaste.arg(1) : QString());
    }
}

void TestClipboard::oneCell() {
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QFETCH(QString, notice);
    // Row 1 holds 1 and 9 at its ends and the other rows are empty, so the accepted digits 5, 6
    // and 7 clash with nothing at r1c5.
    QVERIFY(window_->Enter(QStringLiteral("1.......9") + QString(72, '.')));
    WindowFixture::Click(1, 5);
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus, Ed[1][5]);
    if (way == "key") {
        // The character travels in the event's text with an unknown key code, which lets the test
        // send characters that have no Qt key of their own.
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, text, Qt::NoModifier);
    } else if (way == "input method") {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(focus, &commit);
    } else {
        QGuiApplication::clipboard()->setText(text);
        WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(Ed[1][5]->Text(), cell);
    // Offset 4 in the 81 values is r1c5. An empty cell is "." there but an empty string in the
    // cell's own text.
    QCOMPARE(WindowFixture::Values().mid(4, 1), cell.isEmpty() ? QStringLiteral(".") : cell);
    QCOMPARE(window_->form()->StatusLine()->Shown(), notice);
    QCOMPARE(window_->form()->windowTitle(), kCaption);
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

void TestClipboard::pasteEndsTheSearch() {
    TForm1* form = window_->form();
    QVERIFY(window_->Enter(puzzles::kEndless));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    // Waits until the search has visibly changed the grid; otherwise the paste might come before
    // its first step and prove nothing about ending it.
    QTRY_VERIFY(WindowFixture::Texts() != puzzles::kEndless);
    Paste(form->Button2, puzzles::kEasy);
    QCOMPARE(form->Search(), TForm1::SearchState::Idle);
    QCOMPARE(form->Button1->Caption(), captions::kSolve);
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasy));
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) QVERIFY(Ed[x][y]->FontColor() != clBlue);
    // Lets the event loop run, so a step of the old search still waiting there would get its
    // chance to write over the pasted puzzle.
    QTest::qWait(50);
    QCOMPARE(WindowFixture::Values(), QString(puzzles::kEasy));
}

void TestClipboard::copy_data() {
    QTest::addColumn<bool>("onCell");
    QTest::newRow("focus on a cell") << true;
    QTest::newRow("focus on a button") << false;
}

void TestClipboard::copy() {
    QFETCH(bool, onCell);
    QVERIFY(window_->Enter(puzzles::kEasy));
    QWidget* focus = onCell ? static_cast<QWidget*>(Ed[1][1]) : window_->form()->Button1;
    focus->setFocus(Qt::TabFocusReason);  // a cell's digit selected, as Ctrl+C would copy it
    // Without this the second row could pass on the text the first one copied, as both expect the
    // same puzzle.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString(puzzles::kEasy));
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
