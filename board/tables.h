#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

// A board lives in a few tables shared by its grid's change handler and its search. All
// tables are indexed from 1 (index 0 is never used), so rows, columns and digits read 1..9
// everywhere, as they do on the board.
namespace board {

inline constexpr int kSize = 9;

// Values of the cells: 0 for empty, else the digit 1..9.
using TMap = std::array<std::array<std::int32_t, kSize + 1>, kSize + 1>;

// Exclusion counts [row][column][digit]: how many placed copies of the digit see the cell
// through its row, its column and its box. A digit is a candidate while its count is <= 0.
using TCounts = std::array<TMap, kSize + 1>;

// One board's tables. Every grid owns its own - the window's, a plain grid's, a solver's - and
// everything in board/ works on the tables it is given, so any number of boards can live side
// by side, on any threads.
struct Tables {
    TMap Map{};
    TCounts F{};
    // True while the search waits at a complete grid.
    std::atomic<bool> Wait{false};
    // Guards Map and F wherever they are read or written. The window's search does all its
    // board work on the UI thread, inside its steps, but a fill pass may run on another thread
    // and tests read the tables from theirs. Never held across a cell text write, a focus change
    // or a wait for another thread.
    mutable std::mutex GridLock;

    // Empties the board: every value and every exclusion count back to 0. Takes GridLock.
    void Reset();
};

// The window's board, under the names its handlers know it by. Nothing else in board/ uses it.
extern Tables WindowTables;
inline TMap& Map = WindowTables.Map;
inline TCounts& F = WindowTables.F;
inline std::atomic<bool>& Wait = WindowTables.Wait;
inline std::mutex& GridLock = WindowTables.GridLock;

// First row (or column) of the box that holds row (or column) n.
constexpr int BoxOrigin(int n) {
    return (n - 1) / 3 * 3 + 1;
}

// The box that holds cell (x, y), 1..9 row by row from the top left.
constexpr int BoxNumber(int x, int y) {
    return (x - 1) / 3 * 3 + (y - 1) / 3 + 1;
}

}  // namespace board
