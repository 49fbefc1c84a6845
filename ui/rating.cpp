#include "rating.h"

#include <QElapsedTimer>
#include <QMessageBox>

#include <atomic>

#include "board/generator.h"
#include "board/ladder.h"
#include "board/logic.h"
#include "checker.h"
#include "gridport.h"
#include "hints.h"
#include "notices.h"
#include "sentences.h"
#include "vcl/tthread.h"

namespace {

constexpr int kPollMs = 10;
// A rating shorter than this says nothing of its progress: most take milliseconds.
constexpr int kProgressAfterMs = 500;

}  // namespace

// One walk of the ladder, on a copy of the digits; what it writes is the UI thread's to read
// once Finished() holds, but for the count of steps.
struct Rating::Job : TThread {
    ~Job() override {
        stop = true;
        WaitFor();
    }

    board::TMap grid{};
    std::function<void(int)> hook;
    std::atomic<bool> stop{false};
    std::atomic<int> steps{0};
    QElapsedTimer started;
    board::Walk walk;  // written by the thread

protected:
    void Execute() override {
        walk = board::WalkLadder(grid, board::Removals{}, &stop, [this](const board::Step&) {
            const int count = steps.fetch_add(1, std::memory_order_relaxed) + 1;
            if (hook) hook(count);
        });
    }
};

Rating::Rating(GridPort& grid, Hints& hints, Notices& notices, Checker& checker)
    : grid_(grid), hints_(hints), notices_(notices), checker_(checker) {
    connect(&grid.Events(), &GridEvents::cellChanged, this, &Rating::Drop);
    connect(&checker, &Checker::proven, this, [this] {
        if (!waiting_) return;
        waiting_ = false;
        Show(pending_);
    });
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &Rating::Poll);
}

Rating::~Rating() = default;  // each job's own end stops and joins its thread

void Rating::RateGrid() {
    if (grid_.Search() != GridPort::SearchState::Idle) return;
    hints_.ClearHint();
    Drop();
    auto job = std::make_unique<Job>();
    job->grid = grid_.Digits();
    job->hook = hook_;
    job->started.start();
    job->Start();
    job_ = std::move(job);
    poll_.start();
}

void Rating::Stop() {
    if (!Busy()) return;
    Drop();
    notices_.Say(tr("已停止评定难度"));
}

void Rating::Drop() {
    waiting_ = false;
    if (!job_) return;
    job_->stop = true;
    stopping_.push_back(std::move(job_));  // goes once the step under way is done
}

void Rating::Poll() {
    std::erase_if(stopping_, [](const std::unique_ptr<Job>& job) { return job->Finished(); });
    if (!job_) {
        if (stopping_.empty()) poll_.stop();
        return;
    }
    if (!job_->Finished()) {  // what it wrote is ours to read once true
        if (job_->started.elapsed() >= kProgressAfterMs)
            notices_.Show(tr("正在评定难度：已走 %1 步…（Esc 停止）")
                              .arg(job_->steps.load(std::memory_order_relaxed)));
        return;
    }
    const std::unique_ptr<Job> done = std::move(job_);
    if (stopping_.empty()) poll_.stop();
    Show(board::RatingOf(done->walk));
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
                trial ? tr("难度 %1 %2：需要试探")
                            .arg(Sentences::Score(rating.score),
                                 Sentences::LevelName(board::LevelOfScore(rating.score)))
                      : verdict;
            summary =
                what + tr("（逻辑填了 %1 格，还剩 %2 格）").arg(rating.placed).arg(rating.left);
            break;
        }
        default:
            summary = tr("难度 %1 %2：%3")
                          .arg(Sentences::Score(rating.score),
                               Sentences::LevelName(board::LevelOfScore(rating.score)),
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
