// A storm of user input on the real window, with the board's invariants checked after every
// step. Seeded and reproducible: a violation prints the seed and the step.
//
//   soak [--seed N] [--ops N]
//
// Each step is one thing a person could do - a digit, Backspace, Delete, a key the line edit
// handles itself (Ctrl+X, Alt+digit), an input method's commit, an arrow, Tab, a
// click on a cell, on Fill or Next, on Solve or End, Esc, a paste, a candidate taken out or
// brought back (Ctrl+digit, the cell's menu), a check (F7, the automatic check turned on or
// off), or a moment's pause while a search runs -
// delivered through the window as real input. Some clicks hold the button
// down for up to 100 ms, the search going on meanwhile, as people's clicks do.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QtTest>

#include <array>
#include <cstdio>
#include <random>

#include "board/boardtext.h"
#include "board/tables.h"
#include "support/boardcheck.h"
#include "support/captions.h"
#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/gridoverlay.h"
#include "ui/history.h"
#include "ui/marks.h"
#include "ui/pencil.h"
#include "ui/unit1.h"

namespace {

// Puzzles pasted now and then, so that the searches have something to chew on.
const char* const kPuzzles[] = {
    puzzles::kEasy,    puzzles::kThreeSolutions, puzzles::kUnsolvable,        puzzles::kDeadCell,
    puzzles::kEndless, puzzles::kEasterMonster,  puzzles::kEighteenSolutions,
};

class Soak {
public:
    Soak(unsigned seed, TForm1* form) : random_(seed), form_(form) {}

    // Runs one random step; false, with what went wrong in fault(), on a violation.
    bool Step();
    const std::string& fault() const { return fault_; }
    const char* last() const { return last_; }
    // Steps taken while the search was running, waiting at a solution, or ended by itself.
    std::array<long long, 4> stepsIn{};

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    QWindow* Window() const { return form_->windowHandle(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(QWidget* widget);
    void ClickSolveOrEnd();
    bool Check();

    std::mt19937 random_;
    TForm1* form_;
    board::TMap atSolve_{};  // the user's grid when the search was started
    std::string fault_;
    const char* last_ = "";
    bool endIgnored_ = false;
};

void Soak::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Window(), key, modifiers);
}

void Soak::Click(QWidget* widget) {
    const QPoint at = widget->mapTo(form_, widget->rect().center());
    if (Pick(4) != 0) {
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, at);
        return;
    }
    // As a person clicks: the button is held down for a moment while the search goes on.
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
    QElapsedTimer held;
    held.start();
    const int ms = 10 + Pick(90);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    } while (held.elapsed() < ms);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at);
}

void Soak::ClickSolveOrEnd() {
    const bool idle = form_->Search() == TForm1::SearchState::Idle;
    if (idle) {
        std::lock_guard lock(board::GridLock);
        atSolve_ = board::Map;
    }
    Click(form_->Button1);
    // End takes effect within the click, however long the button was held.
    if (!idle && form_->Search() != TForm1::SearchState::Idle) endIgnored_ = true;
}

