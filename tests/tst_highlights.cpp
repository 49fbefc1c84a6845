// The highlights around the cell with the focus, driven by real key and mouse events: which
// cells are tinted, how the tints follow the grid and the palette, 高亮 turning them off, and
// the caret of an empty cell kept out of the candidates.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QStyleHints>
#include <QtTest>

#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/gridoverlay.h"
#include "ui/highlights.h"
#include "ui/hints.h"
#include "ui/layout.h"
#include "ui/marks.h"

using State = TForm1::SearchState;

namespace {

// Cells as text, "r1c1 r8c9", in reading order.
QString Cells(const Tints& tints, Tint tint) {
    QStringList cells;
    for (int i = 1; i <= board::kSize; ++i)
        for (int j = 1; j <= board::kSize; ++j)
            if (tints[i][j] == tint) cells << QStringLiteral("r%1c%2").arg(i).arg(j);
    return cells.join(' ');
}

int Count(const Tints& tints, Tint tint) {
    int n = 0;
    for (const auto& row : tints) n += int(std::count(row.begin(), row.end(), tint));
    return n;
}

// The window's client area as drawn, the overlay over the cells.
QImage Drawn() {
    QApplication::processEvents();
    return Form1->Client()->grab().toImage();
}

// A point of cell at away from its digit, its candidates and the focus frame.
QPoint Corner(board::CellPos at) {
    return {layout::kCellOffset[at.y] + 6, layout::kCellOffset[at.x] + 4};
}

QColor At(const QImage& image, board::CellPos at) {
    return image.pixelColor(Corner(at));
}

// How far apart two colours are, channel by channel.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Pixels of the cell itself, without the overlay, as dark as text, inside its border: the
// caret, in an empty cell.
int InkIn(board::CellPos at) {
    const QImage image = Ed[at.x][at.y]->grab().toImage();
    const QColor base = Ed[at.x][at.y]->palette().color(QPalette::Base);
    int ink = 0;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (Distance(image.pixelColor(x, y), base) > 200) ++ink;
    return ink;
}

}  // namespace

class TestHighlights : public QObject {
    Q_OBJECT
private slots:
    // A caret that blinks would come and go between two looks at it.
    void initTestCase() { QGuiApplication::styleHints()->setCursorFlashTime(0); }
    void init() {
        window_ = std::make_unique<WindowFixture>();
        QVERIFY(window_->Enter(puzzles::kEasy));
    }
    void cleanup() { window_.reset(); }

    void onByDefault();
    void followsTheFocus_data();
    void followsTheFocus();
    void followsTheDigits();
    void turnedOff();
    void drawnInThePalette_data();
    void drawnInThePalette();
    void focusedDigitsCandidates();
    void caretOverCandidates_data();
    void caretOverCandidates();
    void caretComesBack();
    void followsTheFocusWhileInactive();
    void duringASearch();
    void drawnAtASolution();

private:
    Highlights& highlights() const { return window_->form()->highlights(); }
    std::unique_ptr<WindowFixture> window_;
};

void TestHighlights::onByDefault() {
    QAction* item = menus::Item(QStringLiteral("高亮"));
    QVERIFY(item);
    QVERIFY(item->isCheckable());
    QVERIFY(item->isChecked());
    QVERIFY(highlights().On());
    // The digits typed in have moved the focus on, cell by cell.
    QCOMPARE(highlights().Focus(), WindowFixture::FocusCell());
    QVERIFY(highlights().Focus().x != 0);
    // On a button no cell is marked.
    WindowFixture::Click(1, 1);
    WindowFixture::Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Form1->Button2);
    QCOMPARE(highlights().Focus(), (board::CellPos{0, 0}));
    QCOMPARE(Count(highlights().Tinted(), Tint::None), 10 * 10);
}

