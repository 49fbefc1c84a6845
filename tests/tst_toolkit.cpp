// The thin layer over Qt that the window is written against.
#include <QApplication>
#include <QtTest>

#include "support/twocells.h"
#include "ui/vcl/tbutton.h"
#include "ui/vcl/tedit.h"
#include "ui/vcl/tform.h"

// Checks a small layer over Qt widgets by sending real mouse and key events, or calling its
// setters, and comparing the text, focus, colour or handler calls that result. Qt Test runs init
// before each test and cleanup after it, so every case starts from a freshly shown form holding
// two edit boxes. Handlers installed by a case capture its locals by reference and go away with
// the form in cleanup.
class TestToolkit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { form_.reset(); }

    void setTextRunsOnChangeOnlyOnChange();
    void setTextNestsInsideOnChange();
    void userEditRunsOnChange();
    void positionInClientPixels();
    void fontColour();
    void virtualKeys_data();
    void virtualKeys();
    void keyDownBeforeTheControl();
    void tabSkipsKeyDown();
    void setFocusSelectsWhenArriving();
    void buttonHandlerReplacedFromInside();
    void enterClicksTheFocusedButton();

private:
    std::unique_ptr<TForm> form_;
    TEdit* a_ = nullptr;
    TEdit* b_ = nullptr;
};

// The form is moved into the fixture, while a_ and b_ stay plain pointers into it and are valid
// only until cleanup resets form_. The wait matters because keyboard focus, which several cases
// compare, needs an active window.
void TestToolkit::init() {
    TwoCells cells = ShowTwoCells();
    form_ = std::move(cells.form);
    a_ = cells.a;
    b_ = cells.b;
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestToolkit::setTextRunsOnChangeOnlyOnChange() {
    QStringList seen;
    a_->OnChange = [&](TObject* Sender) { seen << static_cast<TEdit*>(Sender)->Text(); };
    a_->SetText("5");
    QCOMPARE(seen, QStringList{"5"});  // ran before SetText returned
    a_->SetText("5");
    QCOMPARE(seen, QStringList{"5"});  // equal text: nothing
    a_->SetText("");
    // The inner parentheses keep the preprocessor from splitting the braced list at its comma into
    // extra macro arguments.
    QCOMPARE(seen, (QStringList{"5", ""}));
    QCOMPARE(a_->Text(), QString());
}

void TestToolkit::setTextNestsInsideOnChange() {
    // A handler that empties any text it is given: the nested run completes first.
    QStringList trace;
    a_->OnChange = [&](TObject*) {
        trace << "enter " + a_->Text();
        // The emptiness test ends the recursion: "7" enters, SetText("") enters again with empty
        // text and leaves, then the outer run leaves.
        if (!a_->Text().isEmpty()) a_->SetText("");
        trace << "leave";
    };
    a_->SetText("7");
    QCOMPARE(trace, (QStringList{"enter 7", "enter ", "leave", "leave"}));
    QCOMPARE(a_->Text(), QString());
    QCOMPARE(a_->displayText(), QString());
}

void TestToolkit::userEditRunsOnChange() {
    int runs = 0;
    a_->OnChange = [&](TObject*) { ++runs; };
    QTest::mouseClick(a_, Qt::LeftButton);
    QTest::keyClick(a_, '3');
    QCOMPARE(runs, 1);
    QCOMPARE(a_->Text(), QStringLiteral("3"));
    // The handler's own change to the text reaches the widget once the key is done.
    a_->OnChange = [&](TObject*) {
        ++runs;
        a_->SetText("");
    };
    // Backspace empties the box first, so the '4' that follows is a real change which the handler
    // wipes again.
    QTest::keyClick(a_, Qt::Key_Backspace);
    QTest::keyClick(a_, '4');
    QCOMPARE(a_->Text(), QString());
    QCOMPARE(a_->displayText(), QString());
}

void TestToolkit::positionInClientPixels() {
    QCOMPARE(a_->Left(), 10);
    QCOMPARE(a_->Top(), 20);
    a_->SetLeft(42);
    a_->SetTop(74);
    // Asks Qt for the real offset within the form, so a setter that merely stored its number would
    // fail here.
    QCOMPARE(a_->mapTo(form_.get(), QPoint(0, 0)), QPoint(42, 74));
    QCOMPARE(a_->Left(), 42);
    QCOMPARE(a_->Top(), 74);
}

void TestToolkit::fontColour() {
    QCOMPARE(a_->FontColor(), clWindowText);
    a_->SetFontColor(clBlue);
    QCOMPARE(a_->FontColor(), clBlue);
    // Blue also proves the channel order: with red and blue swapped this would read (255, 0, 0),
    // whereas black could not tell.
    QCOMPARE(a_->palette().color(QPalette::Text), QColor(0, 0, 255));
    a_->SetFontColor(clBlack);
    QCOMPARE(a_->palette().color(QPalette::Text), QColor(0, 0, 0));
}

void TestToolkit::virtualKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("vk");
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << 37;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 38;
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << 39;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << 40;
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << 0x35;
    // Same Qt key as the row above; only the keypad modifier turns 0x35 into 0x65.
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 0x65;
    QTest::newRow("letter") << int(Qt::Key_V) << 0 << 0x56;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << 0x2E;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << 0x1B;
    QTest::newRow("no code") << int(Qt::Key_Launch0) << 0 << 0;
}

