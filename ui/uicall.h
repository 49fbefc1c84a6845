#pragma once

#include <QObject>
#include <QSemaphore>

#include <atomic>
#include <functional>
#include <type_traits>

class QEvent;

// Posts event to receiver from a worker thread, as a wake-up that carries nothing: Qt's event
// queue is guarded by a lock ThreadSanitizer cannot see, so whatever passes between the threads
// must be ordered by atomics of the caller's. Make the event on the receiver's thread.
void PostFromWorker(QObject* receiver, QEvent* event);

// Carries work from one worker thread to the UI thread and waits for it there.
//
// The worker hands a piece of work to Run(); it runs on the UI thread between the UI thread's
// own event handling, and Run() returns once it is done. The UI thread never waits for the
// worker: Cancel() ends every wait of the worker at once, and work handed over but not yet
// started is dropped. This replaces a blocking queued call, which cannot be cancelled and
// deadlocks as soon as the UI thread waits for the worker.
//
// The two threads never work at the same moment, so neither spins for the other: the worker
// sleeps on a semaphore the moment it has handed over, and the UI thread wakes it when it is
// done. A waiting side that spun, or yielded its core while it stayed runnable, would take
// time from the side it waits for whenever other programs keep the cores busy. (That rules out
// std::atomic::wait: libstdc++'s looks sixteen times before it sleeps, yielding for the last
// four, and on a busy machine the worker loses its turn at every piece.) The UI thread takes
// one piece of work per wake-up and goes back to its events after it, so hand over work in
// pieces of a few milliseconds, not of a few microseconds.
//
// Only Qt and the standard library are used, the same on every platform.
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
        // Set by the sleeper before each look at done(); the ring that clears it owes the
        // sleeper one release. A ring that finds it clear makes no system call.
        std::atomic<bool> sleeping_{false};
        // Qt's semaphore is a futex on Linux: releasing it takes no lock, and acquiring it
        // sleeps without spinning first.
        QSemaphore wakeUps_;
    };

    // Gets the wake-up events; they go with it when it is destroyed.
    class Receiver : public QObject {
    public:
        explicit Receiver(UiCall& call) : call_(call) {}

    protected:
        void customEvent(QEvent*) override { call_.Woken(); }

    private:
        UiCall& call_;
    };

    bool RunErased(void* body, void (*invoke)(void*));
    bool RunPending();  // UI thread: runs the pending work, if any
    void Post();        // wakes the UI thread unless a wake-up is on its way already
    void Woken();       // UI thread: a wake-up event has arrived; runs the work

    // The worker wakes the UI thread with a posted event that carries nothing: Qt's event
    // queue is not built with ThreadSanitizer, so everything that passes between the threads
    // goes through the atomics below, which it sees, and the event itself is made and freed on
    // the UI thread. The atomics are all sequentially consistent: the worker's store of
    // Pending and the UI thread's clearing of posted_ must be seen in one order by both, or a
    // wake-up could be lost.
    Receiver receiver_{*this};
    bool inBody_ = false;
    std::atomic<State> state_{State::Idle};
    void* body_ = nullptr;
    void (*invoke_)(void*) = nullptr;
    std::atomic<bool> posted_{false};  // a wake-up event is on its way
    std::atomic<QEvent*> spare_;       // the next one, owned here while posted_ is clear
    std::atomic<bool> cancelled_{false};
    Bell workerBell_;  // the worker waits here for its work to be done, or for Wake()
};
