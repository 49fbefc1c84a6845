// The window's menu bar: every item runs what a button or key runs, and follows their state.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>

#include "unit1.h"

void TForm1::BuildMenus() {
    QMenuBar* bar = Menu();
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    add(file, QStringLiteral("打开…"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { AskToOpen(); });
    add(file, QStringLiteral("另存为…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { AskToSave(); });
    file->addSeparator();
    add(file, QStringLiteral("打印…"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); });
    add(file, QStringLiteral("导出 PDF…"), QKeySequence(), [this] { AskToExportPdf(); });
    file->addSeparator();
    QAction* quit =
        add(file, QStringLiteral("退出"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = bar->addMenu(QStringLiteral("编辑(&E)"));
    menu_.undo =
        add(edit, QStringLiteral("撤销"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Undo(); });
    menu_.redo = add(edit, QStringLiteral("重做"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                     [this] { Redo(); });
    connect(&history_, &QUndoStack::indexChanged, this, [this] { UpdateMenus(); });
    edit->addSeparator();
    add(edit, QStringLiteral("复制"), QKeySequence::Copy, [this] { CopyGrid(); });
    add(edit, QStringLiteral("粘贴"), QKeySequence::Paste, [this] { PastePuzzle(); });
    add(edit, QStringLiteral("清空"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
        [this] { ClearGrid(); });

    QMenu* view = bar->addMenu(QStringLiteral("查看(&V)"));
    menu_.candidates = add(view, QStringLiteral("候选数"), QKeySequence(Qt::CTRL | Qt::Key_M),
                           [this](bool on) { ShowCandidates(on); });
    menu_.candidates->setCheckable(true);

    QMenu* solve = bar->addMenu(QStringLiteral("解题(&S)"));
    menu_.hint =
        add(solve, QStringLiteral("提示"), QKeySequence(Qt::CTRL | Qt::Key_H), [this] { Hint(); });
    menu_.rate = add(solve, QStringLiteral("难度"), QKeySequence(), [this] { RateGrid(); });
    solve->addSeparator();
    // The buttons' own handlers, whichever they are now.
    menu_.fill = add(solve, QStringLiteral("填充"), QKeySequence(), [this] { Button2->click(); });
    menu_.solve = add(solve, QStringLiteral("解算"), QKeySequence(), [this] { Button1->click(); });
    menu_.next =
        add(solve, QStringLiteral("下一个解"), QKeySequence(), [this] { Button2->click(); });

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    add(help, QStringLiteral("键盘快捷键"), QKeySequence(Qt::Key_F1), [this] {
        auto* box = new QMessageBox(
            QMessageBox::NoIcon, QStringLiteral("键盘快捷键"),
            QStringLiteral("数字 1–9：填入；0、Delete、Backspace：清除\n"
                           "方向键：移动；Tab：按钮与格子之间切换\n"
                           "Enter、空格：按下按钮；Esc：结束解算，或收起提示\n"
                           "Ctrl+H：提示（再按看结论，三按执行）\n"
                           "Ctrl+M：显示或隐藏候选数\n"
                           "Ctrl+C、Ctrl+V：复制、粘贴整个数独\n"
                           "Ctrl+Z、Ctrl+Shift+Z：撤销、重做\n"
                           "Ctrl+Shift+Delete：清空\n"
                           "Ctrl+O：打开；Page Down、Page Up：文件里的下一题、上一题\n"
                           "Ctrl+Shift+S：另存为；Ctrl+P：打印\n"
                           "Ctrl+Q：退出"),
            QMessageBox::Close, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    add(help, QStringLiteral("关于"), QKeySequence(), [this] {
        QMessageBox::about(this, QStringLiteral("关于数独解算器"),
                           QStringLiteral("数独解算器 %1\n\n检查、填充、解算数独，并一步步提示。")
                               .arg(QApplication::applicationVersion()));
    })->setMenuRole(QAction::AboutRole);
    // An opened collection's puzzles, one after another.
    menu_.nextPuzzle = new QAction(this);
    menu_.nextPuzzle->setShortcut(Qt::Key_PageDown);
    connect(menu_.nextPuzzle, &QAction::triggered, this, [this] { NextPuzzle(1); });
    menu_.previousPuzzle = new QAction(this);
    menu_.previousPuzzle->setShortcut(Qt::Key_PageUp);
    connect(menu_.previousPuzzle, &QAction::triggered, this, [this] { NextPuzzle(-1); });
    addActions({menu_.nextPuzzle, menu_.previousPuzzle});
    UpdateMenus();
}

void TForm1::UpdateMenus() {
    if (!menu_.solve) return;
    // The items say what they would undo or redo.
    auto named = [](const QString& verb, const QString& step) {
        return step.isEmpty() ? verb : verb + QStringLiteral("“") + step + QStringLiteral("”");
    };
    menu_.undo->setEnabled(history_.canUndo());
    menu_.undo->setText(named(QStringLiteral("撤销"), history_.undoText()));
    menu_.redo->setEnabled(history_.canRedo());
    menu_.redo->setText(named(QStringLiteral("重做"), history_.redoText()));
    const bool idle = session_.state() == SearchState::Idle;
    // The grid holds the search's guesses while it lives: no hint or rating is drawn from them.
    menu_.hint->setEnabled(idle);
    menu_.rate->setEnabled(idle);
    menu_.solve->setText(Button1->Caption());
    menu_.fill->setEnabled(session_.state() != SearchState::Paused);
    menu_.next->setEnabled(session_.state() == SearchState::Paused);
    const int puzzles = int(collection_.size());
    menu_.nextPuzzle->setEnabled(collectionAt_ + 1 < puzzles);
    menu_.previousPuzzle->setEnabled(collectionAt_ > 0 && puzzles > 1);
}