bool Soak::Step() {
    const int what = Pick(100);
    if (what < 5) {
        // Keys the line edit handles itself, and an input method's commit: they meet the same
        // guard as a typed digit.
        const Qt::Key digit = Qt::Key(Qt::Key_0 + Pick(10));
        switch (Pick(5)) {
            case 0:
                last_ = "Ctrl+A, Ctrl+X";
                Key(Qt::Key_A, Qt::ControlModifier);
                Key(Qt::Key_X, Qt::ControlModifier);
                break;
            case 1:
                last_ = "Alt+digit";
                Key(digit, Qt::AltModifier);
                break;
            case 2:
                last_ = "Meta+digit";
                Key(digit, Qt::MetaModifier);
                break;
            case 3:
                last_ = "Home, Ctrl+Delete";
                Key(Qt::Key_Home);
                Key(Qt::Key_Delete, Qt::ControlModifier);
                break;
            default: {
                last_ = "input method";
                QInputMethodEvent commit;
                commit.setCommitString(QString::number(Pick(10)));
                if (QWidget* focus = QApplication::focusWidget())
                    QApplication::sendEvent(focus, &commit);
                break;
            }
        }
    } else if (what < 30) {
        last_ = "digit";
        Key(Qt::Key(Qt::Key_0 + Pick(10)));
    } else if (what < 36) {
        last_ = Pick(2) ? "Backspace" : "Delete";
        Key(last_[0] == 'B' ? Qt::Key_Backspace : Qt::Key_Delete);
    } else if (what < 52) {
        static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        last_ = "arrow";
        Key(arrows[Pick(4)]);
    } else if (what < 56) {
        last_ = "Tab";
        if (Pick(2))
            Key(Qt::Key_Tab);
        else
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (what < 68) {
        last_ = "click on a cell";
        Click(Ed[1 + Pick(9)][1 + Pick(9)]);
    } else if (what < 75) {
        last_ = "click on Fill or Next";
        Click(form_->Button2);
    } else if (what < 82) {
        last_ = "click on Solve or End";
        ClickSolveOrEnd();
    } else if (what < 84) {
        last_ = "Esc";
        QTest::keyClick(Window(), Qt::Key_Escape);
        if (form_->Search() != TForm1::SearchState::Idle) endIgnored_ = true;
    } else if (what < 87) {
        last_ = "paste";
        QGuiApplication::clipboard()->setText(kPuzzles[Pick(std::size(kPuzzles))]);
        QTest::keyClick(Window(), Qt::Key_V, Qt::ControlModifier);
    } else if (what < 90) {
        // Undo and redo end a live search first, as End does.
        last_ = Pick(3) ? "undo" : "redo";
        const bool undo = last_[0] == 'u';
        // With nothing to undo (redo) the item is off, and the key does nothing.
        const bool can =
            undo ? form_->history().Stack().canUndo() : form_->history().Stack().canRedo();
        QTest::keyClick(Window(), Qt::Key_Z,
                        undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        if (can && form_->Search() != TForm1::SearchState::Idle) endIgnored_ = true;
    } else if (what < 92) {
        last_ = "hint";
        QTest::keyClick(Window(), Qt::Key_H, Qt::ControlModifier);
    } else if (what < 93) {
        last_ = "candidates";
        QTest::keyClick(Window(), Qt::Key_M, Qt::ControlModifier);
    } else if (what < 96) {
        // The user's own marks never write a cell, and meet the same guard as an edit.
        const board::TMap before = TForm1::Grid();
        const board::TMap users = form_->UserDigits();  // a stopped search is ended first
        const bool running = form_->Search() == TForm1::SearchState::Running;
        const board::Removals marks = form_->marks().UserRemoved();
        if (Pick(3) != 0) {
            last_ = "Ctrl+digit";
            Key(Qt::Key(Qt::Key_1 + Pick(9)), Qt::ControlModifier);
        } else {
            last_ = "the cell's menu";
            TEdit* cell = Ed[1 + Pick(9)][1 + Pick(9)];
            const QPoint middle = cell->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, middle, cell->mapToGlobal(middle));
            QApplication::sendEvent(cell, &event);
            if (QMenu* menu = form_->pencil().Menu()) {
                const QList<QAction*> items = menu->actions();
                QAction* item = items[Pick(int(items.size()))];
                if (item->menu() && !item->menu()->actions().isEmpty()) {
                    const QList<QAction*> digits = item->menu()->actions();
                    item = digits[Pick(int(digits.size()))];
                    last_ = "the cell's menu, a digit placed";
                }
                item->trigger();
                menu->close();
                // The offscreen platform leaves no window active once a popup has gone, where a
                // window manager gives the activation back.
                QCoreApplication::processEvents();
                form_->activateWindow();
            }
        }
        const board::TMap after = TForm1::Grid();
        // The search's own cells go on changing while it runs. A click with a modifier presses
        // Ctrl first and lets the events run: a search that stopped meanwhile is rightly ended
        // by the edit, so only a search still running after it tells.
        const bool stillRunning = form_->Search() == TForm1::SearchState::Running;
        if (running && stillRunning &&
            (form_->UserDigits() != users || form_->marks().UserRemoved() != marks)) {
            fault_ = std::string(last_) + " changed the grid while a search ran";
            return false;
        }
        if (!running && last_[0] == 'C' && after != before && after != users) {
            fault_ = "Ctrl+digit wrote a cell: " + board::FormatBoard(before) + " became " +
                     board::FormatBoard(after);
            return false;
        }
    } else if (what < 97) {
        // The check reads the grid and writes nothing; while a search lives it is turned down.
        const board::TMap before = form_->UserDigits();
        if (Pick(4) != 0) {
            last_ = "F7 (check)";
            QTest::keyClick(Window(), Qt::Key_F7);
        } else {
            last_ = "automatic check on or off";
            menus::Item(QStringLiteral("自动检查"))->trigger();
        }
        if (form_->UserDigits() != before) {
            fault_ = std::string(last_) + " changed the grid";
            return false;
        }
    } else {
        last_ = "a moment's pause";
        QElapsedTimer waited;
        waited.start();
        const int ms = Pick(4) == 0 ? Pick(30) : 0;
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
        } while (waited.elapsed() < ms);
    }
    ++stepsIn[std::size_t(form_->Search())];
    return Check();
}

