// The interface's languages: in English no Chinese is left anywhere the user looks (the window,
// its menus and the boxes and dialogs it opens, the command line), in Chinese Qt's own buttons
// and dialogs speak Chinese too, and the choice in the menu is remembered.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>

#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/language.h"
#include "ui/searchsession.h"
#include "ui/steplist.h"

namespace {

bool HasChinese(const QString& text) {
    // The first range runs from the CJK radicals through the unified ideographs, 中 (U+4E2D) among
    // them, and takes in CJK punctuation such as 。 as well. The last holds the full-width forms,
    // so a lone ： left in an English label counts too. Curly quotes lie outside all three. Static,
    // so the pattern is built once.
    static const QRegularExpression cjk(
        QStringLiteral("[\\x{2E80}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(cjk);
}

// Where each text was found, for a failure message that lists what is left to translate.
struct Texts {
    // Entries have the form "where: text". Matching() cuts at the first ": ", so the place must
    // hold no ": " of its own for the cut to fall right.
    QStringList found;
    void Add(const QString& where, const QString& text) {
        if (!text.isEmpty()) found << where + QStringLiteral(": ") + text;
    }
    // Tests the text alone but returns the whole entry, place included. Section 1 runs to the end,
    // so "QLabel: Level: easy" is tested as "Level: easy".
    QStringList Matching(const std::function<bool(const QString&)>& bad) const {
        QStringList out;
        for (const QString& entry : found)
            if (bad(entry.section(QStringLiteral(": "), 1))) out << entry;
        return out;
    }
};

// Follows submenus recursively, and the place grows into a path such as "QMenuBar > File > Open".
// Separators without text add nothing, since Add() drops empty strings.
void AddActions(Texts& texts, const QString& where, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        // The language items read in their own language, whichever is in use.
        if (menus::Plain(action->text()) == QStringLiteral("中文")) continue;
        const QString here = where + QStringLiteral(" > ") + action->text();
        texts.Add(here, action->text());
        // Without a tool tip of its own a QAction offers its text less the mnemonic; that would
        // only repeat the entry above.
        if (action->toolTip() != action->text().remove(QLatin1Char('&')))
            texts.Add(here + QStringLiteral(" (tool tip)"), action->toolTip());
        texts.Add(here + QStringLiteral(" (status tip)"), action->statusTip());
        if (QMenu* menu = action->menu()) AddActions(texts, here, menu->actions());
    }
}

// Every text a widget and its children show or tell a screen reader.
void AddWidget(Texts& texts, QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren() goes through all descendants but leaves out the root itself, whose title and
    // texts count too.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString where = QString::fromLatin1(w->metaObject()->className());
        if (w->isWindow()) texts.Add(where + QStringLiteral(" title"), w->windowTitle());
        texts.Add(where + QStringLiteral(" tool tip"), w->toolTip());
        texts.Add(where + QStringLiteral(" status tip"), w->statusTip());
        texts.Add(where + QStringLiteral(" what's this"), w->whatsThis());
        texts.Add(where + QStringLiteral(" name"), w->accessibleName());
        texts.Add(where + QStringLiteral(" description"), w->accessibleDescription());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts.Add(where, button->text());
        if (auto* label = qobject_cast<QLabel*>(w)) texts.Add(where, label->text());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            texts.Add(where, edit->text());
            texts.Add(where + QStringLiteral(" placeholder"), edit->placeholderText());
        }
        if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < tree->columnCount(); ++c)
                texts.Add(where + QStringLiteral(" header"), tree->headerItem()->text(c));
            // Only top-level items are read, so rows nested below them would go unnoticed.
            for (int k = 0; k < tree->topLevelItemCount(); ++k)
                for (int c = 0; c < tree->columnCount(); ++c)
                    texts.Add(where, tree->topLevelItem(k)->text(c));
        }
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) texts.Add(where, combo->itemText(i));
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            texts.Add(where, box->text());
            texts.Add(where, box->informativeText());
        }
        AddActions(texts, where, w->actions());
    }
}

