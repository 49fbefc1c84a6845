#include "highlights.h"

#include <QApplication>

#include "gridoverlay.h"
#include "gridport.h"
#include "hints.h"
#include "vcl/tedit.h"

Tints TintsAround(const board::TMap& grid, board::CellPos focus) {
    Tints tints{};
    if (focus.x == 0) return tints;
    const int digit = grid[focus.x][focus.y];
    const int boxRow = (focus.x - 1) / 3;
    const int boxColumn = (focus.y - 1) / 3;
    for (int i = 1; i <= board::kSize; ++i) {
        for (int j = 1; j <= board::kSize; ++j) {
            if (digit != 0 && grid[i][j] == digit)
                tints[i][j] = Tint::Digit;
            else if (i == focus.x || j == focus.y ||
                     ((i - 1) / 3 == boxRow && (j - 1) / 3 == boxColumn))
                tints[i][j] = Tint::Unit;
        }
    }
    tints[focus.x][focus.y] = Tint::Focus;
    return tints;
}

Highlights::Highlights(GridPort& grid, GridOverlay& overlay, Hints& hints)
    : grid_(grid), overlay_(overlay), hints_(hints) {
    // The window's own focus widget, which stays while a menu, a dialog or another program
    // has the keyboard; the search's focus steps reach it only when its cells catch up.
    connect(qApp, &QApplication::focusChanged, this, &Highlights::Follow);
    // Qt tells of focus changes only while the window is active; a digit written while it is
    // not (a new puzzle made behind its dialog) still moves the window's focus widget. That
    // step is made after the change handler returns: looked at once the events run.
    connect(&grid.Events(), &GridEvents::cellChanged, this, &Highlights::Follow,
            Qt::QueuedConnection);
    connect(&hints, &Hints::candidatesShown, this, &Highlights::Follow);
}

void Highlights::SetOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    overlay_.SetFocusMark(focus_, on_);
    emit toggled(on);
}

Tints Highlights::Tinted() const {
    return on_ ? TintsAround(grid_.Digits(), focus_) : Tints{};
}

void Highlights::Follow() {
    QWidget* widget = grid_.Window()->focusWidget();
    const board::CellPos at = grid_.CellAt(widget);
    auto* cell = at.x != 0 ? qobject_cast<TEdit*>(widget) : nullptr;
    // Only the focused cell draws a caret: the one a cell leaves with is the usual one.
    if (cell_ && cell_ != cell) cell_->SetCaretWhenEmpty(true);
    cell_ = cell;
    if (cell_) cell_->SetCaretWhenEmpty(!hints_.CandidatesShown());
    focus_ = at;
    overlay_.SetFocusMark(focus_, on_);
}
