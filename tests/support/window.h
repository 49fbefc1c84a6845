#pragma once

#include <QString>

#include <memory>

#include "board/rules.h"
#include "ui/unit1.h"

// A main window made as the program makes it, shown and active, for tests that drive it
// through real key and mouse events.
class WindowFixture {
public:
    // Fresh: the window starts from no stored settings, as on a first run. Kept: from what the
    // windows before it in this test program stored.
    enum class Settings { Fresh, Kept };
    explicit WindowFixture(Settings settings = Settings::Fresh);
    ~WindowFixture();

    TForm1* form() const { return form_.get(); }

    // Types a board given as text into the grid, cell by cell through the change handler.
    // Returns false when a digit was refused.
    bool Enter(const QString& board);

    // The grid as the cells' texts read, 81 characters with '.' for an empty cell.
    static QString Texts();
    // The board's values, same format.
    static QString Values();

    // The cell holding the keyboard focus, or {0, 0} when focus is on no cell.
    static board::CellPos FocusCell();

    // Key presses as a person makes them: delivered to whatever has the focus.
    static void Type(const QString& keys);
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void Click(int x, int y);
    // Ctrl+H, then waits until what it asked for shows: the next step is looked for off the UI
    // thread. A press that only shows the next stage of a hint shows it at once.
    static void PressHint();
    // Waits until the hint asked for (or why there is none) shows; false when it never does.
    static bool AwaitHint();

    // Points QSettings at a folder of this test program's own, removed at its end: no test reads
    // or writes the user's settings. Every window fixture calls it first.
    static void UseTestSettings();

private:
    std::unique_ptr<TForm1> form_;
};