// A digit written while another window is active moves the window's focus without Qt telling
// of it: the mark follows all the same.
void TestHighlights::followsTheFocusWhileInactive() {
    WindowFixture::Click(5, 5);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!Form1->isActiveWindow());
    Form1->Write(1, 3, 4);  // r1c3 takes 4; the focus steps on to r1c4
    QCoreApplication::processEvents();
    QCOMPARE(Form1->CellAt(Form1->focusWidget()), (board::CellPos{1, 4}));
    QCOMPARE(highlights().Focus(), (board::CellPos{1, 4}));
}

// The easy puzzle: 5 in r1c1, r2c6 and r8c9; 3 in r1c2, r4c9 and r5c6; 6 in r2c1, r3c8,
// r4c5, r6c9 and r7c2.
void TestHighlights::followsTheFocus_data() {
    QTest::addColumn<int>("x");  // the cell clicked
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("keys");  // then pressed: '>' '<' '^' 'v' the arrows, 'T' Tab
    QTest::addColumn<int>("focusX");
    QTest::addColumn<int>("focusY");
    QTest::addColumn<QString>("digits");  // the other cells holding the focused digit

    QTest::newRow("click on an empty cell") << 5 << 5 << "" << 5 << 5 << "";
    QTest::newRow("click on a digit") << 1 << 1 << "" << 1 << 1 << "r2c6 r8c9";
    QTest::newRow("five cells hold it") << 4 << 5 << "" << 4 << 5 << "r2c1 r3c8 r6c9 r7c2";
    QTest::newRow("arrow key") << 1 << 1 << ">" << 1 << 2 << "r4c9 r5c6";
    QTest::newRow("arrow around the edge") << 1 << 1 << "<" << 9 << 9 << "r2c5 r3c2 r8c6";
    QTest::newRow("Tab") << 4 << 4 << "T" << 4 << 5 << "r2c1 r3c8 r6c9 r7c2";
}

void TestHighlights::followsTheFocus() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, keys);
    QFETCH(int, focusX);
    QFETCH(int, focusY);
    QFETCH(QString, digits);
    WindowFixture::Click(x, y);
    for (const QChar key : keys) {
        const Qt::Key keyOf = key == '>'   ? Qt::Key_Right
                              : key == '<' ? Qt::Key_Left
                              : key == '^' ? Qt::Key_Up
                              : key == 'v' ? Qt::Key_Down
                                           : Qt::Key_Tab;
        WindowFixture::Press(keyOf);
    }
    const board::CellPos focus{focusX, focusY};
    QCOMPARE(WindowFixture::FocusCell(), focus);
    QCOMPARE(highlights().Focus(), focus);

    const Tints tints = highlights().Tinted();
    QCOMPARE(Cells(tints, Tint::Focus), QStringLiteral("r%1c%2").arg(focusX).arg(focusY));
    QCOMPARE(Cells(tints, Tint::Digit), digits);
    // The rest of its row, column and box, filled or not: no other cell of them holds its
    // digit.
    QCOMPARE(Count(tints, Tint::Unit), 8 + 8 + 4);
    for (int n = 1; n <= board::kSize; ++n) {
        if (n != focusY) QCOMPARE(tints[focusX][n], Tint::Unit);
        if (n != focusX) QCOMPARE(tints[n][focusY], Tint::Unit);
    }
    const int boxX = (focusX - 1) / 3 * 3 + 1;
    const int boxY = (focusY - 1) / 3 * 3 + 1;
    for (int i = boxX; i < boxX + 3; ++i)
        for (int j = boxY; j < boxY + 3; ++j)
            QVERIFY(tints[i][j] == (i == focusX && j == focusY ? Tint::Focus : Tint::Unit));

    // Drawn: the digit's cells stronger than the units', both apart from an untouched cell.
    const QImage image = Drawn();
    const QColor plain = At(image, {focusX <= 3 ? 9 : 1, focusY <= 3 ? 8 : 2});
    const QColor unit = At(image, {focusX, focusY == 9 ? 1 : 9});
    QVERIFY(plain != unit);
    if (!digits.isEmpty()) {
        const board::CellPos first{digits.mid(1, 1).toInt(), digits.mid(3, 1).toInt()};
        QVERIFY(Distance(At(image, first), plain) > Distance(unit, plain));
    }
}

