#pragma once

#include <QtTest>

#include "puzzledata.h"

// A row for each shared puzzle, named as the file names it, with its place in SharedPuzzles()
// in the column "index".
inline void AddSharedRows() {
    QTest::addColumn<int>("index");
    const std::vector<SharedPuzzle>& puzzles = SharedPuzzles();
    for (std::size_t i = 0; i < puzzles.size(); ++i)
        QTest::newRow(puzzles[i].name.c_str()) << int(i);
}