bool Soak::Check() {
    fault_ = BoardFault();
    if (!fault_.empty()) return false;
    if (endIgnored_) {
        fault_ = "End did not end the search";
        return false;
    }
    board::TMap map;
    {
        std::lock_guard lock(board::GridLock);
        map = board::Map;
    }
    const bool idle = form_->Search() == TForm1::SearchState::Idle;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const QString text = Ed[x][y]->Text();
            const QString expected = map[x][y] == 0 ? QString() : QString::number(map[x][y]);
            const std::string at = board::CellName({x, y});
            if (text != expected) {
                fault_ = "text '" + text.toStdString() + "' at " + at + " holding " +
                         std::to_string(map[x][y]);
                return false;
            }
            // The search's digits are blue and stand only where the grid was empty at Solve;
            // the user's digits are black and stay as they were while a search is live.
            const bool blue = Ed[x][y]->FontColor() == clBlue;
            if (blue && (idle || atSolve_[x][y] != 0)) {
                fault_ = "blue cell " + at + (idle ? " with no search" : " not empty at Solve");
                return false;
            }
            if (!blue && !idle && map[x][y] != atSolve_[x][y]) {
                fault_ = "the user's digit at " + at + " changed during a search";
                return false;
            }
            // A given holds its digit, is never the search's, and is the only cell drawn bold.
            const bool given = form_->IsGiven(x, y);
            if (given && (map[x][y] == 0 || blue)) {
                fault_ = "given " + at + (blue ? " painted blue" : " empty");
                return false;
            }
            if (given != Ed[x][y]->FontBold()) {
                fault_ = "cell " + at + (given ? " a given not drawn bold" : " drawn bold");
                return false;
            }
        }
    }
    // A check's marks stand only on the user's own digits, and go as soon as the grid changes.
    for (const board::CellPos at : form_->findChild<GridOverlay*>()->Errors().digits) {
        if (map[at.x][at.y] == 0 || form_->IsGiven(at.x, at.y) || form_->IsSearchCell(at.x, at.y)) {
            fault_ = "a check's mark on " + board::CellName(at) + ", not a digit of the user's";
            return false;
        }
    }
    if (form_->Button1->Caption() != (idle ? captions::kSolve : captions::kEnd)) {
        fault_ = "Solve/End caption out of step with the search";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    unsigned seed = 1;
    long long ops = 10000;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--seed")
            seed = args[i + 1].toUInt();
        else if (args[i] == "--ops")
            ops = args[i + 1].toLongLong();
    }

    WindowFixture::UseTestSettings();
    TForm1 form;
    Form1 = &form;
    form.FormCreate(&form);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window did not show\n");
        return 2;
    }
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);

    Soak soak(seed, &form);
    QElapsedTimer clock;
    clock.start();
    for (long long step = 1; step <= ops; ++step) {
        if (!soak.Step()) {
            std::printf("violation at step %lld (seed %u) after %s: %s\n", step, seed, soak.last(),
                        soak.fault().c_str());
            return 1;
        }
    }
    std::printf("%lld operations with seed %u in %.1f s, no violation\n", ops, seed,
                double(clock.elapsed()) / 1000);
    std::printf(
        "steps with no search %lld, searching %lld, at a solution %lld, search ended %lld\n",
        soak.stepsIn[0], soak.stepsIn[1], soak.stepsIn[2], soak.stepsIn[3]);
    form.close();
    Form1 = nullptr;
    return 0;
}
