#include "uicall.h"

#include <linux/futex.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

long Futex(std::atomic<std::uint32_t>& word, int op, std::uint32_t value) {
    static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
    return syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), op, value, nullptr, nullptr,
                   0);
}

int NewWakeFd() {
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0) qFatal("eventfd: %s", std::strerror(errno));
    return fd;
}

}  // namespace

UiCall::UiCall() : wakeFd_(NewWakeFd()), notifier_(wakeFd_, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { Woken(); });
}

UiCall::~UiCall() {
    notifier_.setEnabled(false);
    close(wakeFd_);
}

void UiCall::Bell::Ring() {
    seq_.fetch_add(1);
    if (sleeping_.load()) Futex(seq_, FUTEX_WAKE_PRIVATE, INT_MAX);
}

void UiCall::Bell::Sleep(const std::function<bool()>& done) {
    for (;;) {
        // Announced before the last look at done(), so that a ring after it makes the call.
        sleeping_.store(true);
        const std::uint32_t seen = seq_.load();
        if (done()) break;
        // Returns at once if a ring came after seen was read.
        Futex(seq_, FUTEX_WAIT_PRIVATE, seen);
    }
    sleeping_.store(false);
}

void UiCall::Post() {
    if (posted_.exchange(true)) return;
    const std::uint64_t one = 1;
    // Cannot fail short of a counter at its maximum, which a set posted_ keeps from growing.
    while (write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void UiCall::Woken() {
    std::uint64_t count = 0;
    while (read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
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
