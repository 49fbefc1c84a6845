#include "hints.h"

#include "board/boardtext.h"
#include "checker.h"
#include "gridoverlay.h"
#include "gridport.h"
#include "marks.h"
#include "notices.h"
#include "sentences.h"
#include "vcl/sysutils.h"

namespace {

using board::kSize;

// A look shorter than this says nothing of its progress: nearly all take milliseconds.
constexpr int kProgressAfterMs = 500;

}  // namespace

Hints::Hints(GridPort& grid, Marks& marks, Notices& notices, GridOverlay& overlay, Checker& checker)
    : grid_(grid),
      marks_(marks),
      notices_(notices),
      overlay_(overlay),
      checker_(checker),
      jobs_(
          [this](LadderJob& job) {
              if (!progress_.isEmpty() || job.Elapsed() < kProgressAfterMs) return;
              progress_ = tr("正在找下一步…（Esc 停止）");
              notices_.Show(progress_);
          },
          [this](LadderJob& job) { Found(job.Next()); }) {
    connect(&grid.Events(), &GridEvents::cellChanged, this, &Hints::ClearHint);
    connect(&marks, &Marks::changed, this, &Hints::ClearHint);
    // A hint asked for over other removals than these is not wanted any more.
    connect(&marks, &Marks::userChanged, this, [this] {
        waiting_ = false;
        stalled_ = false;
        Drop();
    });
    connect(&checker, &Checker::proven, this, [this] {
        if (!waiting_) return;
        waiting_ = false;
        if (stalled_)
            ShowStalled();
        else
            Hint();
    });
}

void Hints::Hint() {
    if (grid_.Search() != GridPort::SearchState::Idle) return;
    // Already looking, on the same grid: a second press would only start the step over.
    if (jobs_.Running()) return;
    if (stage_ == 1) {
        stage_ = 2;
        ShowStage();
        return;
    }
    if (stage_ == 2) {
        // The step carried out; the hint goes with it.
        const board::Step step = hint_;
        ClearHint();
        grid_.AsOneStep(tr("提示"), [this, &step] {
            if (step.placement.digit != 0)
                grid_.WriteCell(step.placement.cell.x, step.placement.cell.y, step.placement.digit);
            else
                marks_.Apply(step);
        });
        if (step.placement.digit != 0) {
            const board::CellPos at = step.placement.cell;
            notices_.Say(
                tr("已在 %1 填入 %2。").arg(Text(board::CellName(at))).arg(step.placement.digit));
        } else {
            ShowCandidates(true);
            notices_.Say(tr("已去掉 %1 个候选数。").arg(step.removals.size()));
        }
        return;
    }
    // The user's removals that no solution has count as proven; the others are left out.
    const std::optional<board::Removals> removed = checker_.RemovalsForLogic();
    if (!removed) {
        waiting_ = true;  // milliseconds: the hint comes once the proof is in
        checker_.Prove();
        return;
    }
    stalled_ = false;
    progress_.clear();  // what was found replaced it
    jobs_.Start(
        std::make_unique<LadderJob>(LadderJob::Kind::NextStep, grid_.Digits(), *removed, hook_));
}

void Hints::Found(const board::Finding& found) {
    switch (found.kind) {
        case board::Finding::Kind::Solved:
            notices_.ShowAboutGrid(tr("数独已经填完了。"));
            break;
        case board::Finding::Kind::NeedsTrial:
            stalled_ = true;
            ShowStalled();
            return;
        case board::Finding::Kind::Broken: {
            HintMarks marks;
            marks.fault = found.fault.cell;
            if (found.fault.kind == board::Fault::Kind::NoPlace)
                marks.area = board::CellsOf(found.fault.unit);
            overlay_.SetMarks(std::move(marks));
            const QString why = Sentences::Of(found.fault);
            const board::CellPos at = found.fault.cell;
            if (at.x != 0) grid_.SetCellDescription(at.x, at.y, tr("问题：") + why);
            notices_.ShowAboutGrid(why);
            break;  // nothing to carry out: the next press looks again
        }
        case board::Finding::Kind::Step:
            hint_ = found.step;
            stage_ = 1;
            ShowStage();
            break;
    }
    emit looked();
}