void TestHighlights::followsTheDigits() {
    // Typed: the focus moves on to an empty cell, whose digit is none.
    WindowFixture::Click(1, 3);
    WindowFixture::Type(QStringLiteral("4"));
    QCOMPARE(highlights().Focus(), (board::CellPos{1, 4}));
    QCOMPARE(Cells(highlights().Tinted(), Tint::Digit), QString());
    const QColor untinted = At(Drawn(), {5, 1});
    WindowFixture::Press(Qt::Key_Left);
    QCOMPARE(Cells(highlights().Tinted(), Tint::Digit), QStringLiteral("r5c1 r8c4"));
    QVERIFY(At(Drawn(), {5, 1}) != untinted);

    // Deleted: the cell keeps the focus and has no digit to share.
    WindowFixture::Press(Qt::Key_Delete);
    QCOMPARE(highlights().Focus(), (board::CellPos{1, 3}));
    QCOMPARE(Cells(highlights().Tinted(), Tint::Digit), QString());
    QCOMPARE(At(Drawn(), {5, 1}), untinted);

    // Taken out elsewhere (code writes as typing does): the focus stays, the tint goes.
    WindowFixture::Click(1, 1);
    QCOMPARE(Cells(highlights().Tinted(), Tint::Digit), QStringLiteral("r2c6 r8c9"));
    const QImage was = Drawn();
    Ed[8][9]->SetText(QString());
    QCOMPARE(highlights().Focus(), (board::CellPos{1, 1}));
    QCOMPARE(Cells(highlights().Tinted(), Tint::Digit), QStringLiteral("r2c6"));
    const QImage now = Drawn();
    QCOMPARE(At(was, {8, 9}), At(was, {2, 6}));
    QVERIFY(At(now, {8, 9}) != At(now, {2, 6}));
}

void TestHighlights::turnedOff() {
    Form1->Button1->setFocus();
    const QImage untouched = Drawn();
    WindowFixture::Click(4, 5);
    QVERIFY(Count(highlights().Tinted(), Tint::None) < 10 * 10);
    QVERIFY(Drawn() != untouched);

    QAction* item = menus::Item(QStringLiteral("高亮"));
    QVERIFY(item);
    item->trigger();
    QVERIFY(!highlights().On());
    QVERIFY(!item->isChecked());
    QCOMPARE(Count(highlights().Tinted(), Tint::None), 10 * 10);
    // The focus is still known; nothing of it is drawn but the caret, in a cell with a digit
    // its selection.
    QCOMPARE(highlights().Focus(), (board::CellPos{4, 5}));
    QVERIFY(!Form1->Client()->findChild<GridOverlay*>()->isVisible());
    WindowFixture::Click(1, 1);
    QCOMPARE(Count(highlights().Tinted(), Tint::None), 10 * 10);
    // Back where the focus was at the start, the window is drawn as it was.
    Form1->Button1->setFocus();
    QCOMPARE(Drawn(), untouched);

    // Back on, the next focus is marked again.
    item->trigger();
    QVERIFY(highlights().On());
    WindowFixture::Click(1, 1);
    QCOMPARE(Cells(highlights().Tinted(), Tint::Digit), QStringLiteral("r2c6 r8c9"));
    QVERIFY(Drawn() != untouched);
}

// Tints laid over the base: a unit's cells lightly, the digit's more, towards the selection
// colour, on a light base and a dark one.
void TestHighlights::drawnInThePalette_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("highlight");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black) << QColor(48, 140, 198);
    QTest::newRow("dark") << QColor(30, 30, 30) << QColor(230, 230, 230) << QColor(42, 130, 218);
    QTest::newRow("dark, orange selection")
        << QColor(30, 30, 30) << QColor(230, 230, 230) << QColor(230, 120, 20);
}

