#include "uicall.h"

#include <QCoreApplication>
#include <QEvent>

#if defined(__SANITIZE_THREAD__)
#define SUDOKU_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SUDOKU_TSAN 1
#endif
#endif

#ifdef SUDOKU_TSAN
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace {

const QEvent::Type kWake = QEvent::Type(QEvent::registerEventType());

}  // namespace

// Qt's event queue is guarded by a lock that ThreadSanitizer cannot see, Qt not being built with
// it, yet the queue's copying goes through functions it intercepts: the worker's accesses in
// there are left unrecorded, or each post would be reported as a race with the UI thread's own.
// Ours are ordered by atomics instead.
void PostFromWorker(QObject* receiver, QEvent* event) {
#ifdef SUDOKU_TSAN
    __tsan_ignore_thread_begin();
#endif
    QCoreApplication::postEvent(receiver, event);
#ifdef SUDOKU_TSAN
    __tsan_ignore_thread_end();
#endif
}

UiCall::UiCall() : spare_(new QEvent(kWake)) {}

UiCall::~UiCall() {
    delete spare_.load();  // a wake-up on its way goes with the receiver
}

void UiCall::Bell::Ring() {
    if (sleeping_.exchange(false)) wakeUps_.release();
}

void UiCall::Bell::Sleep(const std::function<bool()>& done) {
    for (;;) {
        // Set before the look at done(), so that a change made after that look rings.
        sleeping_.store(true);
        if (done()) break;
        wakeUps_.acquire();
    }
    // A ring that came after the last look has released the semaphore, or is about to: that
    // release is taken here, so that the next sleep does not end early for it.
    if (!sleeping_.exchange(false)) wakeUps_.acquire();
}

void UiCall::Post() {
    if (posted_.exchange(true)) return;
    // Set aside by the UI thread before it cleared posted_.
    PostFromWorker(&receiver_, spare_.exchange(nullptr));
}

void UiCall::Woken() {
    // The next wake-up is made here, on the thread that reads it and frees it after delivery:
    // the worker only passes it on to Qt, and no memory of ours changes threads behind Qt's
    // queue. It is ready before posted_ is cleared.
    delete spare_.exchange(new QEvent(kWake));
    // Cleared before the look at the work, so that work handed over after it wakes us again.
    posted_.store(false);
    RunPending();
}

bool UiCall::RunErased(void* body, void (*invoke)(void*)) {
    if (cancelled_.load()) return false;
    body_ = body;
    invoke_ = invoke;
    state_.store(State::Pending);
    Post();

    // While the body runs, its captures live on this thread's stack: never leave before it
    // ends, even when cancelled.
    const auto finished = [this] {
        const State state = state_.load();
        return state == State::Done || (cancelled_.load() && state != State::Running);
    };
    workerBell_.Sleep(finished);
    // A body that was never started is dropped: Pending back to Idle, unless the UI thread
    // takes it this very moment, in which case it runs to the end first.
    State state = State::Pending;
    if (!state_.compare_exchange_strong(state, State::Idle)) {
        if (state == State::Running)
            workerBell_.Sleep([this] { return state_.load() == State::Done; });
        state_.store(State::Idle);
        return true;
    }
    return false;
}

bool UiCall::RunPending() {
    State state = State::Pending;
    if (cancelled_.load() || !state_.compare_exchange_strong(state, State::Running)) return false;
    inBody_ = true;
    try {
        invoke_(body_);
    } catch (...) {
        // The worker must not wait for ever: it is released, and told to stop.
        cancelled_.store(true);
    }
    inBody_ = false;
    state_.store(State::Done);
    workerBell_.Ring();
    return true;
}

bool UiCall::WaitWhile(const std::atomic<bool>& flag) {
    workerBell_.Sleep([&] { return !flag.load() || cancelled_.load(); });
    return !cancelled_.load();
}

void UiCall::Cancel() {
    cancelled_.store(true);
    workerBell_.Ring();
}

void UiCall::Wake() {
    workerBell_.Ring();
}

void UiCall::Reset() {
    cancelled_.store(false);
    state_.store(State::Idle);
}
