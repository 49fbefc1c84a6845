// The single-candidate fill: one pass at a time, and the Fill button repeating it.
#include <QApplication>
#include <QtTest>

#include <thread>

#include "support/boardcheck.h"
#include "support/puzzles.h"
#include "support/window.h"

namespace {

const QString kEmpty(81, '.');

// Row 1 holds 1 to 8: only 9 is left for (1, 9).
const QString kRowOneToEight = "12345678." + QString(72, '.');

// Row 1 holds 1 to 7, and a 9 stands in column 8: (1, 8) can only take 8, which leaves 9
// alone for (1, 9), further on in the same pass.
const QString kChain = "1234567.." + QString(36, '.') + ".......9." + QString(27, '.');

// (1, 1) has no candidate (2 to 9 in its row, 1 in its column); (9, 8), later in the pass,
// has one.
const QString kDeadCellFirst =
    ".23456789" + QString(27, '.') + "1......9." + QString(27, '.') + "2345678..";

void RunOnWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
}

}  // namespace

class TestFill : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void onePass_data();
    void onePass();
    void buttonSolves_data();
    void buttonSolves();
    void focusAfterPass_data();
    void focusAfterPass();
    void digitsTakeTheCellsColour();
    void passFromAnotherThread();

private:
    std::unique_ptr<WindowFixture> window_;
};

void TestFill::onePass_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("wrote");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty board") << kEmpty << false << kEmpty;
    QTest::newRow("the last digit of a row")
        << kRowOneToEight << true << "123456789" + QString(72, '.');
    QTest::newRow("nothing left after that")
        << "123456789" + QString(72, '.') << false << "123456789" + QString(72, '.');
    QString chained = kChain;
    chained.replace(0, 9, "123456789");
    QTest::newRow("a chain within one pass") << kChain << true << chained;
    QString passedOver = kDeadCellFirst;
    passedOver[8 * 9 + 7] = '1';
    QTest::newRow("a cell without candidate is passed over")
        << kDeadCellFirst << true << passedOver;
}

void TestFill::onePass() {
    QFETCH(QString, board);
    QFETCH(bool, wrote);
    QFETCH(QString, after);
    QVERIFY(window_->Enter(board));
    QCOMPARE(window_->form()->Fill(), wrote);
    QCOMPARE(WindowFixture::Values(), after);
    QCOMPARE(WindowFixture::Texts(), after);
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

// Puzzles that single candidates alone solve, with their solutions.
void TestFill::buttonSolves_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("solution");
    QTest::newRow("five passes") << puzzles::kEasy << puzzles::kEasySolution;
    QTest::newRow("44 empty cells")
        << "..62.9.7..93..61.5.....86...6...345.9....7.622.768....38.5.27.6.5.73....72...1.43"
        << "416259378893476125572318694168923457935147862247685931384592716651734289729861543";
    QTest::newRow("42 empty cells")
        << ".56...1..3.7.....2..25.7.3..8..34675..32..9..945..6283....5....7.96.13..56..23491"
        << "856392147397418562412567839281934675673285914945176283134859726729641358568723491";
    QTest::newRow("41 empty cells")
        << "....1846.784..2.....3...28..2.....16.4159..23.9.2.1845.7.18....2.5.4.378.3.725..4"
        << "952318467784962531163457289527834916841596723396271845479183652215649378638725194";
    QTest::newRow("no single at all") << kEmpty << kEmpty;
}

void TestFill::buttonSolves() {
    QFETCH(QString, puzzle);
    QFETCH(QString, solution);
    QVERIFY(window_->Enter(puzzle));
    QTest::mouseClick(window_->form()->Button2, Qt::LeftButton);
    QCOMPARE(WindowFixture::Values(), solution);
    QCOMPARE(WindowFixture::Texts(), solution);
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

// After the button, the focus rests on the cell after the last one filled.
void TestFill::focusAfterPass_data() {
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("focusX");
    QTest::addColumn<int>("focusY");
    QString column = kEmpty;
    for (int x = 1; x <= 8; ++x) column[(x - 1) * 9] = QChar('0' + x);
    QTest::newRow("last filled at the end of row 1") << kRowOneToEight << 2 << 1;
    QTest::newRow("last filled at (9, 1)") << column << 9 << 2;
    QString last = QString(80, '.') + '.';
    for (int y = 1; y <= 8; ++y) last[72 + y - 1] = QChar('0' + y);
    QTest::newRow("last filled at (9, 9)") << last << 1 << 1;
}

void TestFill::focusAfterPass() {
    QFETCH(QString, board);
    QFETCH(int, focusX);
    QFETCH(int, focusY);
    QVERIFY(window_->Enter(board));
    QTest::mouseClick(window_->form()->Button2, Qt::LeftButton);
    QCOMPARE(WindowFixture::FocusCell(), (board::CellPos{focusX, focusY}));
}

void TestFill::digitsTakeTheCellsColour() {
    QVERIFY(window_->Enter(kChain));
    Ed[1][8]->SetFontColor(clBlue);
    Ed[1][9]->SetFontColor(clBlack);
    QTest::mouseClick(window_->form()->Button2, Qt::LeftButton);
    QCOMPARE(Ed[1][8]->Text(), QStringLiteral("8"));
    QCOMPARE(Ed[1][8]->FontColor(), clBlue);
    QCOMPARE(Ed[1][8]->palette().color(QPalette::Text), QColor(Qt::blue));
    QCOMPARE(Ed[1][9]->Text(), QStringLiteral("9"));
    QCOMPARE(Ed[1][9]->FontColor(), clBlack);
    QCOMPARE(Ed[1][9]->palette().color(QPalette::Text), QColor(Qt::black));
}

// Run off the UI thread, the pass writes the same digits, each one carried out on the UI
// thread through the change handler.
void TestFill::passFromAnotherThread() {
    const QString puzzle = puzzles::kEasy;
    QVERIFY(window_->Enter(puzzle));
    QThread* ui = QThread::currentThread();
    bool everyChangeOnUi = true;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            auto handler = Ed[x][y]->OnChange;
            Ed[x][y]->OnChange = [&everyChangeOnUi, ui, handler](TObject* Sender) {
                everyChangeOnUi = everyChangeOnUi && QThread::currentThread() == ui;
                handler(Sender);
            };
        }
    }
    int passes = 0;
    RunOnWorker([&] {
        while (window_->form()->Fill()) ++passes;
    });
    QCOMPARE(passes, 5);
    QVERIFY(everyChangeOnUi);
    QCOMPARE(WindowFixture::Values(), puzzles::kEasySolution);
    QCOMPARE(QString::fromStdString(BoardFault()), QString());
}

QTEST_MAIN(TestFill)
#include "tst_fill.moc"