// The dialog or box open on top of the window, if any.
QDialog* OpenDialog() {
    // Returns the first visible dialog found, so a dialog left open earlier can be taken for the
    // one a test is waiting for.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Opens a dialog by open(), which may wait in a dialog's own event loop until it is closed;
// the texts are read once it shows, and then it is closed. False when none opened.
bool ReadDialog(Texts& texts, const QString& name, const std::function<void()>& open) {
    bool read = false;
    // A dialog run by exec() keeps open() from returning, so nothing after that call could read
    // it. The timer still fires inside the dialog's own event loop and does the reading and
    // closing from there.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QDialog* dialog = OpenDialog();
        // Most ticks find no dialog yet; once one has been read, later ticks must not enter it
        // again.
        if (!dialog || read) return;
        read = true;
        // Collected apart so that each entry can get the dialog's name in front, as in "open /
        // QLabel: text". The name adds no ": ", so Matching() still cuts in the right place.
        Texts own;
        AddWidget(own, dialog);
        for (const QString& entry : own.found) texts.found << name + QStringLiteral(" / ") + entry;
        // Rejecting counts as cancelling, so the file dialogs close without a file having been
        // chosen.
        dialog->reject();
    });
    poll.start();
    open();
    // If open() returned at once, this wait runs the event loop that the timer needs. The dialog
    // must be both read and gone within five seconds, so that the next call does not find it still
    // open.
    return QTest::qWaitFor([&] { return read && !OpenDialog(); }, 5000) && read;
}

// A key pressed in the window, back in front once a dialog has closed.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Shortcuts work only in the active window, and a closed dialog may not have handed activation
    // back yet.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
    // The key goes to the widget with the focus, as a real one would; right after a dialog closes
    // there may be none, and then the window gets it.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

// Reads every box and dialog the window opens from its keys and menus: F1, about, the
// difficulty (its menu item named difficulty in the language under test), a new puzzle, Open,
// Save As and Export. The name of the first that did not open; empty when all did.
QString ReadDialogs(Texts& texts, TForm1* form, const QString& difficulty) {
    QMenuBar* bar = form->Menu();
    // Picks the menu by its position, since titles change with the language, and triggers each
    // item whose text without mnemonic passes the test. When no item passes, nothing opens and
    // ReadDialog() gives up after its wait.
    const auto triggerIn = [bar](int menu, const std::function<bool(const QString&)>& named) {
        for (QAction* action : bar->actions().at(menu)->menu()->actions())
            if (named(menus::Plain(action->text()))) action->trigger();
    };
    // The positions tie this table to the menu bar's layout: 0 is the file menu, 3 holds the
    // difficulty, and about is the last item of the last menu. Moving a menu means changing the
    // numbers here.
    const std::pair<QString, std::function<void()>> dialogs[] = {
        {QStringLiteral("F1"), [form] { Press(form, Qt::Key_F1); }},
        {QStringLiteral("about"),
         [bar] { bar->actions().last()->menu()->actions().last()->trigger(); }},
        {QStringLiteral("difficulty"),
         [&] { triggerIn(3, [&](const QString& text) { return text == difficulty; }); }},
        {QStringLiteral("new puzzle"), [form] { Press(form, Qt::Key_N, Qt::ControlModifier); }},
        {QStringLiteral("open"), [form] { Press(form, Qt::Key_O, Qt::ControlModifier); }},
        {QStringLiteral("save"),
         [form] { Press(form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }},
        {QStringLiteral("export"),
         [&] {
             // The one item of the file menu that opens the PDF export, whatever its words.
             triggerIn(0, [](const QString& text) {
                 return text.startsWith(QStringLiteral("Export")) ||
                        text.startsWith(QStringLiteral("导出"));
             });
         }},
    };
    // The first failure ends the loop, so the dialogs after it are not read.
    for (const auto& [name, open] : dialogs)
        if (!ReadDialog(texts, name, open)) return name;
    return QString();
}

// An empty folder for the settings, so that no test reads or writes the user's.
QTemporaryDir* SettingsFolder() {
    // Static, so that the folder outlives main()'s locals and is removed only when the program
    // ends.
    static QTemporaryDir folder;
    return &folder;
}

// QSettings keeps a key without a group under [General] in its INI format; this is the file that
// choosing English leaves behind.
const char kRememberedEnglish[] = "[General]\nlanguage=en\n";

}  // namespace

// The two window tests gather texts and fail on those in the wrong language. The others read the
// translation file itself, work the language menu, and run the program as a separate process. A
// language must be installed before the WindowFixture is made. menuRemembersTheChoice installs
// none and relies on Chinese being in use, which cleanup() restores after each test.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void englishLeavesNoChinese();
    void chineseDialogsHaveNoEnglishButtons();
    void englishTranslationIsComplete();
    void menuRemembersTheChoice();
    void commandLine_data();
    void commandLine();
};

void TestLanguage::cleanup() {
    // The installed language and the settings are shared by the whole process, so either would
    // leak into the next test.
    language::Install(language::Language::Chinese);
    QSettings().clear();
}

