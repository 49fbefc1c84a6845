// The main window: its layout, and the cells' handlers driven by real key and mouse events.
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include "board/tables.h"
#include "support/boardcheck.h"
#include "support/captions.h"
#include "support/window.h"

namespace {

const QString kEmpty(81, '.');

// An empty board with the given digits, each {row, column, digit}.
QString With(std::initializer_list<std::array<int, 3>> digits) {
    QString s = kEmpty;
    for (const auto& [x, y, d] : digits) s[(x - 1) * 9 + (y - 1)] = QChar('0' + d);
    return s;
}

}  // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void startUp();
    void layoutAndPositionRule();
    void cellLooks();
    void tabOrder();
    void typing_data();
    void typing();
    void focusSelects();
    void onlyOneDigitReachesTheBoard_data();
    void onlyOneDigitReachesTheBoard();

private:
    std::unique_ptr<WindowFixture> window_;
};

void TestWindow::startUp() {
    TForm1* form = window_->form();
    QCOMPARE(form->windowTitle(), captions::kWindow);
    QCOMPARE(form->ClientWidth(), 315);
    QCOMPARE(form->ClientHeight(), 357);
    QCOMPARE(form->minimumSize(), form->maximumSize());  // not resizable by dragging
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);

    QCOMPARE(form->Button1->Caption(), captions::kSolve);
    QCOMPARE(form->Button1->geometry(), QRect(8, 315, 145, 34));
    QCOMPARE(form->Button2->Caption(), captions::kFill);
    QCOMPARE(form->Button2->geometry(), QRect(162, 315, 145, 34));
    QCOMPARE(QApplication::focusWidget(), form->Button1);

    QCOMPARE(WindowFixture::Texts(), kEmpty);
    QCOMPARE(board::Map, board::TMap{});
    QCOMPARE(board::F, board::TCounts{});
}

void TestWindow::layoutAndPositionRule() {
    QCOMPARE(Ed[1][1]->pos(), QPoint(9, 9));
    QCOMPARE(Ed[9][9]->pos(), QPoint(272, 272));
    const int offsets[] = {0, 9, 42, 74, 108, 141, 173, 207, 240, 272};
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const TEdit* cell = Ed[x][y];
            QVERIFY(cell);
            const QString at = QStringLiteral("cell (%1, %2)").arg(x).arg(y);
            // From the cell to its pixels...
            QVERIFY2(cell->Left() == offsets[y] && cell->Top() == offsets[x], qPrintable(at));
            QVERIFY2(cell->size() == QSize(34, 34), qPrintable(at));
            // ...and from the pixels back to the cell.
            QVERIFY2(cell->Top() / 34 + 1 == x, qPrintable(at));
            QVERIFY2(cell->Left() / 34 + 1 == y, qPrintable(at));
            QVERIFY2(window_->form()->Client()->childAt(offsets[y], offsets[x]) == cell,
                     qPrintable(at));
        }
    }
}

void TestWindow::cellLooks() {
    const TEdit* cell = Ed[5][5];
    QCOMPARE(cell->font().pointSize(), 18);
    QCOMPARE(cell->alignment(), Qt::AlignCenter);
    QCOMPARE(cell->maxLength(), 1);
    QVERIFY(!cell->hasFrame());
    QCOMPARE(cell->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(cell->FontColor(), clWindowText);
    QVERIFY(cell->isVisible());
}

void TestWindow::tabOrder() {
    TForm1* form = window_->form();
    WindowFixture::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Button2);
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            WindowFixture::Press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Ed[x][y]);
        }
    }
    // Back from the first cell: Shift+Tab goes to Fill. Were it passed to the key handler
    // as a key, the arrow ring would have taken it to (9, 9) instead.
    WindowFixture::Click(1, 1);
    WindowFixture::Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->Button2);
}

// Keys: digits as typed, '<' '>' '^' 'v' the arrows, 'B' Backspace, 'D' Delete.
void TestWindow::typing_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("x");  // the cell clicked first
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("focusX");
    QTest::addColumn<int>("focusY");

    QTest::newRow("accepted digit steps right")
        << kEmpty << 2 << 3 << "5" << With({{2, 3, 5}}) << 2 << 4;
    QTest::newRow("digit breaks its row")
        << With({{2, 9, 5}}) << 2 << 3 << "5" << With({{2, 9, 5}}) << 2 << 3;
    QTest::newRow("digit breaks its column")
        << With({{8, 3, 5}}) << 2 << 3 << "5" << With({{8, 3, 5}}) << 2 << 3;
    QTest::newRow("digit breaks its box")
        << With({{1, 1, 5}}) << 2 << 3 << "5" << With({{1, 1, 5}}) << 2 << 3;
    QTest::newRow("replaced by an allowed digit")
        << With({{2, 3, 5}}) << 2 << 2 << ">7" << With({{2, 3, 7}}) << 2 << 4;
    QTest::newRow("refused replacement takes the old digit out")
        << With({{2, 3, 5}, {2, 8, 7}}) << 2 << 2 << ">7" << With({{2, 8, 7}}) << 2 << 3;
    QTest::newRow("0 into an empty cell") << kEmpty << 2 << 3 << "0" << kEmpty << 2 << 3;
    QTest::newRow("0 over a digit") << With({{2, 3, 5}}) << 2 << 2 << ">0" << kEmpty << 2 << 3;
    QTest::newRow("Delete") << With({{2, 3, 5}}) << 2 << 2 << ">D" << kEmpty << 2 << 3;
    QTest::newRow("Backspace") << With({{2, 3, 5}}) << 2 << 2 << ">B" << kEmpty << 2 << 3;
    QTest::newRow("the same digit again")
        << With({{2, 3, 5}}) << 2 << 2 << ">5" << With({{2, 3, 5}}) << 2 << 3;
    QTest::newRow("digit at a row's end steps to the next row")
        << kEmpty << 4 << 9 << "5" << With({{4, 9, 5}}) << 5 << 1;
    QTest::newRow("digit at (9, 9) steps to (1, 1)")
        << kEmpty << 9 << 9 << "5" << With({{9, 9, 5}}) << 1 << 1;
    QTest::newRow("digits in a row")
        << kEmpty << 1 << 1 << "123" << With({{1, 1, 1}, {1, 2, 2}, {1, 3, 3}}) << 1 << 4;
    QTest::newRow("left of (1, 1)") << kEmpty << 1 << 1 << "<" << kEmpty << 9 << 9;
    QTest::newRow("right of (9, 9)") << kEmpty << 9 << 9 << ">" << kEmpty << 1 << 1;
    QTest::newRow("left at a row's start") << kEmpty << 5 << 1 << "<" << kEmpty << 4 << 9;
    QTest::newRow("right at a row's end") << kEmpty << 5 << 9 << ">" << kEmpty << 6 << 1;
    QTest::newRow("up from row 1") << kEmpty << 1 << 4 << "^" << kEmpty << 9 << 4;
    QTest::newRow("down from row 9") << kEmpty << 9 << 6 << "v" << kEmpty << 1 << 6;
    QTest::newRow("up and down inside") << kEmpty << 5 << 5 << "^^v" << kEmpty << 4 << 5;
}