void Hints::ShowStalled() {
    // Whether trial is the way on depends on the solutions: the checker counts them.
    const std::optional<int> solutions = checker_.Solutions();
    if (!solutions) {
        waiting_ = true;
        checker_.Prove();
        return;
    }
    stalled_ = false;
    const QString verdict = Sentences::Stalled(*solutions, Checker::kSolutionCap);
    notices_.ShowAboutGrid(verdict.isEmpty() ? tr("找不到逻辑步骤了，可以用“解算”试探。")
                                             : tr("%1。逻辑找不到下一步。").arg(verdict));
    emit looked();
}

void Hints::Stop() {
    if (!Busy()) return;
    waiting_ = false;
    stalled_ = false;
    Drop();
    notices_.Say(tr("已停止找下一步"));
}

void Hints::Drop() {
    jobs_.Drop();
    if (progress_.isEmpty()) return;
    if (notices_.Shown() == progress_) notices_.Show(QString());
    progress_.clear();
}

void Hints::ShowStage() {
    const board::Step& step = hint_;
    const QString name = Sentences::TechniqueName(step.technique);
    HintMarks marks = stage_ == 1 ? HintMarks::PatternOf(step) : HintMarks::ConclusionOf(step);
    std::vector<std::pair<board::CellPos, QString>> why;
    for (const board::Unit& unit : step.units)
        for (const board::CellPos at : board::CellsOf(unit))
            why.push_back({at, tr("提示（%1）所在的%2").arg(name, Sentences::UnitName(unit))});
    for (const board::CellPos at : step.cells)
        why.push_back({at, tr("提示（%1）所用的格").arg(name)});
    for (const board::CellPos at : step.otherColour)
        why.push_back({at, tr("提示（%1）所用的另一种颜色的格").arg(name)});
    if (stage_ == 1) {
        notices_.Show(tr("提示：%1。再按 Ctrl+H 看结论。").arg(name));
    } else {
        if (step.placement.digit != 0) {
            why.push_back({step.placement.cell, tr("提示：此格填 %1").arg(step.placement.digit)});
        }
        std::array<std::array<std::uint16_t, kSize + 1>, kSize + 1> out{};
        for (const board::Candidate& r : step.removals) out[r.cell.x][r.cell.y] |= 1u << r.digit;
        for (int i = 1; i <= kSize; ++i)
            for (int j = 1; j <= kSize; ++j)
                if (out[i][j])
                    why.push_back(
                        {{i, j},
                         tr("提示：此格去掉候选数 %1").arg(Sentences::DigitList(out[i][j]))});
        notices_.Show(Sentences::Of(step));
    }
    overlay_.SetMarks(std::move(marks));
    ClearDescriptions();
    for (const auto& [at, text] : why) {
        const QString description = grid_.CellDescription(at.x, at.y);
        grid_.SetCellDescription(
            at.x, at.y,
            description.isEmpty() ? text
                                  : description + tr("；", "between the notes on a cell") + text);
    }
}

void Hints::ClearHint() {
    waiting_ = false;
    stalled_ = false;
    Drop();
    if (stage_ == 0 && overlay_.Marks().Empty()) return;
    stage_ = 0;
    hint_ = {};
    overlay_.SetMarks({});
    ClearDescriptions();
    notices_.Show(QString());
}

void Hints::ClearDescriptions() {
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j) grid_.SetCellDescription(i, j, QString());
}

void Hints::ShowCandidates(bool on) {
    if (on == overlay_.CandidatesShown()) return;
    overlay_.ShowCandidates(on);
    emit candidatesShown(on);
}

bool Hints::CandidatesShown() const {
    return overlay_.CandidatesShown();
}