void TestHighlights::drawnInThePalette() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, highlight);
    QPalette palette = Form1->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, highlight);
    Form1->setPalette(palette);
    WindowFixture::Click(1, 1);
    const QImage image = Drawn();
    const QColor plain = At(image, {9, 4});
    const QColor unit = At(image, {5, 1});
    const QColor digit = At(image, {2, 6});
    QCOMPARE(plain, base);
    // Lighter than the selection colour itself, so that the digits stay readable.
    QVERIFY(Distance(unit, base) > 0);
    QVERIFY(Distance(unit, base) < Distance(digit, base));
    QVERIFY(Distance(digit, base) < Distance(highlight, base));
    QVERIFY(Distance(unit, highlight) < Distance(base, highlight));
    QVERIFY(Distance(digit, highlight) < Distance(unit, highlight));
    // Only the paper takes the tint: the digits' ink in a tinted cell is the text's colour.
    auto inkOf = [&image, text](board::CellPos at) {
        int ink = 0;
        const QRect cell(layout::kCellOffset[at.y], layout::kCellOffset[at.x], layout::kCellSize,
                         layout::kCellSize);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixelColor(x, y) == text) ++ink;
        return ink;
    };
    if (base.lightnessF() >= 0.5) {
        QVERIFY(inkOf({5, 1}) > 0);
        QVERIFY(inkOf({2, 6}) > 0);
    }
}

// In the candidate view the focused digit's candidates are drawn in a colour; the others are
// grey.
void TestHighlights::focusedDigitsCandidates() {
    WindowFixture::Press(Qt::Key_M, Qt::ControlModifier);
    // An empty cell outside r1c1's units where 5 is a candidate.
    const auto candidates = board::Candidates(TForm1::Grid(), Form1->marks().Shown());
    board::CellPos cell{0, 0};
    for (int i = 4; i <= board::kSize && cell.x == 0; ++i)
        for (int j = 4; j <= board::kSize && cell.x == 0; ++j)
            if (candidates[i][j] & (1u << 5)) cell = {i, j};
    QVERIFY(cell.x != 0);
    // 5 stands in the middle of the cell's candidates, as on a keypad.
    auto colouredFive = [cell] {
        const QImage image = Drawn();
        const int left = layout::kCellOffset[cell.y];
        const int top = layout::kCellOffset[cell.x];
        int coloured = 0;
        for (int y = top + 12; y < top + 22; ++y)
            for (int x = left + 12; x < left + 22; ++x)
                if (image.pixelColor(x, y).hsvSaturation() > 100) ++coloured;
        return coloured;
    };
    WindowFixture::Click(1, 2);  // a 3
    QCOMPARE(colouredFive(), 0);
    WindowFixture::Click(1, 1);  // a 5
    QVERIFY(colouredFive() > 0);
    highlights().SetOn(false);
    QCOMPARE(colouredFive(), 0);
}

// The caret of the focused cell against the candidate view, with the highlights on or off.
void TestHighlights::caretOverCandidates_data() {
    QTest::addColumn<bool>("candidates");
    QTest::addColumn<bool>("on");  // the highlights
    QTest::addColumn<bool>("caret");

    QTest::newRow("no candidates") << false << true << true;
    QTest::newRow("no candidates, highlights off") << false << false << true;
    QTest::newRow("candidates") << true << true << false;
    QTest::newRow("candidates, highlights off") << true << false << false;
}

