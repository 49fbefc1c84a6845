#include "ladderjob.h"

#include <QEvent>

#include <utility>

#include "board/engine.h"
#include "checker.h"
#include "uicall.h"

namespace {

constexpr int kPollMs = 10;

const QEvent::Type kDone = QEvent::Type(QEvent::registerEventType());

}  // namespace

LadderJob::LadderJob(Kind kind, const board::TMap& grid, const board::Removals& removed,
                     std::function<void(int)> hook)
    : kind_(kind), grid_(grid), removed_(removed), hook_(std::move(hook)) {}

LadderJob::~LadderJob() {
    stop_ = true;
    WaitFor();
    delete wake_;  // never posted: it stopped before it ended, or never started
}

std::vector<board::Step> LadderJob::TakeSteps() {
    std::vector<board::Step> taken;
    std::lock_guard guard(lock_);
    taken.swap(found_);
    return taken;
}

void LadderJob::Execute() {
    if (kind_ == Kind::NextStep) {
        next_ = board::NextStep(grid_, removed_, &stop_);  // meaningless once stopped: dropped
        steps_.store(1, std::memory_order_relaxed);
        if (hook_) hook_(1);
    } else {
        walk_ = board::WalkLadder(grid_, removed_, &stop_, [this](const board::Step& step) {
            if (kind_ == Kind::WalkListed) {
                std::lock_guard guard(lock_);
                found_.push_back(step);
            }
            const int count = steps_.fetch_add(1, std::memory_order_relaxed) + 1;
            if (hook_) hook_(count);
        });
        if (kind_ == Kind::WalkListed && walk_.end == board::Finding::Kind::NeedsTrial)
            solutions_ = board::CountSolutions(walk_.grid, Checker::kSolutionCap, &stop_);
    }
    done_.store(true, std::memory_order_release);
    if (receiver_) PostFromWorker(receiver_, std::exchange(wake_, nullptr));
}

LadderJobs::LadderJobs(std::function<void(LadderJob&)> tick, std::function<void(LadderJob&)> done)
    : tick_(std::move(tick)), done_(std::move(done)) {
    poll_.setInterval(kPollMs);
    QObject::connect(&poll_, &QTimer::timeout, &receiver_, [this] { Check(); });
}

LadderJobs::~LadderJobs() {
    if (job_) job_->Stop();
    for (const auto& job : stopping_) job->Stop();
    job_.reset();  // each waits for its step under way
    stopping_.clear();
}

LadderJob& LadderJobs::Start(std::unique_ptr<LadderJob> job) {
    Drop();
    job->receiver_ = &receiver_;
    job->wake_ = new QEvent(kDone);
    job->started_.start();
    job->Start();
    job_ = std::move(job);
    poll_.start();
    return *job_;
}

void LadderJobs::Drop() {
    if (!job_) return;
    job_->Stop();
    stopping_.push_back(std::move(job_));  // goes once the step under way is done
}

void LadderJobs::Check() {
    std::erase_if(stopping_, [](const std::unique_ptr<LadderJob>& job) { return job->Finished(); });
    if (job_) {
        if (job_->Done()) {
            // Out of the way first: done may start the next one.
            std::unique_ptr<LadderJob> ended = std::move(job_);
            done_(*ended);
            if (!ended->Finished()) stopping_.push_back(std::move(ended));
        } else {
            tick_(*job_);
        }
    }
    if (!job_ && stopping_.empty()) poll_.stop();
}
