// The window's desktop conventions: a letter for every menu item, the keys the items show, the
// collection's items, the 关于 box, the buttons' tooltips, and what the window remembers between
// runs (in a settings folder of the test's own).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

#include "support/captions.h"
#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/checker.h"
#include "ui/highlights.h"
#include "ui/hints.h"
#include "ui/history.h"
#include "ui/newpuzzle.h"
#include "ui/puzzlefiles.h"
#include "ui/recentfiles.h"

namespace {

// Every item of menu and its submenus, with its own letter, the letters unique within each
// menu; an empty string when so, else what is wrong.
QString LettersOf(const QMenu& menu) {
    std::map<QChar, QString> taken;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) continue;
        const QString text = item->text().left(item->text().indexOf(QLatin1Char('\t')));
        // "(&X)" at the end, or "&X" anywhere; "&&" is a plain "&".
        QString rest = text;
        rest.replace(QStringLiteral("&&"), QString());
        const qsizetype at = rest.indexOf(QLatin1Char('&'));
        if (at < 0 || at + 1 >= rest.size()) return QStringLiteral("no letter: ") + text;
        const QChar letter = rest[at + 1].toUpper();
        if (taken.count(letter))
            return QStringLiteral("%1 and %2 share %3").arg(taken[letter], text, letter);
        taken[letter] = text;
        if (item->menu())
            if (const QString wrong = LettersOf(*item->menu()); !wrong.isEmpty()) return wrong;
    }
    return {};
}

QString MenuLetters() {
    for (const QAction* menu : Form1->Menu()->actions())
        if (const QString wrong = LettersOf(*menu->menu()); !wrong.isEmpty())
            return menu->text() + QStringLiteral(": ") + wrong;
    return {};
}

// The keys an item shows beside its text: its shortcut, or what its text names after a tab.
QString KeysShown(const QAction* item) {
    const qsizetype tab = item->text().indexOf(QLatin1Char('\t'));
    if (tab >= 0) return item->text().mid(tab + 1);
    return item->shortcut().toString(QKeySequence::NativeText);
}

QMessageBox* OpenBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

bool Open(const QString& path) {
    QSignalSpy done(&Form1->files(), &PuzzleFiles::fileOpened);
    Form1->files().OpenFile(path);
    if (done.isEmpty() && !done.wait(30000)) return false;
    return done.front().front().toBool();
}

}  // namespace

class TestMenus : public QObject {
    Q_OBJECT
private slots:
    void init() { window_ = std::make_unique<WindowFixture>(); }
    void cleanup() { window_.reset(); }

    void everyItemHasALetterOfItsOwn();
    void escapeShownWhileASearchLives();
    void escapeKeepsItsOtherJobs_data();
    void escapeKeepsItsOtherJobs();
    void puzzleItemsFollowTheCollection();
    void aboutNamesVersionLicenceAndQt();
    void buttonTooltipsFollowTheirCaptions();
    void viewRememberedBetweenRuns_data();
    void viewRememberedBetweenRuns();
    void positionRememberedBetweenRuns();
    void solveMenu();
    void noTwoItemsShareAKey();

private:
    std::unique_ptr<WindowFixture> window_;
};

// In every state the items can be in: renamed by the history, by the search, and with the
// recent files' submenu filled.
void TestMenus::everyItemHasALetterOfItsOwn() {
    QCOMPARE(MenuLetters(), QString());
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b&c.txt"})
        QVERIFY(Open(WriteFile(dir, QString::fromLatin1(name), puzzles::kEasy)));
    QVERIFY(menus::Item(QStringLiteral("2 a.txt")));
    QVERIFY(menus::Item(QStringLiteral("1 b&c.txt")));
    WindowFixture::Click(1, 3);
    WindowFixture::Type(QStringLiteral("4"));
    QVERIFY(window_->form()->history().Stack().canUndo());  // 撤销 names the step
    QCOMPARE(MenuLetters(), QString());
    WindowFixture::Press(Qt::Key_F5);
    QTRY_COMPARE(window_->form()->Search(), TForm1::SearchState::Paused);
    QCOMPARE(MenuLetters(), QString());
}

