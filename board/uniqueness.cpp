#include "uniqueness.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "cellnumbers.h"

namespace board::uniqueness {
namespace {

using Mask = std::uint16_t;
using cells::BoxOf;
using cells::ColOf;
using cells::kCells;
using cells::Pos;
using cells::RowOf;
using cells::Sees;

int Count(unsigned m) {
    return std::popcount(m);
}
int Lowest(unsigned m) {
    return std::countr_zero(m);
}

// A rectangle's corners: [0] and [1] share a row, as do [2] and [3]; [0] and [2] a column.
using Corners = std::array<int, 4>;

// Every rectangle of empty cells that spans two boxes, row pairs first.
std::vector<Corners> Rectangles(const CandidateMasks& cand) {
    std::vector<Corners> out;
    for (int r1 = 0; r1 < kSize; ++r1)
        for (int r2 = r1 + 1; r2 < kSize; ++r2)
            for (int c1 = 0; c1 < kSize; ++c1)
                for (int c2 = c1 + 1; c2 < kSize; ++c2) {
                    // Two boxes: the rows share a band or the columns a stack, not both.
                    if ((r1 / 3 == r2 / 3) == (c1 / 3 == c2 / 3)) continue;
                    const Corners k = {r1 * kSize + c1, r1 * kSize + c2, r2 * kSize + c1,
                                       r2 * kSize + c2};
                    if (std::all_of(k.begin(), k.end(), [&](int c) { return cand[c] != 0; }))
                        out.push_back(k);
                }
    return out;
}

Step Make(Mask digits, const std::vector<int>& floor, const std::vector<int>& roof) {
    Step s;
    s.technique = Technique::UniqueRectangle;
    s.digits = digits;
    for (int c : floor) s.cells.push_back(Pos(c));
    for (int c : roof) s.cells.push_back(Pos(c));
    return s;
}

// The cells of the rectangle holding just pair, and the others; each in reading order.
void Split(const CandidateMasks& cand, const Corners& k, Mask pair, std::vector<int>& floor,
           std::vector<int>& roof) {
    floor.clear();
    roof.clear();
    std::vector<int> sorted(k.begin(), k.end());
    std::sort(sorted.begin(), sorted.end());
    for (int c : sorted) (cand[c] == pair ? floor : roof).push_back(c);
}

// The pairs of digits all four corners hold, lowest first.
std::vector<Mask> Pairs(const CandidateMasks& cand, const Corners& k) {
    const Mask common = Mask(cand[k[0]] & cand[k[1]] & cand[k[2]] & cand[k[3]]);
    std::vector<Mask> pairs;
    for (int a = 1; a <= kSize; ++a)
        for (int b = a + 1; b <= kSize; ++b)
            if ((common >> a & 1) && (common >> b & 1)) pairs.push_back(Mask(1u << a | 1u << b));
    return pairs;
}

std::optional<Step> TypeOne(const CandidateMasks& cand, const std::vector<Corners>& rectangles) {
    std::vector<int> floor, roof;
    for (const Corners& k : rectangles) {
        for (Mask pair : Pairs(cand, k)) {
            Split(cand, k, pair, floor, roof);
            if (floor.size() != 3) continue;
            Step s = Make(pair, floor, roof);
            for (int d = 1; d <= kSize; ++d)
                if (pair >> d & 1) s.removals.push_back({Pos(roof[0]), d});
            return s;
        }
    }
    return std::nullopt;
}

// Two corners just the pair and two more that share a row or column (the roof): the corners
// that are not the floor, or nothing.
bool SideRoof(const CandidateMasks& cand, const Corners& k, Mask pair, std::vector<int>& floor,
              std::vector<int>& roof) {
    Split(cand, k, pair, floor, roof);
    return floor.size() == 2 &&
           (RowOf(roof[0]) == RowOf(roof[1]) || ColOf(roof[0]) == ColOf(roof[1]));
}

std::optional<Step> TypeTwo(const CandidateMasks& cand, const std::vector<Corners>& rectangles) {
    std::vector<int> floor, roof;
    for (const Corners& k : rectangles) {
        for (Mask pair : Pairs(cand, k)) {
            if (!SideRoof(cand, k, pair, floor, roof)) continue;
            const Mask extra = Mask(cand[roof[0]] & ~pair);
            if (Count(extra) != 1 || cand[roof[1]] != cand[roof[0]]) continue;
            const int c = Lowest(extra);
            Step s = Make(Mask(pair | extra), floor, roof);
            for (int o = 0; o < kCells; ++o)
                if ((cand[o] >> c & 1) && Sees(o, roof[0]) && Sees(o, roof[1]))
                    s.removals.push_back({Pos(o), c});
            if (!s.removals.empty()) return s;
        }
    }
    return std::nullopt;
}

// The places of digit d among unit's cells, given as the nine cells of the unit.
int PlacesIn(const CandidateMasks& cand, const std::array<int, kSize>& unit, int d) {
    int n = 0;
    for (int c : unit) n += cand[c] >> d & 1;
    return n;
}

// A unit's cells, from the one table of units: rows 0..8, columns 9..17, boxes 18..26.
const std::array<int, kSize>& RowCells(int r) {
    return cells::kLayout.unitCells[r];
}
const std::array<int, kSize>& ColumnCells(int col) {
    return cells::kLayout.unitCells[kSize + col];
}
const std::array<int, kSize>& BoxCells(int b) {
    return cells::kLayout.unitCells[2 * kSize + b];
}

std::optional<Step> TypeFour(const CandidateMasks& cand, const std::vector<Corners>& rectangles) {
    std::vector<int> floor, roof;
    for (const Corners& k : rectangles) {
        for (Mask pair : Pairs(cand, k)) {
            if (!SideRoof(cand, k, pair, floor, roof)) continue;
            // The units holding both roof cells: their line, and their box when they share one.
            std::vector<Unit> units;
            std::vector<std::array<int, kSize>> cellsOf;
            if (RowOf(roof[0]) == RowOf(roof[1])) {
                units.push_back({UnitKind::Row, RowOf(roof[0]) + 1});
                cellsOf.push_back(RowCells(RowOf(roof[0])));
            } else {
                units.push_back({UnitKind::Column, ColOf(roof[0]) + 1});
                cellsOf.push_back(ColumnCells(ColOf(roof[0])));
            }
            if (BoxOf(roof[0]) == BoxOf(roof[1])) {
                units.push_back({UnitKind::Box, BoxOf(roof[0]) + 1});
                cellsOf.push_back(BoxCells(BoxOf(roof[0])));
            }
            for (std::size_t u = 0; u < units.size(); ++u) {
                for (int a = 1; a <= kSize; ++a) {
                    if (!(pair >> a & 1) || PlacesIn(cand, cellsOf[u], a) != 2) continue;
                    const int b = Lowest(Mask(pair & ~(1u << a)));
                    Step s = Make(pair, floor, roof);
                    s.units = {units[u]};
                    for (int c : roof) s.removals.push_back({Pos(c), b});
                    return s;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> UniqueRectangle(const CandidateMasks& cand) {
    const std::vector<Corners> rectangles = Rectangles(cand);
    if (auto s = TypeOne(cand, rectangles)) return s;
    if (auto s = TypeTwo(cand, rectangles)) return s;
    return TypeFour(cand, rectangles);
}

std::optional<Step> BugPlusOne(const CandidateMasks& cand) {
    int odd = -1;
    for (int c = 0; c < kCells; ++c) {
        const int n = Count(cand[c]);
        if (n == 0 || n == 2) continue;
        if (n != 3 || odd >= 0) return std::nullopt;
        odd = c;
    }
    if (odd < 0) return std::nullopt;
    const std::array<std::array<int, kSize>, 3> own = {
        RowCells(RowOf(odd)), ColumnCells(ColOf(odd)), BoxCells(BoxOf(odd))};
    int digit = 0;
    for (int u = 0; u < 3 * kSize; ++u) {
        const std::array<int, kSize>& unit = cells::kLayout.unitCells[u];
        const bool mine = std::find(unit.begin(), unit.end(), odd) != unit.end();
        for (int d = 1; d <= kSize; ++d) {
            const int n = PlacesIn(cand, unit, d);
            if (n == 0 || n == 2) continue;
            // Only the odd cell's units may have a digit three times, the same one in each.
            if (!mine || n != 3 || (digit != 0 && digit != d)) return std::nullopt;
            digit = d;
        }
    }
    if (digit == 0 || !(cand[odd] >> digit & 1)) return std::nullopt;
    // Without digit in the odd cell each of its units must have it twice, as the others.
    for (const std::array<int, kSize>& unit : own)
        if (PlacesIn(cand, unit, digit) != 3) return std::nullopt;
    Step s;
    s.technique = Technique::BugPlusOne;
    s.digits = Mask(1u << digit);
    s.cells = {Pos(odd)};
    s.units = {{UnitKind::Row, RowOf(odd) + 1},
               {UnitKind::Column, ColOf(odd) + 1},
               {UnitKind::Box, BoxOf(odd) + 1}};
    s.placement = {Pos(odd), digit};
    return s;
}

}  // namespace board::uniqueness
