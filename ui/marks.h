#pragma once

#include <QObject>

#include "board/logic.h"

class GridPort;

// The candidates taken out of the grid, in two tables drawn alike. The hints' removals are
// proven: they rest on the digits of the grid they were found in, so when one of the user's
// digits goes they all go (the search's digits, which came after every hint, take nothing with
// them), and the next hint may build on them. The user's own removals prove nothing by
// themselves: a hint rests on one only once the checker has shown that no solution has it,
// and they stay until the user brings them back, whatever digits come and go.
class Marks : public QObject {
    Q_OBJECT
public:
    explicit Marks(GridPort& grid);

    // The hints' removals: all the logic ladder may build on.
    const board::Removals& Removed() const { return removed_; }
    // The user's own removals.
    const board::Removals& UserRemoved() const { return user_; }
    // Both, as the candidate view shows them.
    const board::Removals& Shown() const { return shown_; }

    // Takes out the candidates a step takes out.
    void Apply(const board::Step& step);
    // Brings back what was taken out at another time (the history's).
    void Set(const board::Removals& removed, const board::Removals& user);
    // Forgets them all, the user's too: a new puzzle.
    void Forget();

    enum class Toggled {
        Out,       // the candidate was shown and is taken out
        In,        // it was taken out and is back
        Excluded,  // the cell's row, column or box holds the digit: it cannot come back
        Filled,    // the cell holds a digit: it has no candidates
    };
    // Takes digit out of the empty cell at, or brings it back: the user's own mark. Bringing
    // back a candidate a hint took out brings it back for the hints too.
    Toggled Toggle(board::CellPos at, int digit);

signals:
    // The hints' removals changed (the user's may have too).
    void changed();
    // Only the user's removals changed: the hints' are as they were.
    void userChanged();

private:
    // The hints' removals no longer follow from the grid.
    void ForgetProven();
    void Union();

    GridPort& grid_;
    board::Removals removed_{};
    board::Removals user_{};
    board::Removals shown_{};
    // Whether removed_ holds anything: digits go millions of times in a search.
    bool any_ = false;
};
