#pragma once

#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/puzzlefile.h"
#include "puzzlefiles.h"
#include "vcl/tthread.h"

// A file being read and taken apart on a thread of its own. What it finds is the UI thread's
// to read once the thread has finished (TThread::Finished, WaitFor).
struct PuzzleFiles::Loading : TThread {
    // fd: a regular file opened for reading, closed with the object.
    Loading(const QString& path, const QString& name, int fd, std::size_t size)
        : path(path), name(name), fd_(fd), size_(size) {}
    // Nothing of it may go while the thread still reads it.
    ~Loading() override;

    const QString path;
    const QString name;
    std::atomic<bool> stop{false};
    // Looks for the end on the UI thread. A queued signal from the thread would come through
    // Qt's event queue, an order ThreadSanitizer cannot see; the finished flag it reads can.
    QTimer poll;

    // Written by the thread.
    enum class Failure {
        None,
        Stopped,  // by stop
        OutOfMemory,
        TooLarge,  // it grew past the limit while it was read
        Read,      // readError holds errno
    };
    Failure failure = Failure::None;
    int readError = 0;
    std::vector<std::array<char, 81>> puzzles;
    // The .sdk lines naming a puzzle's author, description or level, by the puzzle's index;
    // only puzzles that have any (a grid file holds one puzzle).
    std::vector<std::pair<std::size_t, std::vector<std::pair<char, std::string>>>> described;
    // Only the first problem is shown: a file of nothing but broken puzzles holds over
    // 100,000, each with up to 810 clashing pairs.
    std::optional<board::PuzzleProblem> firstProblem;
    std::size_t problems = 0;

protected:
    void Execute() override;

private:
    const int fd_;
    const std::size_t size_;  // as the file said when it was opened
};
