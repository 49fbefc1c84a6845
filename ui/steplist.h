#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

#include "board/ladder.h"
#include "gridoverlay.h"
#include "ladderjob.h"

class Checker;
class GridPort;
class Hints;
class Marks;
class QLabel;
class QPushButton;
class QTreeWidget;

// 解题 → 解题步骤: every step logic takes from the grid as it stands, a line each, and a last
// line where logic stops (solved, broken, several solutions or none, trial needed), in a window
// of its own beside the grid. The walk runs on a thread of its own: lines come in as they are
// found, the status under the list counts them after half a second, and Esc stops it. A line
// chosen shows its step on the grid as the hint's conclusion does, on the grid as it stands at
// that step: the earlier steps' digits in a lighter ink, their removals out of the candidates.
// Any change of the grid or of the candidates taken out walks again; the list never writes the
// grid. Closing the window stops the walk and takes its marks down.
class StepList : public QObject {
    Q_OBJECT
public:
    StepList(GridPort& grid, Marks& marks, Hints& hints, Checker& checker, GridOverlay& overlay);
    ~StepList() override;  // stops a walk

    // Shows the window and walks from the grid as it stands.
    void Open();
    // Walks again from the grid as it stands; the window shows what it finds.
    void Walk();
    // Stops a walk; the lines found so far stay.
    void Stop();
    bool Walking() const { return jobs_.Running() != nullptr; }
    // The window, once opened.
    QDialog* Window() const { return dialog_; }

    // For tests: runs on the walking thread after each step, with how many were found; it may
    // hold the thread up, to stand for a step that takes long.
    void SetStepHook(std::function<void(int)> hook) { hook_ = std::move(hook); }

signals:
    // A walk has ended (not stopped) and its last line is in the list.
    void walked();

private:
    void Build();
    void Changed();
    void Progress(LadderJob& job);
    void Append(const std::vector<board::Step>& found);
    void Finish(LadderJob& job);
    void ShowStatus(const QString& text);
    // Marks step k (the verdict line: past the last step) on the grid.
    void ShowLine(int k);
    void Unmark();

    GridPort& grid_;
    Hints& hints_;
    Checker& checker_;
    GridOverlay& overlay_;
    QPointer<QDialog> dialog_;
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* again_ = nullptr;
    std::function<void(int)> hook_;
    LadderJobs jobs_;
    QTimer soon_;
    // A walk waits for the checker to prove the user's removals.
    bool waiting_ = false;
    // What the lines are about: the grid and removals walked from, the steps found.
    board::TMap from_{};
    board::Removals removedFrom_{};
    std::vector<board::Step> steps_;
    std::optional<board::Walk> end_;  // once the walk has ended
    // The marks this list put on the grid, while they show.
    std::optional<HintMarks> shown_;
};
