#include "rating.h"

#include <QMessageBox>

#include "board/generator.h"
#include "board/logic.h"
#include "checker.h"
#include "gridport.h"
#include "hints.h"
#include "notices.h"
#include "sentences.h"

namespace {

// A rating shorter than this says nothing of its progress: most take milliseconds.
constexpr int kProgressAfterMs = 500;

}  // namespace

Rating::Rating(GridPort& grid, Hints& hints, Notices& notices, Checker& checker)
    : grid_(grid),
      hints_(hints),
      notices_(notices),
      checker_(checker),
      jobs_([this](LadderJob& job) { Progress(job); },
            [this](LadderJob& job) { Show(board::RatingOf(job.Walked())); }) {
    connect(&grid.Events(), &GridEvents::cellChanged, this, &Rating::Drop);
    connect(&checker, &Checker::proven, this, [this] {
        if (!waiting_) return;
        waiting_ = false;
        Show(pending_);
    });
}

Rating::~Rating() = default;  // the jobs' end stops and joins their threads

void Rating::RateGrid() {
    if (grid_.Search() != GridPort::SearchState::Idle) return;
    hints_.ClearHint();
    Drop();
    jobs_.Start(std::make_unique<LadderJob>(LadderJob::Kind::Walk, grid_.Digits(),
                                            board::Removals{}, hook_));
}

void Rating::Stop() {
    if (!Busy()) return;
    Drop();
    notices_.Say(tr("已停止评定难度"));
}

void Rating::Drop() {
    waiting_ = false;
    jobs_.Drop();
}

void Rating::Progress(const LadderJob& job) {
    if (job.Elapsed() >= kProgressAfterMs)
        notices_.Show(tr("正在评定难度：已走 %1 步…（Esc 停止）").arg(job.StepsFound()));
}

void Rating::Show(const board::Rating& rating) {
    QString summary;
    QString details;
    bool trial = false;  // one solution that only trial reaches from where logic stops
    switch (rating.end) {
        case board::Finding::Kind::Broken:
            summary = tr("无法评定难度：") + Sentences::Of(rating.fault);
            break;
        case board::Finding::Kind::NeedsTrial: {
            const std::optional<int> solutions = checker_.Solutions();
            if (!solutions) {
                waiting_ = true;  // milliseconds, mostly: the rating shows once they are counted
                pending_ = rating;
                checker_.Prove();
                return;
            }
            const QString verdict = Sentences::Stalled(*solutions, Checker::kSolutionCap);
            trial = verdict.isEmpty();
            // A score is for a puzzle with one solution.
            const QString what =
                trial ? tr("难度 %1：需要试探").arg(Sentences::ScoreAndLevel(rating.score))
                      : verdict;
            summary =
                what + tr("（逻辑填了 %1 格，还剩 %2 格）").arg(rating.placed).arg(rating.left);
            break;
        }
        default:
            summary = tr("难度 %1：%2")
                          .arg(Sentences::ScoreAndLevel(rating.score),
                               Sentences::TechniqueName(rating.hardest));
            break;
    }
    if (rating.end != board::Finding::Kind::Broken) {
        int steps = 0;
        for (const auto& [technique, count] : Sentences::StepsByName(rating)) {
            steps += count;
            details += tr("%1：%2 步\n").arg(technique).arg(count);
        }
        if (rating.left == 0)
            details += tr("\n共 %1 步，填了 %2 格。").arg(steps).arg(rating.placed);
        else
            details += (trial ? tr("\n共 %1 步，填了 %2 格，还剩 %3 格要靠试探。")
                              : tr("\n共 %1 步，填了 %2 格，还剩 %3 格。"))
                           .arg(steps)
                           .arg(rating.placed)
                           .arg(rating.left);
    }
    notices_.ShowAboutGrid(summary);
    auto* box = new QMessageBox(QMessageBox::Information, tr("难度"), summary, QMessageBox::Close,
                                grid_.Window());
    box->setInformativeText(details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    emit rated();
}