void TestLanguage::englishLeavesNoChinese() {
    QVERIFY(language::Install(language::Language::English));
    WindowFixture window;
    TForm1* form = window.form();
    Texts texts;

    // The window as it starts, a hint in the status line, and paused at a solution.
    QVERIFY(window.Enter(QString::fromLatin1(puzzles::kEasy)));
    // Read again after each change below, because captions and the status line differ from state
    // to state and one reading sees only the current one.
    AddWidget(texts, form);
    WindowFixture::PressHint();
    AddWidget(texts, form);
    WindowFixture::Press(Qt::Key_F5);
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    AddWidget(texts, form);
    WindowFixture::Press(Qt::Key_Escape);
    // Every state's captions and verdicts, the long-running one too.
    board::SearchStats counts;
    // Two solutions and a five-digit guess count, so that the captions have real numbers to show.
    counts.solutions = 2;
    counts.guesses = 12345;
    using State = SearchSession::State;
    // LookOf() is asked directly for all eight combinations, as a real search would have to be
    // caught in each state, and kept going for long, to show them.
    for (const State state : {State::Idle, State::Running, State::Paused, State::Finished}) {
        for (const bool longRunning : {false, true}) {
            const SearchLook look = SearchSession::LookOf(state, counts, longRunning);
            texts.Add(QStringLiteral("search caption"), look.caption1);
            texts.Add(QStringLiteral("search caption"), look.caption2);
            texts.Add(QStringLiteral("search verdict"), look.verdict);
        }
    }
    // The loop above always had two solutions; a finished search that found none is a separate
    // case.
    counts.solutions = 0;
    texts.Add(QStringLiteral("search verdict"),
              SearchSession::LookOf(State::Finished, counts).verdict);

    // The steps' list, walked to its end, and stopped.
    {
        // The spy must exist before the key is pressed, or a walk that finishes during the key
        // press would be missed.
        QSignalSpy walked(&form->steps(), &StepList::walked);
        Press(form, Qt::Key_L, Qt::ControlModifier);
        // wait() only notices signals still to come. If the walk is already over, the count is
        // positive and waiting would just run into the ten-second limit.
        QVERIFY(walked.count() > 0 || walked.wait(10000));
        QDialog* steps = form->steps().Window();
        QVERIFY(steps && steps->isVisible());
        AddWidget(texts, steps);
        // Started again and stopped at once, to get the texts of a list that was broken off.
        form->steps().Walk();
        form->steps().Stop();
        AddWidget(texts, steps);
        // The list is a visible QDialog itself; left open, OpenDialog() could take it for the
        // first dialog that ReadDialogs() waits for.
        steps->close();
    }
    // The boxes and dialogs the program opens.
    const QString unread = ReadDialogs(texts, form, QStringLiteral("Difficulty"));
    QVERIFY2(unread.isEmpty(), qPrintable(unread));
    // With nothing collected the check below would pass too, so a fair number of texts must have
    // been found.
    QVERIFY(texts.found.size() > 100);

    QStringList left = texts.Matching(HasChinese);
    // The window was read several times, so the same text from the same place would otherwise be
    // listed again and again.
    left.removeDuplicates();
    QVERIFY2(left.isEmpty(),
             qPrintable(QStringLiteral("left in Chinese:\n") + left.join(QLatin1Char('\n'))));
}

void TestLanguage::chineseDialogsHaveNoEnglishButtons() {
    // Qt's own Chinese comes from its installed translation (qt6-translations-l10n).
    QVERIFY2(language::Install(language::Language::Chinese),
             "Qt's Chinese translation qtbase_zh_CN.qm is not installed");
    WindowFixture window;
    QVERIFY(window.Enter(QString::fromLatin1(puzzles::kEasy)));
    TForm1* form = window.form();
    Texts texts;
    const QString unread = ReadDialogs(texts, form, QStringLiteral("难度"));
    QVERIFY2(unread.isEmpty(), qPrintable(unread));

    // Qt's English words, less the mnemonic ("&Open") and a label's colon.
    static const QStringList kEnglish = {QStringLiteral("OK"),
                                         QStringLiteral("Cancel"),
                                         QStringLiteral("Close"),
                                         QStringLiteral("Open"),
                                         QStringLiteral("Save"),
                                         QStringLiteral("Choose"),
                                         QStringLiteral("Look in"),
                                         QStringLiteral("File name"),
                                         QStringLiteral("Files of type"),
                                         QStringLiteral("Back"),
                                         QStringLiteral("Create New Folder"),
                                         QStringLiteral("Yes"),
                                         QStringLiteral("No")};
    // Compares whole texts, not parts of them: "&Open" becomes "Open" and "File name:" becomes
    // "File name", both in the list, while a longer text that merely contains "Open" passes. The
    // colon may be the ASCII or the full-width one, and only one at the very end is removed.
    QStringList english = texts.Matching([](const QString& text) {
        QString bare = text;
        bare.remove(QLatin1Char('&')).remove(QRegularExpression(QStringLiteral("[:：]$")));
        return kEnglish.contains(bare.trimmed(), Qt::CaseInsensitive);
    });
    english.removeDuplicates();
    QVERIFY2(english.isEmpty(),
             qPrintable(QStringLiteral("left in English:\n") + english.join(QLatin1Char('\n'))));
    // The file dialogs were read, their buttons with them.
    QVERIFY(texts.found.filter(QStringLiteral("open / ")).size() > 3);
}