// The 解算 item reads 结束解算 while a search lives and shows Esc beside F5; Esc ends it.
void TestMenus::escapeShownWhileASearchLives() {
    TForm1* form = window_->form();
    QAction* solve = menus::Item(captions::kSolve);
    QVERIFY(solve);
    QCOMPARE(KeysShown(solve), QStringLiteral("F5"));
    QVERIFY(window_->Enter(puzzles::kEasy));
    WindowFixture::Press(Qt::Key_F5);
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    QCOMPARE(menus::Plain(solve->text()), captions::kEnd);
    const QString esc = QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText);
    QVERIFY2(KeysShown(solve).contains(esc), qPrintable(solve->text()));
    QVERIFY2(KeysShown(solve).contains(QStringLiteral("F5")), qPrintable(solve->text()));
    QCOMPARE(solve->shortcut(), QKeySequence(Qt::Key_F5));  // Esc stays the window's
    WindowFixture::Press(Qt::Key_Escape);
    QCOMPARE(form->Search(), TForm1::SearchState::Idle);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
    QCOMPARE(menus::Plain(solve->text()), captions::kSolve);
    QCOMPARE(KeysShown(solve), QStringLiteral("F5"));
}

void TestMenus::escapeKeepsItsOtherJobs_data() {
    QTest::addColumn<QString>("job");
    QTest::newRow("a hint's stages") << "hint";
    QTest::newRow("the keyboard help") << "help";
    QTest::newRow("a new puzzle being made, before the search") << "new puzzle";
}

// Esc does what it did before the menu showed it: the first Esc goes to the job, and only the
// next one ends the search behind it.
void TestMenus::escapeKeepsItsOtherJobs() {
    QFETCH(QString, job);
    TForm1* form = window_->form();
    QVERIFY(window_->Enter(puzzles::kEasy));
    if (job == "hint") {
        Ed[1][3]->SetFocus();
        WindowFixture::PressHint();
        QCOMPARE(form->hints().Stage(), 1);
        WindowFixture::Press(Qt::Key_Escape);
        QCOMPARE(form->hints().Stage(), 0);
        QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
        return;
    }
    WindowFixture::Press(Qt::Key_F5);
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    if (job == "help") {
        WindowFixture::Press(Qt::Key_F1);
        QPointer<QMessageBox> box = OpenBox();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!box || !box->isVisible());
        QCOMPARE(form->Search(), TForm1::SearchState::Paused);
        form->activateWindow();  // as the window manager gives it back
    } else {
        NewPuzzle& maker = form->newPuzzle();
        maker.SetSeed(5);
        board::PuzzleRequest request;
        request.level = board::Level::Hard;
        request.technique = board::Technique::Jellyfish;
        maker.Start(request);
        QVERIFY(maker.Making());
        WindowFixture::Press(Qt::Key_Escape);
        QVERIFY(!maker.Making());
        QCOMPARE(form->Search(), TForm1::SearchState::Paused);
    }
    QVERIFY(QTest::qWaitForWindowActive(form));
    WindowFixture::Press(Qt::Key_Escape);
    QCOMPARE(form->Search(), TForm1::SearchState::Idle);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
}

// 上一题 and 下一题 are File items, enabled only when there is a puzzle that way.
void TestMenus::puzzleItemsFollowTheCollection() {
    QAction* previous = menus::Item(QStringLiteral("上一题"));
    QAction* next = menus::Item(QStringLiteral("下一题"));
    QVERIFY(previous && next);
    QCOMPARE(previous->shortcut(), QKeySequence(Qt::Key_PageUp));
    QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_PageDown));
    QVERIFY(!previous->isEnabled() && !next->isEnabled());
    QTemporaryDir dir;
    const QByteArray three = QByteArray(puzzles::kEasy) + "\n" + puzzles::kEasterMonster + "\n" +
                             puzzles::kThreeSolutions + "\n";
    QVERIFY(Open(WriteFile(dir, QStringLiteral("three.txt"), three)));
    QVERIFY(!previous->isEnabled() && next->isEnabled());
    next->trigger();
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasterMonster));
    QVERIFY(previous->isEnabled() && next->isEnabled());
    next->trigger();
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kThreeSolutions));
    QVERIFY(previous->isEnabled() && !next->isEnabled());
    previous->trigger();
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasterMonster));
    // One puzzle: nowhere to go.
    QVERIFY(Open(WriteFile(dir, QStringLiteral("one.txt"), puzzles::kEasy)));
    QVERIFY(!previous->isEnabled() && !next->isEnabled());
}

void TestMenus::aboutNamesVersionLicenceAndQt() {
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    QAction* about = menus::Item(QStringLiteral("关于"));
    QVERIFY(about);
    about->trigger();
    QPointer<QMessageBox> box = OpenBox();
    QVERIFY(box);
    for (const QString& part : {QStringLiteral("9.8.7"), QStringLiteral("许可：MIT"),
                                QStringLiteral("Qt ") + QString::fromLatin1(qVersion())})
        QVERIFY2(box->text().contains(part), qPrintable(box->text()));
    box->close();
    QTRY_VERIFY(!box);
    QFile licence(QStringLiteral(SUDOKU_SOURCE_DIR "/LICENSE"));
    QVERIFY(licence.open(QIODevice::ReadOnly));
    const QByteArray text = licence.readAll();
    QVERIFY(text.contains("MIT License"));
    QVERIFY(text.contains("数独解算器的作者"));
}

