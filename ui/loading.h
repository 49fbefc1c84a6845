#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <vector>

#include "board/puzzlefile.h"
#include "tthread.h"
#include "unit1.h"

// A file being taken apart on a thread of its own. What it finds is the UI thread's to read
// once the thread has finished (TThread::Finished, WaitFor).
struct TForm1::Loading : TThread {
    Loading(const QString& name, const QByteArray& bytes) : name(name), bytes_(bytes) {}
    // Nothing of it may go while the thread still reads it.
    ~Loading() override {
        stop = true;
        WaitFor();
    }

    const QString name;
    std::atomic<bool> stop{false};
    // Looks for the end on the UI thread. A queued signal from the thread would come through
    // Qt's event queue, an order ThreadSanitizer cannot see; the finished flag it reads can.
    QTimer poll;
    // Written by the thread.
    std::vector<std::array<char, 81>> puzzles;
    std::vector<board::PuzzleProblem> problems;
    bool stopped = false;  // by stop, or for want of memory

protected:
    void Execute() override;

private:
    const QByteArray bytes_;
};
