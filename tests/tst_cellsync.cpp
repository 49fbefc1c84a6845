// The cells' widgets and focus kept up with a search's runs of writes: batches, and the focus
// held while a search runs.
#include <QApplication>
#include <QtTest>

#include "support/twocells.h"
#include "ui/cellsync.h"
#include "ui/vcl/tbutton.h"
#include "ui/vcl/tedit.h"
#include "ui/vcl/tform.h"

class TestCellSync : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() {
        form_.reset();
        sync_.reset();
    }

    void batchDefersWidgetsNotCells();
    void inputCatchesUpFirst();
    void clickWinsOverPendingFocus();
    void heldFocusStaysWithTheUser();
    void releasedFocusWaitsForTheClick();

private:
    std::unique_ptr<CellSync> sync_;
    std::unique_ptr<TForm> form_;
    TEdit* a_ = nullptr;
    TEdit* b_ = nullptr;
};

void TestCellSync::init() {
    sync_ = std::make_unique<CellSync>();
    TwoCells cells = ShowTwoCells();
    form_ = std::move(cells.form);
    a_ = cells.a;
    b_ = cells.b;
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Inside a batch the cells change at once and their widgets and the focus follow within a
// frame.
void TestCellSync::batchDefersWidgetsNotCells() {
    QStringList seen;
    a_->OnChange = [&](TObject*) { seen << a_->Text(); };
    QTest::mouseClick(a_, Qt::LeftButton);
    {
        CellSync::Batch batch(*sync_);
        a_->SetText("5");
        b_->SetFocus();
        QCOMPARE(a_->Text(), QStringLiteral("5"));
        QCOMPARE(seen, QStringList{"5"});
    }
    QCOMPARE(a_->displayText(), QString());
    QCOMPARE(QApplication::focusWidget(), a_);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), b_, 1000);
    QCOMPARE(a_->displayText(), QStringLiteral("5"));
    QCOMPARE(b_->selectedText(), b_->Text());

    // Outside a batch nothing waits.
    a_->SetText("6");
    QCOMPARE(a_->displayText(), QStringLiteral("6"));
}

// A key typed while the widgets are behind goes to the cell the grid says has the focus.
void TestCellSync::inputCatchesUpFirst() {
    QTest::mouseClick(a_, Qt::LeftButton);
    {
        CellSync::Batch batch(*sync_);
        b_->SetText("1");
        b_->SetFocus();
    }
    QTest::keyClick(form_->windowHandle(), Qt::Key_7);
    QCOMPARE(b_->Text(), QStringLiteral("7"));
    QCOMPARE(b_->displayText(), QStringLiteral("7"));
    QCOMPARE(a_->Text(), QString());
}

// A cell clicked while a focus change is still pending keeps the focus the click gave it.
void TestCellSync::clickWinsOverPendingFocus() {
    QTest::mouseClick(a_, Qt::LeftButton);
    {
        CellSync::Batch batch(*sync_);
        a_->SetText("2");
        a_->SetFocus();
        b_->SetFocus();
    }
    QTest::mouseClick(a_, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), a_);
    QCOMPARE(a_->displayText(), QStringLiteral("2"));
    QTest::qWait(50);  // past the frame: the dropped focus change does not come back
    QCOMPARE(QApplication::focusWidget(), a_);
}

// While the focus is held, focus changes made in batches are kept, not made: input meets the
// focus where the user put it. Releasing makes the last change kept; dropping forgets it.
void TestCellSync::heldFocusStaysWithTheUser() {
    QTest::mouseClick(a_, Qt::LeftButton);
    sync_->HoldFocus();
    {
        CellSync::Batch batch(*sync_);
        b_->SetText("1");
        b_->SetFocus();
    }
    QTest::keyClick(form_->windowHandle(), Qt::Key_7);
    QCOMPARE(a_->Text(), QStringLiteral("7"));
    QCOMPARE(b_->Text(), QStringLiteral("1"));
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), a_);
    QCOMPARE(b_->displayText(), QStringLiteral("1"));  // the widgets still catch up

    sync_->ReleaseFocus();
    QCOMPARE(QApplication::focusWidget(), b_);

    sync_->HoldFocus();
    {
        CellSync::Batch batch(*sync_);
        a_->SetFocus();
    }
    sync_->DropFocus();
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), b_);
}

// A focus change released while a button is held down waits until the click is over, so the
// button keeps its press and clicks.
void TestCellSync::releasedFocusWaitsForTheClick() {
    auto* button = new TButton(form_.get());
    button->setGeometry(110, 20, 60, 30);
    button->show();
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    sync_->HoldFocus();
    {
        CellSync::Batch batch(*sync_);
        a_->SetFocus();
    }
    QTest::mousePress(button, Qt::LeftButton);
    QTest::qWait(30);
    sync_->ReleaseFocus();
    QTest::qWait(30);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), a_, 1000);
}

QTEST_MAIN(TestCellSync)
#include "tst_cellsync.moc"