// Each button's tooltip names what it does now: it starts with the caption, in every state.
void TestMenus::buttonTooltipsFollowTheirCaptions() {
    TForm1* form = window_->form();
    auto follow = [form] {
        for (const TButton* button : {form->Button1, form->Button2})
            if (!button->toolTip().startsWith(button->Caption() + QStringLiteral("：")))
                return false;
        return true;
    };
    QCOMPARE(form->Button1->Caption(), captions::kSolve);
    QVERIFY(follow());
    QVERIFY(window_->Enter(puzzles::kThreeSolutions));
    form->Button1->click();
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    QCOMPARE(form->Button2->Caption(), captions::kNext);
    QVERIFY(follow());
    form->Button1->click();
    QCOMPARE(form->Button1->Caption(), captions::kSolve);
    QCOMPARE(form->Button2->Caption(), captions::kFill);
    QVERIFY(follow());
}

void TestMenus::viewRememberedBetweenRuns_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("byDefault");
    QTest::newRow("candidates") << "候选数" << false;
    QTest::newRow("highlights") << "高亮" << true;
    QTest::newRow("automatic check") << "自动检查" << false;
}

// A view item chosen in one run is how the next run starts; a first run has the defaults.
void TestMenus::viewRememberedBetweenRuns() {
    QFETCH(QString, item);
    QFETCH(bool, byDefault);
    auto state = [&item] {
        TForm1* form = Form1;
        if (item == "候选数") return form->hints().CandidatesShown();
        if (item == "高亮") return form->highlights().On();
        return form->checker().Auto();
    };
    QCOMPARE(state(), byDefault);
    QCOMPARE(menus::Item(item)->isChecked(), byDefault);
    menus::Item(item)->trigger();
    QCOMPARE(state(), !byDefault);

    window_.reset();
    window_ = std::make_unique<WindowFixture>(WindowFixture::Settings::Kept);
    QCOMPARE(state(), !byDefault);
    QCOMPARE(menus::Item(item)->isChecked(), !byDefault);
    menus::Item(item)->trigger();

    window_.reset();
    window_ = std::make_unique<WindowFixture>(WindowFixture::Settings::Kept);
    QCOMPARE(state(), byDefault);
    QCOMPARE(menus::Item(item)->isChecked(), byDefault);
}

// The window opens where it was closed, at its own size.
void TestMenus::positionRememberedBetweenRuns() {
    const QSize size = window_->form()->size();
    const QPoint first = window_->form()->pos();
    const QPoint moved = first + QPoint(37, 23);
    window_->form()->move(moved);
    QTRY_COMPARE(window_->form()->pos(), moved);
    window_->form()->close();
    window_.reset();
    window_ = std::make_unique<WindowFixture>(WindowFixture::Settings::Kept);
    QCOMPARE(window_->form()->pos(), moved);
    QCOMPARE(window_->form()->size(), size);
    window_.reset();
    window_ = std::make_unique<WindowFixture>();
    QCOMPARE(window_->form()->pos(), first);
}

// The 解题 menu's items in order, with the keys they show.
void TestMenus::solveMenu() {
    QMenu* solve = window_->form()->Menu()->actions().at(3)->menu();
    QStringList items;
    for (const QAction* item : solve->actions())
        items << (item->isSeparator() ? QStringLiteral("-")
                                      : menus::Plain(item->text()) + ' ' + KeysShown(item));
    QCOMPARE(items, QStringList({"提示 Ctrl+H", "检查 F7", "难度 ", "解题步骤 Ctrl+L", "-",
                                 "填充 F6", "解算 F5", "下一个解 F8"}));
}

// Every key chooses one item: none is taken twice, the window's own Ctrl+digits included.
void TestMenus::noTwoItemsShareAKey() {
    QMap<QString, QString> owner;
    for (const QAction* item : window_->form()->findChildren<QAction*>()) {
        for (const QKeySequence& key : item->shortcuts()) {
            const QString name = key.toString();
            QVERIFY2(!owner.contains(name), qPrintable(name + ": " + owner.value(name) + ", " +
                                                       menus::Plain(item->text())));
            owner.insert(name, menus::Plain(item->text()));
        }
    }
    QVERIFY(owner.contains(QStringLiteral("Ctrl+L")));
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