void TestLanguage::englishTranslationIsComplete() {
    QFile file(QStringLiteral(SUDOKU_ENGLISH_TS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Both carry over from one turn of the loop to the next: in a .ts file the context's name
    // comes before its messages, and each source before its translation. When a translation is
    // reached, they say which message it belongs to.
    QString context, source;
    QStringList untranslated;
    int messages = 0;
    // The loop ends at the end of the document or on a parse error; hasError() below tells the two
    // apart, so a file cut short does not pass as complete.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            // The attributes have to be read first: readElementText() moves the reader on to the
            // closing tag, where they are gone.
            const bool unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // Child elements, such as the forms of a plural, make readElementText() raise an
            // error, which also ends the loop and fails the test.
            const QString text = xml.readElementText();
            // A message counts as untranslated if it is marked unfinished, is empty, or still has
            // Chinese in its English text.
            if (unfinished || text.isEmpty() || HasChinese(text))
                untranslated << context + QStringLiteral(": ") + source;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Guards against a file that parses well but holds few or no messages, for which the list
    // would be empty too.
    QVERIFY(messages > 200);
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("not translated into English in %1:\n%2")
                            .arg(file.fileName(), untranslated.join(QLatin1Char('\n')))));
}

void TestLanguage::menuRemembersTheChoice() {
    WindowFixture window;
    TForm1* form = window.form();
    QMenuBar* bar = form->Menu();
    QMenu* view = bar->actions().at(2)->menu();
    QMenu* languages = nullptr;
    // Found by its Chinese name, so this works only while the window is in Chinese.
    for (QAction* action : view->actions())
        if (action->menu() && menus::Plain(action->text()) == QStringLiteral("语言"))
            languages = action->menu();
    QVERIFY(languages);
    QList<QAction*> items = languages->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("中文(&Z)"));
    QCOMPARE(items[1]->text(), QStringLiteral("&English"));
    // Chinese is in use and nothing has been remembered yet, so its item starts out checked.
    QVERIFY(items[0]->isChecked());

    // View → Language → English, by mouse as a user picks it.
    auto choose = [&](QAction* item) {
        // Alt+V opens the view menu by its mnemonic. Menus show and hide through the event loop,
        // so each step is polled for before the next click.
        Press(form, Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(view->isVisible());
        // actionGeometry() is in the coordinates of the menu that holds the item, so the submenu's
        // entry is clicked in view and the language in languages.
        QTest::mouseClick(view, Qt::LeftButton, {},
                          view->actionGeometry(languages->menuAction()).center());
        QTRY_VERIFY(languages->isVisible());
        QTest::mouseClick(languages, Qt::LeftButton, {}, languages->actionGeometry(item).center());
        // The menu must be gone before the next Alt+V, which would otherwise meet one that is
        // still open.
        QTRY_VERIFY(!view->isVisible());
    };
    choose(items[1]);
    QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    // Read back through the program's own function too, so that the stored "en" is shown to be
    // understood as English.
    QCOMPARE(language::Remembered(), language::Language::English);
    QVERIFY(items[1]->isChecked());
    // It takes effect at the next start, which the box says in English.
    QTRY_VERIFY(OpenDialog());
    auto* box = qobject_cast<QMessageBox*>(OpenDialog());
    QVERIFY(box);
    QVERIFY(!HasChinese(box->text()));
    QVERIFY(box->text().contains(QStringLiteral("English")));
    QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    // The box has to be closed first, or the check after the second choice would find this one.
    box->reject();
    QTRY_VERIFY(!OpenDialog());

    // Back to the language in use: remembered, nothing to tell.
    choose(items[0]);
    QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("zh"));
    // The absence of a box cannot be polled for, so the event loop gets 50 ms in which one could
    // appear.
    QTest::qWait(50);
    QVERIFY(!OpenDialog());
}

