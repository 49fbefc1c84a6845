#pragma once

#include <QString>
#include <QThread>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "board/puzzlefile.h"
#include "unit1.h"

// A file being taken apart: the thread, and what it hands back once it has ended.
struct TForm1::Loading {
    QString name;
    std::atomic<bool> stop{false};
    std::unique_ptr<QThread> thread;
    // Looks for the end on the UI thread. A queued signal from the thread would come through
    // Qt's event queue, an order ThreadSanitizer cannot see; the flag below it can.
    QTimer poll;
    // Written by the thread, read on the UI thread after joining it.
    std::vector<std::array<char, 81>> puzzles;
    std::vector<board::PuzzleProblem> problems;
    bool stopped = false;
    // Set last by the thread, read after joining it: the join inside Qt is one that
    // ThreadSanitizer cannot see, this pair is.
    std::atomic<bool> done{false};
    void Join() {
        thread->wait();
        while (!done.load(std::memory_order_acquire)) QThread::yieldCurrentThread();
    }
};
