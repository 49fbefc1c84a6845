#pragma once

#include "tables.h"

// Cells numbered 0..80 row by row, as the ladder's searches number them inside.
namespace board::cells {

inline constexpr int kCells = kSize * kSize;

constexpr int RowOf(int c) {
    return c / kSize;
}
constexpr int ColOf(int c) {
    return c % kSize;
}
constexpr int BoxOf(int c) {
    return RowOf(c) / 3 * 3 + ColOf(c) / 3;
}
// Whether two different cells share a row, a column or a box.
constexpr bool Sees(int a, int b) {
    return a != b && (RowOf(a) == RowOf(b) || ColOf(a) == ColOf(b) || BoxOf(a) == BoxOf(b));
}

}  // namespace board::cells
