#include "checker.h"

#include <atomic>
#include <bit>

#include "board/engine.h"
#include "gridport.h"
#include "marks.h"
#include "notices.h"
#include "sentences.h"
#include "vcl/tthread.h"

namespace {

using board::kSize;

// How often the UI thread looks whether the solver is done: it takes milliseconds on most
// grids, so a look every few of them keeps the answer prompt without a signal across threads.
constexpr int kPollMs = 4;

// PossibleDigits leaves every cell empty when there is no solution, and none when there is.
bool Solvable(const board::Possibilities& p) {
    return p.digits[1][1] != 0;
}

// With a solution, whether it is the only one: every cell has one possible digit.
bool Unique(const board::Possibilities& p) {
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (!std::has_single_bit(p.digits[i][j])) return false;
    return true;
}

}  // namespace

// One check, on copies of the grid taken when it started. What it writes is the UI thread's to
// read once Finished() holds.
struct Checker::Job : TThread {
    ~Job() override {
        stop = true;
        WaitFor();
    }

    quint64 generation = 0;
    board::TMap puzzle{};  // the givens, or without givens the grid itself
    board::TMap grid{};    // the user's digits, the givens among them
    GridPort::CellFlags givens{};
    bool hasGivens = false;
    board::Removals userRemoved{};
    std::atomic<bool> stop{false};

    // Written by the thread.
    board::Possibilities ofPuzzle;
    board::Possibilities ofGrid;
    int solutions = 0;  // of the grid; board::kStopped when stopped

protected:
    void Execute() override {
        ofPuzzle = board::PossibleDigits(puzzle, &stop);
        // The grid holds the puzzle's digits: without a solution for the puzzle it has none.
        if (!ofPuzzle.complete || !hasGivens || !Solvable(ofPuzzle))
            ofGrid = ofPuzzle;
        else
            ofGrid = board::PossibleDigits(grid, &stop);
        if (!ofGrid.complete || !Solvable(ofGrid)) return;
        solutions = Unique(ofGrid) ? 1 : board::CountSolutions(grid, kSolutionCap, &stop);
    }
};

Checker::Checker(GridPort& grid, Marks& marks, Notices& notices, GridOverlay& overlay)
    : grid_(grid), marks_(marks), notices_(notices), overlay_(overlay) {
    // The search's own steps are never signalled; End empties its cells, which were not the
    // user's: the user's grid is what it was before Solve.
    connect(&grid.Events(), &GridEvents::cellChanged, this, [this](board::CellPos at, int, int) {
        if (!grid_.IsSearchCell(at.x, at.y)) Changed();
    });
    connect(&marks, &Marks::changed, this, &Checker::Changed);
    connect(&marks, &Marks::userChanged, this, &Checker::Changed);
    // A burst of changes (a paste, Fill, an undo) starts one check, after the last of them.
    soon_.setSingleShot(true);
    soon_.setInterval(0);
    connect(&soon_, &QTimer::timeout, this, &Checker::Start);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &Checker::Poll);
}

Checker::~Checker() = default;  // the job's own end stops and joins its thread

void Checker::Check() {
    if (grid_.Search() != GridPort::SearchState::Idle) {
        notices_.Say(tr("正在解算，不能检查，请先结束解算（Esc）"), notices_.times().busyMs);
        return;
    }
    report_ = true;
    if (found_) {
        Show(*found_);
        return;
    }
    Start();
}

void Checker::SetAuto(bool on) {
    if (auto_ == on) return;
    auto_ = on;
    if (on) {
        if (found_)
            Show(*found_);
        else
            StartSoon();
    } else if (!report_) {
        overlay_.SetErrors({});
    }
    emit autoChanged(on);
}

void Checker::Stop() {
    soon_.stop();
    report_ = false;
    proof_ = false;
    if (job_) job_->stop = true;
}

std::optional<board::Removals> Checker::ProvenRemovals() const {
    if (!found_) return std::nullopt;
    return found_->proven;  // none when the grid has no solution
}

std::optional<int> Checker::Solutions() const {
    if (!found_) return std::nullopt;
    return found_->solutions;
}

