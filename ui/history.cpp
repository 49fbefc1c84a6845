// The undo history of the user's grid.
#include <QApplication>

#include "gridoverlay.h"
#include "unit1.h"

namespace {

using board::kSize;

// One step: the user's state before and after it.
class GridChange : public QUndoCommand {
public:
    GridChange(TForm1& form, TForm1::UserState before, TForm1::UserState after, const QString& text)
        : QUndoCommand(text), form_(form), before_(before), after_(after) {}
    void undo() override { form_.Restore(before_); }
    void redo() override {
        // Pushed once it has happened: the first redo has nothing to do.
        if (done_) form_.Restore(after_);
        done_ = true;
    }

private:
    TForm1& form_;
    TForm1::UserState before_;
    TForm1::UserState after_;
    bool done_ = false;
};

}  // namespace

TForm1::UserState TForm1::Current() const {
    return {Grid(), removed_};
}

void TForm1::Commit(const QString& what) {
    // Only the user's own grid is recorded: while a search lives the grid holds its guesses,
    // and End gives back the grid recorded last.
    if (compound_ > 0 || session_.state() != SearchState::Idle) return;
    const UserState now = Current();
    if (now == recorded_) return;
    history_.push(new GridChange(*this, recorded_, now, what));
    recorded_ = now;
}

void TForm1::Restore(const UserState& state) {
    QWidget* focus = QApplication::focusWidget();
    ++compound_;
    ClearHint();
    const board::TMap grid = Grid();
    // Digits out first, so that none of the new ones meets one that is going.
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (grid[i][j] != 0 && grid[i][j] != state.grid[i][j]) Ed[i][j]->SetText(QString());
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (state.grid[i][j] != 0 && grid[i][j] != state.grid[i][j])
                Ed[i][j]->SetText(IntToStr(state.grid[i][j]));
    removed_ = state.removed;
    anyRemoved_ = removed_ != board::Removals{};
    overlay_->GridChanged();
    --compound_;
    recorded_ = Current();
    if (auto* cell = qobject_cast<TEdit*>(focus))
        cell->SetFocus();
    else if (focus)
        focus->setFocus();
}

void TForm1::Undo() {
    if (session_.state() != SearchState::Idle) Button1Click3(Button1);  // End
    history_.undo();
}

void TForm1::Redo() {
    if (session_.state() != SearchState::Idle) Button1Click3(Button1);  // End
    history_.redo();
}

void TForm1::ClearGrid() {
    EnterPuzzle(board::TMap{}, QStringLiteral("清空"));
}
