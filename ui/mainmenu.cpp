#include "mainmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>

#include "checker.h"
#include "clipboard.h"
#include "highlights.h"
#include "hints.h"
#include "history.h"
#include "language.h"
#include "newpuzzle.h"
#include "pencil.h"
#include "puzzlefiles.h"
#include "rating.h"
#include "recentfiles.h"
#include "steplist.h"
#include "unit1.h"

namespace {

// The platform's keys for a standard action, then ours where its list lacks them: the keys the
// help and the README name work on every desktop.
QList<QKeySequence> Standard(QKeySequence::StandardKey key,
                             std::initializer_list<QKeyCombination> ours) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeyCombination combination : ours)
        if (!keys.contains(QKeySequence(combination))) keys << QKeySequence(combination);
    return keys;
}

}  // namespace

MainMenu::MainMenu(TForm1& window, const Features& features)
    : QObject(&window), window_(window), features_(features) {
    QMenuBar* bar = window.Menu();
    History& history = features.history;
    Hints& hints = features.hints;
    PuzzleFiles& files = features.files;
    Clipboard& clipboard = features.clipboard;
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    QMenu* file = bar->addMenu(tr("文件(&F)"));
    NewPuzzle& newPuzzle = features.newPuzzle;
    add(file, tr("新题(&N)…"), QKeySequence(Qt::CTRL | Qt::Key_N),
        [&newPuzzle] { newPuzzle.Ask(); });
    add(file, tr("打开(&O)…"), QKeySequence(), [&files] {
        files.AskToOpen();
    })->setShortcuts(Standard(QKeySequence::Open, {Qt::CTRL | Qt::Key_O}));
    QMenu* recent = file->addMenu(tr("最近打开(&R)"));
    RecentFiles& recentFiles = features.recentFiles;
    recentFiles.FillMenu(*recent);
    connect(&recentFiles, &RecentFiles::changed, recent,
            [&recentFiles, recent] { recentFiles.FillMenu(*recent); });
    // An opened collection's puzzles, one after another.
    previousPuzzle_ = add(file, tr("上一题(&V)"), QKeySequence(Qt::Key_PageUp),
                          [&files] { files.NextPuzzle(-1); });
    nextPuzzle_ = add(file, tr("下一题(&X)"), QKeySequence(Qt::Key_PageDown),
                      [&files] { files.NextPuzzle(1); });
    file->addSeparator();
    add(file, tr("另存为(&A)…"), QKeySequence(), [&files] {
        files.AskToSave();
    })->setShortcuts(Standard(QKeySequence::SaveAs, {Qt::CTRL | Qt::SHIFT | Qt::Key_S}));
    file->addSeparator();
    add(file, tr("打印(&P)…"), QKeySequence(), [&files] {
        files.Print();
    })->setShortcuts(Standard(QKeySequence::Print, {Qt::CTRL | Qt::Key_P}));
    add(file, tr("导出 PDF(&E)…"), QKeySequence(), [&files] { files.AskToExportPdf(); });
    file->addSeparator();
    QAction* quit = add(file, tr("退出(&Q)"), QKeySequence(), [&window] { window.close(); });
    quit->setShortcuts(Standard(QKeySequence::Quit, {Qt::CTRL | Qt::Key_Q}));
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = bar->addMenu(tr("编辑(&E)"));
    undo_ = add(edit, tr("撤销(&U)"), QKeySequence(), [&history] { history.Undo(); });
    undo_->setShortcuts(Standard(QKeySequence::Undo, {Qt::CTRL | Qt::Key_Z}));
    redo_ = add(edit, tr("重做(&R)"), QKeySequence(), [&history] { history.Redo(); });
    redo_->setShortcuts(
        Standard(QKeySequence::Redo, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}));
    connect(&history.Stack(), &QUndoStack::indexChanged, this, &MainMenu::Update);
    edit->addSeparator();
    add(edit, tr("复制(&C)"), QKeySequence::Copy, [&clipboard] { clipboard.CopyGrid(); });
    add(edit, tr("复制（带候选数）(&D)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
        [&clipboard] { clipboard.CopyCandidates(); });
    add(edit, tr("粘贴(&P)"), QKeySequence::Paste, [&clipboard] { clipboard.PastePuzzle(); });
    add(edit, tr("清空(&L)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
        [&window] { window.ClearGrid(); });

    QMenu* view = bar->addMenu(tr("查看(&V)"));
    candidates_ = add(view, tr("候选数(&C)"), QKeySequence(Qt::CTRL | Qt::Key_M),
                      [&hints](bool on) { hints.ShowCandidates(on); });
    candidates_->setCheckable(true);
    connect(&hints, &Hints::candidatesShown, candidates_, &QAction::setChecked);
    Highlights& highlights = features.highlights;
    QAction* highlight =
        add(view, tr("高亮(&H)"), QKeySequence(), [&highlights](bool on) { highlights.SetOn(on); });
    highlight->setCheckable(true);
    highlight->setChecked(highlights.On());
    connect(&highlights, &Highlights::toggled, highlight, &QAction::setChecked);
    Checker& checker = features.checker;
    QAction* autoCheck =
        add(view, tr("自动检查(&A)"), QKeySequence(), [&checker](bool on) { checker.SetAuto(on); });
    autoCheck->setCheckable(true);
    autoCheck->setChecked(checker.Auto());
    connect(&checker, &Checker::autoChanged, autoCheck, &QAction::setChecked);
    // The interface's language, for the next start: every text was made in the language of
    // this one. Each item reads in its own language, for whoever cannot read the other.
    QMenu* languages = view->addMenu(tr("语言(&L)"));
    auto* languageGroup = new QActionGroup(languages);
    struct Choice {
        language::Language which;
        QString name, item, later, ok;  // its own name, as an item (with its letter), what
                                        // choosing it tells, and its OK
    };
    for (const Choice& choice :
         {Choice{language::Language::Chinese, QStringLiteral("中文"), QStringLiteral("中文(&Z)"),
                 QStringLiteral("下次启动时界面换成中文。"), QStringLiteral("确定")},
          Choice{language::Language::English, QStringLiteral("English"), QStringLiteral("&English"),
                 QStringLiteral("The interface will be in English from the next start."),
                 QStringLiteral("OK")}}) {
        QAction* item = languages->addAction(choice.item);
        item->setCheckable(true);
        item->setChecked(choice.which == language::Current());
        languageGroup->addAction(item);
        connect(item, &QAction::triggered, this, [&window, choice] {
            language::Remember(choice.which);
            if (choice.which == language::Current()) return;
            auto* box = new QMessageBox(QMessageBox::Information, choice.name, choice.later,
                                        QMessageBox::Ok, &window);
            box->button(QMessageBox::Ok)->setText(choice.ok);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    }

    QMenu* solve = bar->addMenu(tr("解题(&S)"));
    hint_ =
        add(solve, tr("提示(&H)"), QKeySequence(Qt::CTRL | Qt::Key_H), [&hints] { hints.Hint(); });
    Rating& rating = features.rating;
    check_ = add(solve, tr("检查(&C)"), QKeySequence(Qt::Key_F7), [&checker] { checker.Check(); });
    rate_ = add(solve, tr("难度(&D)"), QKeySequence(), [&rating] { rating.RateGrid(); });
    StepList& steps = features.steps;
    add(solve, tr("解题步骤(&P)"), QKeySequence(Qt::CTRL | Qt::Key_L), [&steps] { steps.Open(); });
    solve->addSeparator();
    // The buttons' own handlers, whichever they are now.
    fill_ = add(solve, tr("填充(&F)"), QKeySequence(Qt::Key_F6),
                [&window] { window.Button2->click(); });
    // Reads 结束解算 while a search lives (Update), the window's Esc shown beside F5.
    solve_ = add(solve, tr("解算(&S)"), QKeySequence(Qt::Key_F5),
                 [&window] { window.Button1->click(); });
    next_ = add(solve, tr("下一个解(&N)"), QKeySequence(Qt::Key_F8),
                [&window] { window.Button2->click(); });

    QMenu* help = bar->addMenu(tr("帮助(&H)"));
    add(help, tr("键盘快捷键(&K)"), QKeySequence(Qt::Key_F1), [&window] {
        auto* box = new QMessageBox(QMessageBox::NoIcon, tr("键盘快捷键"),
                                    tr("数字 1–9：填入；0、Delete、Backspace：清除\n"
                                       "方向键：移动；Tab：按钮与格子之间切换\n"
                                       "Enter、空格：按下按钮；Esc：结束解算，或收起提示\n"
                                       "F5：解算（解算时结束解算）；F6：填充；F8：下一个解\n"
                                       "Ctrl+H：提示（再按看结论，三按执行）\n"
                                       "F7：检查填的数字和去掉的候选数有没有错\n"
                                       "Ctrl+L：解题步骤（逻辑的每一步，Esc 停止）\n"
                                       "Ctrl+M：显示或隐藏候选数\n"
                                       "Ctrl+1–9：在空格里去掉或恢复这个候选数；"
                                       "右键单击空格：候选数菜单\n"
                                       "Ctrl+C、Ctrl+V：复制、粘贴整个数独\n"
                                       "Ctrl+Shift+C：复制数独和候选数（729 个字符）\n"
                                       "Ctrl+Z：撤销；Ctrl+Shift+Z、Ctrl+Y：重做\n"
                                       "Ctrl+Shift+Delete：清空\n"
                                       "Ctrl+N：新题\n"
                                       "Ctrl+O：打开；Page Down、Page Up：文件里的下一题、上一题\n"
                                       "Ctrl+Shift+S：另存为；Ctrl+P：打印\n"
                                       "Ctrl+Q：退出"),
                                    QMessageBox::Close, &window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    add(help, tr("关于(&A)"), QKeySequence(), [&window] {
        auto* box = new QMessageBox(
            QMessageBox::NoIcon, tr("关于数独解算器"),
            tr("数独解算器 %1\n\n检查、填充、解算数独，并一步步提示。\n\n许可：MIT\nQt %2")
                .arg(QApplication::applicationVersion(), QString::fromLatin1(qVersion())),
            QMessageBox::Close, &window);
        box->setIconPixmap(window.windowIcon().pixmap(64));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    })->setMenuRole(QAction::AboutRole);
    // The user's own candidates: Ctrl+digit in a cell. The cells hand every Ctrl key to the
    // window, so these never reach a cell's text.
    Pencil& pencil = features.pencil;
    for (int d = 1; d <= 9; ++d) {
        auto* toggle = new QAction(&window);
        toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + d)));
        connect(toggle, &QAction::triggered, this, [&pencil, d] { pencil.ToggleAtFocus(d); });
        window.addAction(toggle);
    }
    connect(&files, &PuzzleFiles::collectionChanged, this, &MainMenu::Update);
    Update();
}

void MainMenu::Update() {
    // The items say what they would undo or redo.
    auto named = [](const QString& verb, const QString& verbStep, QString step) {
        return step.isEmpty() ? verb
                              : verbStep.arg(step.replace(QLatin1Char('&'), QStringLiteral("&&")));
    };
    const QUndoStack& history = features_.history.Stack();
    undo_->setEnabled(history.canUndo());
    undo_->setText(named(tr("撤销(&U)"), tr("撤销“%1”(&U)"), history.undoText()));
    redo_->setEnabled(history.canRedo());
    redo_->setText(named(tr("重做(&R)"), tr("重做“%1”(&R)"), history.redoText()));
    using State = TForm1::SearchState;
    const State state = window_.Search();
    // The grid holds the search's guesses while it lives: no hint or rating is drawn from them.
    hint_->setEnabled(state == State::Idle);
    rate_->setEnabled(state == State::Idle);
    check_->setEnabled(state == State::Idle);
    // The caption the button shows, with the item's own letter. While a search lives Esc ends
    // it too: the window's key (it stops a file being read or a puzzle being made first), so it
    // is shown in the item, not taken by it.
    QString solve =
        tr("%1(&S)", "the solve item: the button's caption").arg(window_.Button1->Caption());
    if (state != State::Idle)
        solve += QLatin1Char('\t') + QKeySequence::listToString(
                                         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Escape)},
                                         QKeySequence::NativeText);
    solve_->setText(solve);
    fill_->setEnabled(state != State::Paused);
    next_->setEnabled(state == State::Paused);
    nextPuzzle_->setEnabled(features_.files.HasPuzzle(1));
    previousPuzzle_->setEnabled(features_.files.HasPuzzle(-1));
}