void TestToolkit::virtualKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, vk);
    QCOMPARE(int(VirtualKeyOf(key, Qt::KeyboardModifiers(modifiers))), vk);
}

void TestToolkit::keyDownBeforeTheControl() {
    QList<int> keys;
    // A non-empty start value, so finding an empty string later proves the handler ran.
    QString textAtKeyDown = "unset";
    a_->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
        keys << Key;
        textAtKeyDown = a_->Text();
        // Key is a reference: zeroing it stops the digit from reaching the box. It was recorded
        // beforehand, so 0x39 still ends the expected list.
        if (Key == 0x39) Key = 0;  // swallow 9
    };
    QTest::mouseClick(a_, Qt::LeftButton);
    QTest::keyClick(a_, Qt::Key_Left);
    QTest::keyClick(a_, '2');
    QCOMPARE(textAtKeyDown, QString());  // the handler ran before the digit went in
    QCOMPARE(a_->Text(), QStringLiteral("2"));
    QTest::keyClick(a_, Qt::Key_Backspace);
    QTest::keyClick(a_, '9');
    QCOMPARE(a_->Text(), QString());
    QCOMPARE(keys, (QList<int>{37, 0x32, 0x08, 0x39}));
}

void TestToolkit::tabSkipsKeyDown() {
    int calls = 0;
    a_->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++calls; };
    QTest::mouseClick(a_, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b_);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), a_);
    // Focus moved both ways without either key reaching OnKeyDown.
    QCOMPARE(calls, 0);
}

void TestToolkit::setFocusSelectsWhenArriving() {
    a_->SetText("1");
    b_->SetText("2");
    QTest::mouseClick(a_, Qt::LeftButton);
    QVERIFY(!a_->hasSelectedText());  // a click does not select
    b_->SetFocus();
    QCOMPARE(QApplication::focusWidget(), b_);
    QCOMPARE(b_->selectedText(), QStringLiteral("2"));
    QTest::keyClick(b_, '3');
    // Without the selection the old "2" would remain beside the new digit.
    QCOMPARE(b_->Text(), QStringLiteral("3"));  // typed over the selection
}

void TestToolkit::buttonHandlerReplacedFromInside() {
    auto* button = new TButton(form_.get());
    // A child added to a form already on screen stays hidden until shown.
    button->show();
    QStringList trace;
    button->OnClick = [&](TObject*) {
        trace << "first";
        // Assigning replaces the handler that is still executing. The next line reads its captured
        // trace, so the click must keep the running handler alive until it returns; the new one
        // serves the second click.
        button->OnClick = [&](TObject*) { trace << "second"; };
        trace << "first still running";
    };
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(trace, (QStringList{"first", "first still running", "second"}));
}

void TestToolkit::enterClicksTheFocusedButton() {
    auto* button = new TButton(form_.get());
    button->show();
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Space);
    // One click each from Return, keypad Enter and Space.
    QCOMPARE(clicks, 3);
}

// Supplies main with a QApplication. The moc include after it is needed because the Q_OBJECT class
// is declared in a source file.
QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