// Each row is one run of the program: its arguments, the contents of its settings file (empty
// means no file), its standard input, the expected exit status, the language of the output and a
// piece of text that must be in it. In these rows 0 is success, 1 input that is no puzzle, and 2
// wrong usage.
void TestLanguage::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("english");  // no Chinese; else no English words of Qt's
    QTest::addColumn<QByteArray>("shows");

    const QByteArray none;
    const QByteArray puzzle = QByteArray(puzzles::kEasy) + "\n";
    QTest::newRow("--language en --help") << QStringList{"--language", "en", "--help"} << none
                                          << none << 0 << true << QByteArray("--language <zh|en>");
    QTest::newRow("--language=en --rate") << QStringList{"--language=en", "--rate"} << none
                                          << puzzle << 0 << true << QByteArray("single");
    QTest::newRow("--language en --hint") << QStringList{"--language", "en", "--hint"} << none
                                          << puzzle << 0 << true << QByteArray("single");
    QTest::newRow("English, not a puzzle")
        << QStringList{"--language", "en", "--count"} << none << QByteArray("123\n") << 1 << true
        << QByteArray("line 1");
    QTest::newRow("English, wrong usage") << QStringList{"--language", "en", "--max", "0"} << none
                                          << none << 2 << true << QByteArray("Usage:");
    QTest::newRow("English remembered") << QStringList{"--help"} << QByteArray(kRememberedEnglish)
                                        << none << 0 << true << QByteArray("--solve");
    // The option outranks the settings: English is remembered, yet the help must come in Chinese.
    QTest::newRow("--language zh over remembered")
        << QStringList{"--language", "zh", "--help"} << QByteArray(kRememberedEnglish) << none << 0
        << false << QByteArray("--language <zh|en>");
    QTest::newRow("Chinese --help")
        << QStringList{"--help"} << none << none << 0 << false << QByteArray("--solve");
    QTest::newRow("unknown language") << QStringList{"--language", "fr", "--help"} << none << none
                                      << 2 << false << QByteArray("“fr”");
    // The help is asked for first, but the missing value decides: the status is 2, not the 0 of
    // --help.
    QTest::newRow("language without a value") << QStringList{"--help", "--language"} << none << none
                                              << 2 << false << QByteArray("--language");
}

void TestLanguage::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(bool, english);
    QFETCH(QByteArray, shows);

    // A fresh folder for every row, so that no row sees the language another one remembered.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    if (!settings.isEmpty()) {
        // On Unix, QSettings looks for organization/application.conf below XDG_CONFIG_HOME, so
        // folder and file must carry the program's own two names.
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("sudoku-solver")));
        QFile file(config.filePath(QStringLiteral("sudoku-solver/sudoku-solver.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display to connect to, a run that tried to open a window would fail, so the options
    // have to work without one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Replaces the value inherited from this process, which points to the folder shared by the
    // window tests.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SUDOKU_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
    program.write(input);
    // Closing the channel gives the program the end of its input; without that, one that reads to
    // the end would wait until the time limit.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // The rows do not say which stream a text belongs to, so both are joined and searched
    // together.
    const QString out =
        QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    // QVERIFY2 instead of QCOMPARE, so that a wrong status shows the program's output, which
    // usually says why.
    QVERIFY2(program.exitCode() == status, qPrintable(out));
    QVERIFY2(out.contains(QString::fromUtf8(shows)), qPrintable(out));
    if (english) {
        QVERIFY2(!HasChinese(out), qPrintable(out));
    } else {
        // Qt's own words in QCommandLineParser's help and errors are Chinese too.
        for (const char* word : {"Usage:", "Options:", "Arguments:", "Displays"})
            QVERIFY2(!out.contains(QLatin1String(word)), qPrintable(out));
        // Lacking those four words does not make a text Chinese, so some Chinese has to be present
        // as well.
        QVERIFY2(HasChinese(out), qPrintable(out));
    }
}

int main(int argc, char* argv[]) {
    // Settings of the tests' own, set before anything reads them.
    qputenv("XDG_CONFIG_HOME", SettingsFolder()->path().toLocal8Bit());
    // A native dialog is drawn by the platform, and its labels and buttons are not QWidgets;
    // AddWidget() could not read them.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    // These names settle which file a plain QSettings() uses, so they must be set before the first
    // test touches it. commandLine() builds its path from the same two.
    QCoreApplication::setOrganizationName(QStringLiteral("sudoku-solver"));
    QCoreApplication::setApplicationName(QStringLiteral("sudoku-solver"));
    // Written out instead of QTEST_MAIN, because the settings folder has to be in the environment
    // before the application object exists.
    TestLanguage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
