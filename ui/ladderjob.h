#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "board/ladder.h"
#include "board/logic.h"
#include "vcl/tthread.h"

class QEvent;

// The logic ladder on a thread of its own, on copies of the grid and the removals taken when it
// was made: one step (a hint), or the walk to the end (the rating, the steps' list). Stop() asks
// it to end between two steps. What it finds is the UI thread's to read once Done() holds, but
// for the count of steps and the steps handed over as they come.
class LadderJob : public TThread {
public:
    enum class Kind {
        NextStep,    // one step: Next()
        Walk,        // to the end: Walk(), and the count of steps as they are found
        WalkListed,  // as Walk, the steps handed over as they come (TakeSteps), and the
                     // solutions counted where logic stalls
    };

    // hook, for tests: runs on the job's thread after each step, with how many were found; it
    // may hold the thread up, to stand for a step that takes long.
    LadderJob(Kind kind, const board::TMap& grid, const board::Removals& removed,
              std::function<void(int)> hook = {});
    ~LadderJob() override;  // stops it and waits for the step under way

    void Stop() { stop_ = true; }
    // What it found is complete and ours to read; the thread may still be on its way out.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Milliseconds since it started.
    qint64 Elapsed() const { return started_.elapsed(); }
    int StepsFound() const { return steps_.load(std::memory_order_relaxed); }
    // WalkListed: the steps found since the last call.
    std::vector<board::Step> TakeSteps();

    // Once Done().
    const board::Finding& Next() const { return next_; }
    const board::Walk& Walked() const { return walk_; }
    // Where a listed walk stalls: how many solutions the grid has (board::kStopped if stopped).
    int Solutions() const { return solutions_; }

private:
    friend class LadderJobs;
    void Execute() override;

    const Kind kind_;
    const board::TMap grid_;
    const board::Removals removed_;
    const std::function<void(int)> hook_;
    std::atomic<bool> stop_{false};
    QElapsedTimer started_;
    std::atomic<int> steps_{0};
    std::mutex lock_;
    std::vector<board::Step> found_;  // under lock_

    // Written by the thread before done_.
    board::Finding next_;
    board::Walk walk_;
    int solutions_ = 0;
    std::atomic<bool> done_{false};

    // Where it tells the UI thread it is done: the event is made there, passed on here.
    QObject* receiver_ = nullptr;
    QEvent* wake_ = nullptr;
};

// A feature's ladder job, and the ones it dropped that still finish the step under way: the UI
// thread never waits for them. While the job runs, tick is called every few milliseconds; once
// it is done, done is called at once (it is no longer Running() then).
class LadderJobs {
public:
    LadderJobs(std::function<void(LadderJob&)> tick, std::function<void(LadderJob&)> done);
    ~LadderJobs();  // stops them all; each waits for the step under way
    LadderJobs(const LadderJobs&) = delete;
    LadderJobs& operator=(const LadderJobs&) = delete;

    // Starts job, dropping the one running.
    LadderJob& Start(std::unique_ptr<LadderJob> job);
    // The running job stops; what it finds is never read.
    void Drop();
    LadderJob* Running() const { return job_.get(); }

private:
    // Gets the jobs' wake-ups; declared first, it goes after them.
    class Receiver : public QObject {
    public:
        explicit Receiver(LadderJobs& jobs) : jobs_(jobs) {}

    protected:
        void customEvent(QEvent*) override { jobs_.Check(); }

    private:
        LadderJobs& jobs_;
    };

    void Check();

    Receiver receiver_{*this};
    std::function<void(LadderJob&)> tick_;
    std::function<void(LadderJob&)> done_;
    QTimer poll_;
    std::unique_ptr<LadderJob> job_;
    std::vector<std::unique_ptr<LadderJob>> stopping_;
};
