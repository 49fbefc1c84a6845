#pragma once

#include <array>
#include <cstdint>

#include "logic.h"
#include "tables.h"

// Cells numbered 0..80 row by row, as the ladder's searches number them inside.
namespace board::cells {

inline constexpr int kCells = kSize * kSize;
// Units numbered 0..26: the rows, then the columns, then the boxes.
inline constexpr int kUnits = 3 * kSize;

constexpr int RowOf(int c) {
    return c / kSize;
}
constexpr int ColOf(int c) {
    return c % kSize;
}
constexpr int BoxOf(int c) {
    return RowOf(c) / 3 * 3 + ColOf(c) / 3;
}
// The cell's row and column, 1..9, as steps name cells.
inline CellPos Pos(int c) {
    return {RowOf(c) + 1, ColOf(c) + 1};
}
// The unit's kind and index, 1..9, as steps name units.
inline Unit UnitOf(int u) {
    return {UnitKind(u / kSize), u % kSize + 1};
}
// How many bits of m are set. std::popcount is a library call on processors without a popcount
// instruction, which the build may not assume; the searches count candidates in their innermost
// loops.
constexpr int CountBits(std::uint32_t m) {
    m = m - (m >> 1 & 0x55555555u);
    m = (m & 0x33333333u) + (m >> 2 & 0x33333333u);
    m = (m + (m >> 4)) & 0x0F0F0F0Fu;
    return int(m * 0x01010101u >> 24);
}
static_assert(CountBits(0) == 0 && CountBits(0x3FE) == 9 && CountBits(0xFFFFFFFFu) == 32);

// Whether two different cells share a row, a column or a box.
constexpr bool Sees(int a, int b) {
    return a != b && (RowOf(a) == RowOf(b) || ColOf(a) == ColOf(b) || BoxOf(a) == BoxOf(b));
}

// Each unit's cells in reading order, and the 20 cells each cell sees, worked out by the
// compiler: the searches read them in their innermost loops.
struct Layout {
    std::array<std::array<int, kSize>, kUnits> unitCells{};
    std::array<std::array<int, 20>, kCells> peers{};
};

constexpr Layout MakeLayout() {
    Layout layout;
    for (int i = 0; i < kSize; ++i) {
        for (int k = 0; k < kSize; ++k) {
            layout.unitCells[i][k] = i * kSize + k;
            layout.unitCells[kSize + i][k] = k * kSize + i;
            layout.unitCells[2 * kSize + i][k] = (i / 3 * 3 + k / 3) * kSize + i % 3 * 3 + k % 3;
        }
    }
    for (int c = 0; c < kCells; ++c) {
        int n = 0;
        for (int o = 0; o < kCells; ++o)
            if (Sees(c, o)) layout.peers[c][n++] = o;
    }
    return layout;
}

inline constexpr Layout kLayout = MakeLayout();

}  // namespace board::cells