std::optional<board::Removals> Checker::RemovalsForLogic() const {
    board::Removals removed = marks_.Removed();
    bool unproven = false;
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            unproven = unproven || (marks_.UserRemoved()[i][j] & ~removed[i][j]);
    if (!unproven) return removed;
    const std::optional<board::Removals> proven = ProvenRemovals();
    if (!proven) return std::nullopt;
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j) removed[i][j] |= (*proven)[i][j];
    return removed;
}

void Checker::Prove() {
    if (found_) {
        emit proven();
        return;
    }
    proof_ = true;
    StartSoon();
}

void Checker::Changed() {
    ++generation_;
    found_.reset();
    report_ = false;  // what was asked about is gone
    proof_ = false;
    if (job_) job_->stop = true;  // seen within microseconds; Poll takes the job away
    if (!overlay_.Errors().Empty()) overlay_.SetErrors({});
    if (auto_) StartSoon();
}

void Checker::StartSoon() {
    soon_.start();
}

void Checker::Start() {
    if (found_ || !(report_ || proof_ || auto_)) return;
    if (job_) return;  // an older job still stopping: Poll starts this one after it
    // The search's digits are not the user's: nothing is checked while a search lives. A
    // check asked for is turned down in Check(); the automatic one waits for the next change.
    if (grid_.Search() != GridPort::SearchState::Idle) return;
    auto job = std::make_unique<Job>();
    job->generation = generation_;
    job->grid = grid_.UserDigits();
    job->givens = grid_.Givens();
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (job->givens[i][j]) {
                job->puzzle[i][j] = job->grid[i][j];
                job->hasGivens = true;
            }
    if (!job->hasGivens) job->puzzle = job->grid;
    job->userRemoved = marks_.UserRemoved();
    job->Start();
    job_ = std::move(job);
    poll_.start();
}

void Checker::Poll() {
    if (!job_ || !job_->Finished()) return;  // what it wrote is ours to read once true
    const std::unique_ptr<Job> job = std::move(job_);
    poll_.stop();
    if (job->generation != generation_) {
        Start();  // stopped for a newer grid, which may want a check of its own
        return;
    }
    if (!job->ofPuzzle.complete || !job->ofGrid.complete || job->solutions == board::kStopped)
        return;  // Stop(): nothing more
    found_ = Judge(*job);
    if (report_ || auto_) Show(*found_);
    if (proof_) {
        proof_ = false;
        emit proven();
    }
}

Checker::Found Checker::Judge(const Job& job) const {
    Found found;
    found.hasGivens = job.hasGivens;
    found.puzzleSolvable = Solvable(job.ofPuzzle);
    found.gridSolvable = Solvable(job.ofGrid);
    found.solutions = job.solutions;
    if (!found.puzzleSolvable) return found;  // nothing can be told right or wrong
    const board::DigitBits& possible = job.ofPuzzle.digits;
    for (int i = 1; i <= kSize; ++i) {
        for (int j = 1; j <= kSize; ++j) {
            const int digit = job.grid[i][j];
            if (digit != 0) {
                // Without givens the digits are the puzzle: each is in every solution.
                if (!job.givens[i][j] && !(possible[i][j] & (1u << digit)))
                    found.errors.digits.push_back({i, j});
                continue;
            }
            const std::uint16_t removed = job.userRemoved[i][j];
            for (int d = 1; d <= kSize; ++d) {
                const std::uint16_t bit = std::uint16_t(1u << d);
                if (!(removed & bit)) continue;
                if (possible[i][j] == bit) found.errors.removals.push_back({{i, j}, d});
                if (found.gridSolvable && !(job.ofGrid.digits[i][j] & bit))
                    found.proven[i][j] |= bit;
            }
        }
    }
    return found;
}

void Checker::Show(const Found& found) {
    overlay_.SetErrors(found.errors);
    const int errors = int(found.errors.digits.size() + found.errors.removals.size());
    const QString said =
        Sentences::Checked(errors, found.hasGivens, found.puzzleSolvable, found.gridSolvable);
    // The automatic check keeps quiet while all is well.
    const bool well = errors == 0 && found.puzzleSolvable && found.gridSolvable;
    if (report_ || !well) notices_.ShowAboutGrid(said);
    report_ = false;
    emit checked();
}
