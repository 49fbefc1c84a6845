#pragma once

#include <QObject>

class Checker;
class Clipboard;
class History;
class Hints;
class Highlights;
class NewPuzzle;
class Pencil;
class PuzzleFiles;
class QAction;
class Rating;
class RecentFiles;
class StepList;
class TForm1;

// The window's menu bar: every item runs what a button or key runs, and follows their state.
class MainMenu : public QObject {
    Q_OBJECT
public:
    struct Features {
        History& history;
        Hints& hints;
        Rating& rating;
        PuzzleFiles& files;
        Clipboard& clipboard;
        Pencil& pencil;
        Highlights& highlights;
        NewPuzzle& newPuzzle;
        Checker& checker;
        RecentFiles& recentFiles;
        StepList& steps;
    };
    // Builds the menus on the window's menu bar.
    MainMenu(TForm1& window, const Features& features);

    // Brings the items into line with the buttons, the search, the history and the files.
    void Update();

private:
    TForm1& window_;
    Features features_;
    // The items whose state follows the window's.
    QAction* hint_ = nullptr;
    QAction* rate_ = nullptr;
    QAction* check_ = nullptr;
    QAction* candidates_ = nullptr;
    QAction* fill_ = nullptr;
    QAction* solve_ = nullptr;
    QAction* next_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* nextPuzzle_ = nullptr;
    QAction* previousPuzzle_ = nullptr;
};
