#pragma once

#include <QSemaphore>

#include <atomic>
#include <functional>

// Holds the first ladder job's thread up after its first step until released: a step that takes
// long. The jobs after it go freely. Release it before the window goes, which waits for the
// step under way.
struct Gate {
    QSemaphore open;
    std::atomic<bool> held{false};
    std::atomic<bool> used{false};
    std::atomic<int> jobs{0};  // how many first steps passed through it
    std::function<void(int)> Hook() {
        return [this](int steps) {
            if (steps != 1) return;
            ++jobs;
            if (used.exchange(true)) return;
            held = true;
            open.acquire();
            held = false;
        };
    }
};