void TestWindow::typing() {
    QFETCH(QString, board);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, keys);
    QFETCH(QString, values);
    QFETCH(int, focusX);
    QFETCH(int, focusY);

    QVERIFY(window_->Enter(board));
    WindowFixture::Click(x, y);
    QCOMPARE(WindowFixture::FocusCell(), (board::CellPos{x, y}));
    for (const QChar k : keys) {
        switch (k.toLatin1()) {
            case '<':
                WindowFixture::Press(Qt::Key_Left);
                break;
            case '>':
                WindowFixture::Press(Qt::Key_Right);
                break;
            case '^':
                WindowFixture::Press(Qt::Key_Up);
                break;
            case 'v':
                WindowFixture::Press(Qt::Key_Down);
                break;
            case 'B':
                WindowFixture::Press(Qt::Key_Backspace);
                break;
            case 'D':
                WindowFixture::Press(Qt::Key_Delete);
                break;
            default:
                WindowFixture::Type(QString(k));
                break;
        }
    }
    QCOMPARE(WindowFixture::Values(), values);
    QCOMPARE(WindowFixture::Texts(), values);
    QCOMPARE(WindowFixture::FocusCell(), (board::CellPos{focusX, focusY}));
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

void TestWindow::focusSelects() {
    QVERIFY(window_->Enter(With({{3, 3, 4}, {3, 5, 6}})));
    // Arriving by arrow key: the digit is selected and typing replaces it.
    WindowFixture::Click(3, 2);
    WindowFixture::Press(Qt::Key_Right);
    QCOMPARE(Ed[3][3]->selectedText(), QStringLiteral("4"));
    // Arriving by Tab: selected too.
    WindowFixture::Press(Qt::Key_Tab);
    WindowFixture::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Ed[3][5]);
    QCOMPARE(Ed[3][5]->selectedText(), QStringLiteral("6"));
    WindowFixture::Type("8");
    QCOMPARE(WindowFixture::Values(), With({{3, 3, 4}, {3, 5, 8}}));
    // A mouse click does not select, so a digit typed there finds the cell full.
    WindowFixture::Click(3, 3);
    QVERIFY(!Ed[3][3]->hasSelectedText());
    WindowFixture::Type("9");
    QCOMPARE(WindowFixture::Values(), With({{3, 3, 4}, {3, 5, 8}}));
    // Focusing the focused cell changes nothing, its selection included.
    Ed[3][3]->setSelection(0, 0);
    Ed[3][3]->SetFocus();
    QVERIFY(!Ed[3][3]->hasSelectedText());
}

// Text that is not one digit, typed or pasted into a cell holding 5: it never reaches the
// board. One digit on the clipboard, with nothing but spaces or grid characters around it, goes
// in as typing it would; other text is not a puzzle and leaves the grid as it was.
void TestWindow::onlyOneDigitReachesTheBoard_data() {
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("values");
    const QString five = With({{4, 4, 5}});
    QTest::newRow("a letter typed is not taken") << false << "a" << five;
    QTest::newRow("a sign typed is not taken") << false << "-" << five;
    QTest::newRow("one digit pasted") << true << "7" << With({{4, 4, 7}});
    QTest::newRow("one digit among spaces pasted") << true << " 7 " << With({{4, 4, 7}});
    QTest::newRow("a letter pasted") << true << "x" << five;
    QTest::newRow("several digits pasted") << true << "12" << five;
    QTest::newRow("a digit after a minus pasted") << true << "-1" << With({{4, 4, 1}});
}

void TestWindow::onlyOneDigitReachesTheBoard() {
    QFETCH(bool, paste);
    QFETCH(QString, text);
    QFETCH(QString, values);
    QVERIFY(window_->Enter(With({{4, 4, 5}})));
    WindowFixture::Click(4, 3);
    WindowFixture::Press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), Ed[4][4]);
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        WindowFixture::Press(Qt::Key_V, Qt::ControlModifier);
    } else {
        WindowFixture::Type(text);
    }
    QCOMPARE(WindowFixture::Values(), values);
    QCOMPARE(WindowFixture::Texts(), values);
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
