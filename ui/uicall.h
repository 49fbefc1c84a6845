#pragma once

#include <QSocketNotifier>

#include <atomic>
#include <cstdint>
#include <functional>

// Carries work from one worker thread to the UI thread and waits for it there.
//
// The worker hands a piece of work to Run(); it runs on the UI thread between the UI thread's
// own event handling, and Run() returns once it is done. The UI thread never waits for the
// worker: Cancel() ends every wait of the worker at once, and work handed over but not yet
// started is dropped. This replaces a blocking queued call, which cannot be cancelled and
// deadlocks as soon as the UI thread waits for the worker.
//
// The two threads never work at the same moment, so neither spins for the other: the worker
// sleeps on a futex the moment it has handed over, and the UI thread wakes it when it is done.
// A waiting side that spun, or yielded its core while it stayed runnable, would take time from
// the side it waits for whenever other programs keep the cores busy. The UI thread takes one
// piece of work per wake-up and goes back to its events after it, so hand over work in pieces
// of a few milliseconds, not of a few microseconds.
class UiCall {
public:
    // Create it on the UI thread: work runs in the thread it is created in. Work still queued
    // when it is destroyed is dropped with it.
    UiCall();
    ~UiCall();
    UiCall(const UiCall&) = delete;
    UiCall& operator=(const UiCall&) = delete;

    // Worker side.

    // Runs body on the UI thread and waits for it: true once it has run; false, without
    // running it, once Cancel() has been called.
    template <class Body>
    bool Run(Body&& body) {
        return RunErased(&body,
                         [](void* b) { (*static_cast<std::remove_reference_t<Body>*>(b))(); });
    }
    // Waits until flag is false (see Wake()) or Cancel() is called; false when cancelled.
    bool WaitWhile(const std::atomic<bool>& flag);
    bool Cancelled() const { return cancelled_.load(std::memory_order_acquire); }

    // UI thread side.

    // Work handed over and not started is dropped; every wait ends; Run() refuses from now on.
    void Cancel();
    // Wakes WaitWhile() to look at its flag again.
    void Wake();
    // Accepts work again, for a new worker (the previous one has finished).
    void Reset();
    // True while a piece of work runs (on the UI thread, which is then inside it).
    bool Serving() const { return inBody_; }

private:
    // Idle -> Pending (worker) -> Running -> Done (UI thread) -> Idle (worker). The body is
    // published with the store of Pending and taken with the step to Running.
    enum class State { Idle, Pending, Running, Done };

    // Where one thread at a time sleeps until another tells it that something changed.
    class Bell {
    public:
        // Sleeps until done() holds, re-checking it whenever the bell rings.
        void Sleep(const std::function<bool()>& done);
        // Call after changing what the sleeper's done() looks at.
        void Ring();

    private:
        std::atomic<std::uint32_t> seq_{0};  // the futex word: bumped by every ring
        std::atomic<bool> sleeping_{false};  // rings without a sleeper make no system call
    };

    bool RunErased(void* body, void (*invoke)(void*));
    bool RunPending();  // UI thread: runs the pending work, if any
    void Post();        // wakes the UI thread unless a wake-up is on its way already
    void Woken();       // UI thread: the wake-up descriptor is readable; runs the work

    // The worker wakes the UI thread through a descriptor its event loop watches, not through
    // Qt's posted events: Qt is not built with ThreadSanitizer, which sees the order a write
    // and a read give but not the posted-event queue's.
    int wakeFd_;
    QSocketNotifier notifier_;
    bool inBody_ = false;
    std::atomic<State> state_{State::Idle};
    void* body_ = nullptr;
    void (*invoke_)(void*) = nullptr;
    std::atomic<bool> posted_{false};  // the wake-up descriptor has been written
    std::atomic<bool> cancelled_{false};
    Bell workerBell_;  // the worker waits here for its work to be done, or for Wake()
};
