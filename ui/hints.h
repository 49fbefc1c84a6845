#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "board/logic.h"
#include "ladderjob.h"

class Checker;
class GridOverlay;
class GridPort;
class Marks;
class Notices;

// The staged hint and the candidate view. A hint shows one stage a press: the technique and
// where it lives, then its conclusion, then the step carried out (a digit through the change
// handler, removals into the marks). Any change of the grid or of the marks takes it down.
// A hint rests on the hints' own removals, and on those of the user's that no solution of the
// grid has (the checker proves them first, off the UI thread); never on a wrong one. The step is
// looked for on a thread of its own: after half a second the status line says so, and Esc stops
// it.
class Hints : public QObject {
    Q_OBJECT
public:
    Hints(GridPort& grid, Marks& marks, Notices& notices, GridOverlay& overlay, Checker& checker);

    void Hint();
    // The next step is being looked for (on the job's thread, or once the checker has proven the
    // user's removals or counted the solutions).
    bool Busy() const { return jobs_.Running() != nullptr || waiting_; }
    // Stops looking, and says so; nothing when not looking.
    void Stop();
    // Takes the hint down (its marks and its text); nothing when none shows.
    void ClearHint();
    int Stage() const { return stage_; }  // 0: no hint; 1, 2: the stage shown

    // The candidate view: small digits in the empty cells.
    void ShowCandidates(bool on);
    bool CandidatesShown() const;

    // For tests: runs on the job's thread once the step is found; it may hold the thread up, to
    // stand for a step that takes long.
    void SetStepHook(std::function<void(int)> hook) { hook_ = std::move(hook); }

signals:
    void candidatesShown(bool on);
    // A look for the next step has ended: its hint, or why there is none, shows.
    void looked();

private:
    // What the job found.
    void Found(const board::Finding& found);
    // Where logic stalls: whether trial is the way on, once the solutions are counted.
    void ShowStalled();
    // Stops the job and takes its progress down.
    void Drop();
    // Shows the stage of the hint found.
    void ShowStage();
    // Takes the reasons a hint gave the cells out of their accessible descriptions.
    void ClearDescriptions();

    GridPort& grid_;
    Marks& marks_;
    Notices& notices_;
    GridOverlay& overlay_;
    Checker& checker_;
    std::function<void(int)> hook_;
    int stage_ = 0;
    // A hint was asked for and waits for the proof of the user's removals, or, where logic
    // stalls, for the count of solutions.
    bool waiting_ = false;
    bool stalled_ = false;
    // What the status line says while the step is looked for, once it says it.
    QString progress_;
    board::Step hint_;
    LadderJobs jobs_;
};