void TestHighlights::caretOverCandidates() {
    QFETCH(bool, candidates);
    QFETCH(bool, on);
    QFETCH(bool, caret);
    highlights().SetOn(on);
    if (candidates) WindowFixture::Press(Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(Form1->hints().CandidatesShown(), candidates);
    const board::CellPos empty{1, 3};
    WindowFixture::Click(empty.x, empty.y);
    QCOMPARE(Ed[1][3]->CaretWhenEmpty(), caret);
    QCOMPARE(InkIn(empty) > 0, caret);
    // The candidates stand over no caret, and the cell is still marked as the focused one.
    const QImage image = Drawn();
    const QColor frame =
        image.pixelColor(layout::kCellOffset[empty.y] + 2, layout::kCellOffset[empty.x] + 17);
    const QColor base = Ed[1][3]->palette().color(QPalette::Base);
    QCOMPARE(Distance(frame, base) > 60, on || candidates);
}

void TestHighlights::caretComesBack() {
    WindowFixture::Press(Qt::Key_M, Qt::ControlModifier);
    WindowFixture::Click(1, 3);
    QCOMPARE(InkIn({1, 3}), 0);
    // Over a digit the cell draws what it always draws, and once the digit goes, no caret.
    WindowFixture::Click(1, 1);
    QVERIFY(Ed[1][3]->CaretWhenEmpty());
    WindowFixture::Press(Qt::Key_Delete);
    QCOMPARE(highlights().Focus(), (board::CellPos{1, 1}));
    QCOMPARE(InkIn({1, 1}), 0);
    // The candidate view off: the caret again.
    WindowFixture::Press(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!Form1->hints().CandidatesShown());
    QVERIFY(InkIn({1, 1}) > 0);
    // Ctrl+digit turns the view on in the focused cell: its caret goes.
    WindowFixture::Press(Qt::Key_2, Qt::ControlModifier);
    QVERIFY(Form1->hints().CandidatesShown());
    QCOMPARE(InkIn({1, 1}), 0);
    WindowFixture::Click(1, 4);
    QVERIFY(Ed[1][1]->CaretWhenEmpty());
}

// The search's focus steps are kept while it runs: the mark stays where the real focus is,
// and moves with a click.
void TestHighlights::duringASearch() {
    Form1->ClearGrid();
    QVERIFY(window_->Enter(puzzles::kEndless));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QTRY_COMPARE(Form1->Search(), State::Running);
    QTest::qWait(50);
    QCOMPARE(highlights().Focus(), WindowFixture::FocusCell());
    QCOMPARE(highlights().Focus(), (board::CellPos{0, 0}));  // on Solve, now End
    WindowFixture::Click(1, 6);                              // a 5
    QCOMPARE(WindowFixture::FocusCell(), (board::CellPos{1, 6}));
    QCOMPARE(highlights().Focus(), (board::CellPos{1, 6}));
    QTest::qWait(50);
    QCOMPARE(highlights().Focus(), (board::CellPos{1, 6}));
    QCOMPARE(Form1->Search(), State::Running);
    WindowFixture::Press(Qt::Key_Escape);
    QTRY_COMPARE(Form1->Search(), State::Idle);
    QCOMPARE(Cells(highlights().Tinted(), Tint::Digit), QStringLiteral("r4c4 r6c9 r7c1"));
}

// At a solution the focus rests after the search's last digit: the tints drawn are those of its
// digit, over the search's digits as over the user's.
void TestHighlights::drawnAtASolution() {
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QTRY_COMPARE(Form1->Search(), State::Paused);
    QTRY_VERIFY(highlights().Focus().x != 0);
    QCOMPARE(highlights().Focus(), WindowFixture::FocusCell());
    const Tints tints = highlights().Tinted();
    QCOMPARE(Count(tints, Tint::Digit), 8);  // the digit's other eight places
    const QImage image = Drawn();
    QMap<Tint, QColor> seen;
    for (int i = 1; i <= board::kSize; ++i) {
        for (int j = 1; j <= board::kSize; ++j) {
            const Tint tint = tints[i][j];
            if (tint == Tint::Focus) continue;
            const QColor drawn = At(image, {i, j});
            if (!seen.contains(tint)) seen[tint] = drawn;
            QVERIFY2(seen[tint] == drawn, qPrintable(QStringLiteral("r%1c%2").arg(i).arg(j)));
        }
    }
    QCOMPARE(seen.size(), 3);
    QVERIFY(seen[Tint::None] != seen[Tint::Unit] && seen[Tint::Unit] != seen[Tint::Digit]);
}

QTEST_MAIN(TestHighlights)
#include "tst_highlights.moc"
