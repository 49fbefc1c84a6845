#pragma once

#include <QObject>

#include <functional>

#include "board/logic.h"
#include "ladderjob.h"

class Checker;
class GridPort;
class Hints;
class Notices;

// Rates the grid by logic alone: the status line says how hard it is, a dialog says more. The
// ladder is walked on a thread of its own, the window usable meanwhile; after half a second the
// status line counts the steps, and Esc stops it. Where logic stalls, it says whether the grid
// has one solution (trial goes on from there), several or none: the checker counts them off
// the UI thread, and the rating shows once they are known.
class Rating : public QObject {
    Q_OBJECT
public:
    Rating(GridPort& grid, Hints& hints, Notices& notices, Checker& checker);
    ~Rating() override;  // stops a rating under way

    void RateGrid();
    // A rating is under way (the walk, or the count of solutions it waits for).
    bool Busy() const { return jobs_.Running() != nullptr || waiting_; }
    // Stops it; nothing is shown.
    void Stop();

    // For tests: runs on the walking thread after each step, with how many were found; it may
    // hold the thread up, to stand for a step that takes long.
    void SetStepHook(std::function<void(int)> hook) { hook_ = std::move(hook); }

signals:
    // The rating's box is open.
    void rated();

private:
    void Progress(const LadderJob& job);
    // Shows rating, once the count of solutions it may need is known.
    void Show(const board::Rating& rating);
    // The grid changed: a rating under way is for a grid no more.
    void Drop();

    GridPort& grid_;
    Hints& hints_;
    Notices& notices_;
    Checker& checker_;
    std::function<void(int)> hook_;
    LadderJobs jobs_;
    // A rating waits for the count of solutions of the grid as it stands.
    bool waiting_ = false;
    board::Rating pending_;
};
