#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

#include "board/logic.h"
#include "gridoverlay.h"

class GridPort;
class Marks;
class Notices;

// The mistake check: which of the user's digits and candidate removals no solution of the
// puzzle shares, marked in red, and a word about it in the status line. The puzzle is the givens
// when there are any; a grid typed cell by cell has none, and then it is the grid itself, whose
// digits cannot be wrong one by one. A digit d at c is wrong when no solution has d at c; a
// removal of d at c when every solution has d at c. The hints' removals are proven and the
// search's digits are not the user's: neither is checked.
//
// The solver works on a thread of its own, on copies of the digits; a change of the grid or of
// the marks stops it and takes the marks down (the automatic check then starts again). The UI
// thread never waits for it but when the window goes, and then only until the stop is seen.
class Checker : public QObject {
    Q_OBJECT
public:
    Checker(GridPort& grid, Marks& marks, Notices& notices, GridOverlay& overlay);
    ~Checker() override;

    // 检查: checks the grid as it stands and says what it found. Turned down while a search
    // lives: its digits are not the user's.
    void Check();
    // 自动检查: checks after every change, marking what is wrong as it is entered; the status
    // line speaks only when something is.
    void SetAuto(bool on);
    bool Auto() const { return auto_; }
    // Stops a check under way; nothing it found is shown.
    void Stop();
    // A check is under way.
    bool Busy() const { return job_ != nullptr; }

    // The user's removals that no solution of the grid as it stands has, once worked out for
    // it (Prove); nothing while they are not known. None are proven when the grid has no
    // solution.
    std::optional<board::Removals> ProvenRemovals() const;
    // How many solutions the grid as it stands has, up to kSolutionCap (kSolutionCap + 1 for
    // more), once worked out for it (Prove); nothing while it is not known.
    std::optional<int> Solutions() const;
    static constexpr int kSolutionCap = 1000;
    // What the logic ladder may build on: the hints' removals and those of the user's that
    // ProvenRemovals() holds; nothing while some of the user's wait for their proof (Prove).
    std::optional<board::Removals> RemovalsForLogic() const;
    // Works out ProvenRemovals() and Solutions() in the background; proven() once known.
    void Prove();

signals:
    void autoChanged(bool on);
    // A check for the grid as it stands has ended and shown what it found.
    void checked();
    // ProvenRemovals() and Solutions() are known for the grid as it stands.
    void proven();

private:
    struct Job;
    struct Found {
        CheckMarks errors;
        bool puzzleSolvable = true;
        bool gridSolvable = true;
        bool hasGivens = false;
        board::Removals proven{};
        int solutions = 0;  // of the grid, up to kSolutionCap + 1
    };

    // The grid or the marks changed: what was found is out of date.
    void Changed();
    void StartSoon();
    void Start();
    void Poll();
    Found Judge(const Job& job) const;
    void Show(const Found& found);

    GridPort& grid_;
    Marks& marks_;
    Notices& notices_;
    GridOverlay& overlay_;
    bool auto_ = false;
    // What the grid as it stands waits for: a check the user asked for, a proof for a hint.
    bool report_ = false;
    bool proof_ = false;
    std::unique_ptr<Job> job_;
    // Counts the changes: a job's result is shown only for the grid it was started on.
    quint64 generation_ = 0;
    std::optional<Found> found_;  // for the grid as it stands
    QTimer soon_;
    QTimer poll_;
};
