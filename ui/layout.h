#pragma once

#include <array>

// Where everything stands in the main window, in client pixels.
//
// The handlers find a cell's row and column from its offsets alone (IndexAt), so the offsets
// and that rule must agree for every cell: the check below proves it at compile time.
namespace layout {

inline constexpr int kClientWidth = 315;
// The window is described 359 pixels high; creating its cells settles it at 357.
inline constexpr int kDescribedClientHeight = 359;
inline constexpr int kClientHeight = 357;

// The status line under the client area: two lines of text.
inline constexpr int kStatusHeight = 32;

// Cells are 34 pixels square, whatever their font.
inline constexpr int kCellSize = 34;

// Left (or top) offset of column (or row) n, 1..9: 33 pixels a step from 8, plus one except
// at the end of a box, so that the boxes abut while the cells inside a box overlap slightly.
inline constexpr std::array<int, 10> kCellOffset = [] {
    std::array<int, 10> offset{};
    for (int n = 1; n <= 9; ++n) offset[n] = 33 * (n - 1) + 8 + (n % 3 != 0 ? 1 : 0);
    return offset;
}();

// The row (or column) of a cell whose top (or left) offset is given: the position rule.
constexpr int IndexAt(int offset) {
    return offset / kCellSize + 1;
}

constexpr bool EveryCellFindsItsPlace() {
    for (int n = 1; n <= 9; ++n)
        if (IndexAt(kCellOffset[n]) != n) return false;
    return true;
}
static_assert(EveryCellFindsItsPlace(), "a cell's offsets must give back its row and column");
static_assert(kCellOffset[1] == 9 && kCellOffset[9] == 272);

struct Bounds {
    int left, top, width, height;
};
inline constexpr Bounds kButton1{8, 315, 145, 34};
inline constexpr Bounds kButton2{162, 315, 145, 34};

}  // namespace layout
