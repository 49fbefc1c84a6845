#pragma once

#include <QObject>

#include "board/logic.h"

class Checker;
class GridOverlay;
class GridPort;
class Marks;
class Notices;

// The staged hint and the candidate view. A hint shows one stage a press: the technique and
// where it lives, then its conclusion, then the step carried out (a digit through the change
// handler, removals into the marks). Any change of the grid or of the marks takes it down.
// A hint rests on the hints' own removals, and on those of the user's that no solution of the
// grid has (the checker proves them first, off the UI thread); never on a wrong one.
class Hints : public QObject {
    Q_OBJECT
public:
    Hints(GridPort& grid, Marks& marks, Notices& notices, GridOverlay& overlay, Checker& checker);

    void Hint();
    // Takes the hint down (its marks and its text); nothing when none shows.
    void ClearHint();
    int Stage() const { return stage_; }  // 0: no hint; 1, 2: the stage shown

    // The candidate view: small digits in the empty cells.
    void ShowCandidates(bool on);
    bool CandidatesShown() const;

signals:
    void candidatesShown(bool on);

private:
    // Shows the stage of the hint found.
    void ShowStage();
    // Takes the reasons a hint gave the cells out of their accessible descriptions.
    void ClearDescriptions();

    GridPort& grid_;
    Marks& marks_;
    Notices& notices_;
    GridOverlay& overlay_;
    Checker& checker_;
    int stage_ = 0;
    // A hint was asked for and waits for the proof of the user's removals.
    bool waiting_ = false;
    board::Step hint_;
};
