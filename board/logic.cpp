#include "logic.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <optional>

#include "als.h"
#include "cellnumbers.h"
#include "chains.h"
#include "engine.h"
#include "rungs.h"
#include "uniqueness.h"

namespace board {
using rungs::Grid;
using rungs::kAllDigits;
using rungs::kCells;
using rungs::kUnits;
using rungs::Mask;

namespace {

using cells::BoxOf;
using cells::ColOf;
using cells::Pos;
using cells::RowOf;
using cells::Sees;
using cells::UnitOf;
int Count(unsigned m) {
    return std::popcount(m);
}
int Lowest(unsigned m) {
    return std::countr_zero(m);
}

// The subsets of nine things with 2, 3 and 4 members, as masks, in increasing order.
struct Subsets {
    std::array<std::vector<unsigned>, 5> ofSize;

    Subsets() {
        for (unsigned m = 0; m < (1u << kSize); ++m)
            if (Count(m) >= 2 && Count(m) <= 4) ofSize[Count(m)].push_back(m);
    }
};

const Subsets& SubsetsOf() {
    static const Subsets subsets;
    return subsets;
}

// Units in the order the ladder tries them: boxes, then rows, then columns.
constexpr int kUnitOrder[kUnits] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 0,  1,  2,  3, 4,
                                    5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17};

}  // namespace

unsigned Grid::Places(int u, int d) const {
    unsigned m = 0;
    for (int k = 0; k < kSize; ++k)
        if (cand[cells::kLayout.unitCells[u][k]] >> d & 1) m |= 1u << k;
    return m;
}

namespace {

Grid Load(const TMap& map, const Removals& removed) {
    Grid g;
    std::array<Mask, kUnits> held{};
    for (int c = 0; c < kCells; ++c) {
        const int v = map[RowOf(c) + 1][ColOf(c) + 1];
        g.value[c] = v >= 1 && v <= kSize ? v : 0;
        if (g.value[c] == 0) continue;
        held[RowOf(c)] |= Mask(1u << g.value[c]);
        held[kSize + ColOf(c)] |= Mask(1u << g.value[c]);
        held[2 * kSize + BoxOf(c)] |= Mask(1u << g.value[c]);
    }
    for (int c = 0; c < kCells; ++c) {
        if (g.value[c] != 0) continue;
        const Mask seen = held[RowOf(c)] | held[kSize + ColOf(c)] | held[2 * kSize + BoxOf(c)];
        g.cand[c] = kAllDigits & ~seen & ~removed[RowOf(c) + 1][ColOf(c) + 1];
    }
    return g;
}

std::optional<Fault> FindFault(const Grid& g) {
    for (int u = 0; u < kUnits; ++u) {
        std::array<int, kSize + 1> first;
        first.fill(-1);
        for (int c : cells::kLayout.unitCells[u]) {
            const int v = g.value[c];
            if (v == 0) continue;
            if (first[v] >= 0)
                return Fault{Fault::Kind::Clash, Pos(c), Pos(first[v]), UnitOf(u), v};
            first[v] = c;
        }
    }
    for (int c = 0; c < kCells; ++c)
        if (g.value[c] == 0 && g.cand[c] == 0) {
            Fault f;
            f.cell = Pos(c);
            return f;
        }
    for (int u : kUnitOrder) {
        Mask present = 0;
        for (int c : cells::kLayout.unitCells[u]) present |= Mask(g.cand[c] | (1u << g.value[c]));
        const Mask missing = kAllDigits & ~present;
        if (missing != 0) {
            Fault f;
            f.kind = Fault::Kind::NoPlace;
            f.unit = UnitOf(u);
            f.digit = Lowest(missing);
            return f;
        }
    }
    return std::nullopt;
}

Step Make(Technique t, Mask digits) {
    Step s;
    s.technique = t;
    s.digits = digits;
    return s;
}

void Remove(Step& s, int c, int d) {
    s.removals.push_back({Pos(c), d});
}

std::optional<Step> NakedSingle(const Grid& g) {
    for (int c = 0; c < kCells; ++c) {
        if (g.value[c] != 0 || Count(g.cand[c]) != 1) continue;
        Step s = Make(Technique::NakedSingle, g.cand[c]);
        s.cells = {Pos(c)};
        s.placement = {Pos(c), Lowest(g.cand[c])};
        return s;
    }
    return std::nullopt;
}

std::optional<Step> HiddenSingle(const Grid& g) {
    for (int u : kUnitOrder) {
        for (int d = 1; d <= kSize; ++d) {
            const unsigned places = g.Places(u, d);
            if (Count(places) != 1) continue;
            const int c = cells::kLayout.unitCells[u][Lowest(places)];
            Step s = Make(Technique::HiddenSingle, Mask(1u << d));
            s.cells = {Pos(c)};
            s.units = {UnitOf(u)};
            s.placement = {Pos(c), d};
            return s;
        }
    }
    return std::nullopt;
}

// The cells of unit u at the positions in places.
std::vector<int> CellsAt(int u, unsigned places) {
    std::vector<int> out;
    for (int k = 0; k < kSize; ++k)
        if (places >> k & 1) out.push_back(cells::kLayout.unitCells[u][k]);
    return out;
}

// A digit's places in unit `from` all lie in unit `to`: out of the rest of `to`.
std::optional<Step> Confined(const Grid& g, Technique t, int from, int to, int d) {
    const std::vector<int> cells = CellsAt(from, g.Places(from, d));
    Step s = Make(t, Mask(1u << d));
    for (int c : cells::kLayout.unitCells[to])
        if (g.Has(c, d) && std::find(cells.begin(), cells.end(), c) == cells.end()) Remove(s, c, d);
    if (s.removals.empty()) return std::nullopt;
    for (int c : cells) s.cells.push_back(Pos(c));
    s.units = {UnitOf(from), UnitOf(to)};
    return s;
}

// The single unit of kind base (0 row, 1 column, 2 box) that holds all cells, or -1.
int CommonUnit(const std::vector<int>& cells, int base) {
    auto key = [base](int c) { return base == 0 ? RowOf(c) : base == 1 ? ColOf(c) : BoxOf(c); };
    for (int c : cells)
        if (key(c) != key(cells.front())) return -1;
    return base * kSize + key(cells.front());
}

std::optional<Step> Pointing(const Grid& g) {
    for (int b = 2 * kSize; b < kUnits; ++b) {
        for (int d = 1; d <= kSize; ++d) {
            const std::vector<int> cells = CellsAt(b, g.Places(b, d));
            if (cells.size() < 2) continue;
            for (int line : {CommonUnit(cells, 0), CommonUnit(cells, 1)})
                if (line >= 0)
                    if (auto s = Confined(g, Technique::Pointing, b, line, d)) return s;
        }
    }
    return std::nullopt;
}

std::optional<Step> Claiming(const Grid& g) {
    for (int line = 0; line < 2 * kSize; ++line) {
        for (int d = 1; d <= kSize; ++d) {
            const std::vector<int> cells = CellsAt(line, g.Places(line, d));
            if (cells.size() < 2) continue;
            const int b = CommonUnit(cells, 2);
            if (b >= 0)
                if (auto s = Confined(g, Technique::Claiming, line, b, d)) return s;
        }
    }
    return std::nullopt;
}

// n cells of a unit with n candidates between them: those digits leave the unit's other cells.
std::optional<Step> NakedSubset(const Grid& g, int n, Technique t) {
    for (int u : kUnitOrder) {
        const auto& cells = cells::kLayout.unitCells[u];
        unsigned open = 0;
        for (int k = 0; k < kSize; ++k)
            if (g.value[cells[k]] == 0 && Count(g.cand[cells[k]]) <= n) open |= 1u << k;
        for (unsigned pick : SubsetsOf().ofSize[n]) {
            if ((pick & ~open) != 0) continue;
            Mask digits = 0;
            for (int k = 0; k < kSize; ++k)
                if (pick >> k & 1) digits |= g.cand[cells[k]];
            if (Count(digits) != n) continue;
            Step s = Make(t, digits);
            for (int k = 0; k < kSize; ++k) {
                if (pick >> k & 1) continue;
                for (int d = 1; d <= kSize; ++d)
                    if ((digits >> d & 1) && g.Has(cells[k], d)) Remove(s, cells[k], d);
            }
            if (s.removals.empty()) continue;
            for (int c : CellsAt(u, pick)) s.cells.push_back(Pos(c));
            s.units = {UnitOf(u)};
            return s;
        }
    }
    return std::nullopt;
}

// n digits with n cells of a unit between them: those cells hold nothing else.
std::optional<Step> HiddenSubset(const Grid& g, int n, Technique t) {
    for (int u : kUnitOrder) {
        std::array<unsigned, kSize + 1> places{};
        unsigned open = 0;  // bit d-1 for a digit with 2..n places
        for (int d = 1; d <= kSize; ++d) {
            places[d] = g.Places(u, d);
            if (Count(places[d]) >= 2 && Count(places[d]) <= n) open |= 1u << (d - 1);
        }
        for (unsigned pick : SubsetsOf().ofSize[n]) {
            if ((pick & ~open) != 0) continue;
            unsigned where = 0;
            for (int d = 1; d <= kSize; ++d)
                if (pick >> (d - 1) & 1) where |= places[d];
            if (Count(where) != n) continue;
            const Mask digits = Mask(pick << 1);
            Step s = Make(t, digits);
            const std::vector<int> cells = CellsAt(u, where);
            for (int c : cells)
                for (int d = 1; d <= kSize; ++d)
                    if (g.Has(c, d) && !(digits >> d & 1)) Remove(s, c, d);
            if (s.removals.empty()) continue;
            for (int c : cells) s.cells.push_back(Pos(c));
            s.units = {UnitOf(u)};
            return s;
        }
    }
    return std::nullopt;
}

// n lines of one direction whose places for a digit lie in n lines of the other: the digit
// leaves those crossing lines everywhere else.
std::optional<Step> Fish(const Grid& g, int n, Technique t) {
    for (int d = 1; d <= kSize; ++d) {
        for (int base : {0, 1}) {  // rows as base lines, then columns
            const int cover = 1 - base;
            std::array<unsigned, kSize> places{};
            unsigned open = 0;
            for (int i = 0; i < kSize; ++i) {
                places[i] = g.Places(base * kSize + i, d);
                if (Count(places[i]) >= 2 && Count(places[i]) <= n) open |= 1u << i;
            }
            for (unsigned pick : SubsetsOf().ofSize[n]) {
                if ((pick & ~open) != 0) continue;
                unsigned covered = 0;
                for (int i = 0; i < kSize; ++i)
                    if (pick >> i & 1) covered |= places[i];
                if (Count(covered) != n) continue;
                Step s = Make(t, Mask(1u << d));
                for (int j = 0; j < kSize; ++j) {
                    if (!(covered >> j & 1)) continue;
                    for (int k = 0; k < kSize; ++k)  // position k of a cover line is base line k
                        if (!(pick >> k & 1) &&
                            g.Has(cells::kLayout.unitCells[cover * kSize + j][k], d))
                            Remove(s, cells::kLayout.unitCells[cover * kSize + j][k], d);
                }
                if (s.removals.empty()) continue;
                std::vector<int> cells;
                for (int i = 0; i < kSize; ++i) {
                    if (!(pick >> i & 1)) continue;
                    for (int c : CellsAt(base * kSize + i, places[i])) cells.push_back(c);
                    s.units.push_back(UnitOf(base * kSize + i));
                }
                for (int j = 0; j < kSize; ++j)
                    if (covered >> j & 1) s.units.push_back(UnitOf(cover * kSize + j));
                std::sort(cells.begin(), cells.end());
                for (int c : cells) s.cells.push_back(Pos(c));
                return s;
            }
        }
    }
    return std::nullopt;
}

// Digit d out of every cell, other than the pattern's, that sees all of `seen`.
void RemoveSeenByAll(const Grid& g, Step& s, std::initializer_list<int> seen, int d) {
    for (int c = 0; c < kCells; ++c) {
        if (!g.Has(c, d)) continue;
        bool all = true;
        for (int p : seen) all = all && Sees(c, p);
        if (all) Remove(s, c, d);
    }
}

// Pivot {x, y} seeing pincers {x, z} and {y, z}: one pincer is z, so z leaves every cell
// seeing both pincers.
std::optional<Step> XYWing(const Grid& g) {
    for (int pivot = 0; pivot < kCells; ++pivot) {
        const Mask pm = g.cand[pivot];
        if (g.value[pivot] != 0 || Count(pm) != 2) continue;
        const auto& peers = cells::kLayout.peers[pivot];
        for (std::size_t i = 0; i < peers.size(); ++i) {
            const Mask a = g.cand[peers[i]];
            if (Count(a) != 2 || Count(a & pm) != 1) continue;
            const Mask z = a & ~pm;
            for (std::size_t j = i + 1; j < peers.size(); ++j) {
                const Mask b = g.cand[peers[j]];
                if (Count(b) != 2 || (b & ~pm) != z || (b & pm) == (a & pm) || (b & pm) == 0)
                    continue;
                Step s = Make(Technique::XYWing, pm | z);
                RemoveSeenByAll(g, s, {peers[i], peers[j]}, Lowest(z));
                if (s.removals.empty()) continue;
                s.cells = {Pos(pivot), Pos(peers[i]), Pos(peers[j])};
                return s;
            }
        }
    }
    return std::nullopt;
}

// Pivot {x, y, z} seeing pincers {x, z} and {y, z}: one of the three is z, so z leaves every
// cell seeing all three.
std::optional<Step> XYZWing(const Grid& g) {
    for (int pivot = 0; pivot < kCells; ++pivot) {
        const Mask pm = g.cand[pivot];
        if (g.value[pivot] != 0 || Count(pm) != 3) continue;
        const auto& peers = cells::kLayout.peers[pivot];
        for (std::size_t i = 0; i < peers.size(); ++i) {
            const Mask a = g.cand[peers[i]];
            if (Count(a) != 2 || (a & ~pm) != 0) continue;
            for (std::size_t j = i + 1; j < peers.size(); ++j) {
                const Mask b = g.cand[peers[j]];
                if (Count(b) != 2 || (b & ~pm) != 0 || b == a) continue;
                Step s = Make(Technique::XYZWing, pm);
                RemoveSeenByAll(g, s, {pivot, peers[i], peers[j]}, Lowest(a & b));
                if (s.removals.empty()) continue;
                s.cells = {Pos(pivot), Pos(peers[i]), Pos(peers[j])};
                return s;
            }
        }
    }
    return std::nullopt;
}

// Two cells {x, y} apart, joined by a strong link on x (a unit with two places for x, one
// seeing each cell): one of the cells is y, so y leaves every cell seeing both.
std::optional<Step> WWing(const Grid& g) {
    for (int a = 0; a < kCells; ++a) {
        const Mask m = g.cand[a];
        if (g.value[a] != 0 || Count(m) != 2) continue;
        for (int b = a + 1; b < kCells; ++b) {
            if (g.value[b] != 0 || g.cand[b] != m || Sees(a, b)) continue;
            for (int x : {Lowest(m), Lowest(m & (m - 1))}) {
                const int y = Lowest(m & ~(1u << x));
                for (int u = 0; u < kUnits; ++u) {
                    const unsigned places = g.Places(u, x);
                    if (Count(places) != 2) continue;
                    const std::vector<int> ends = CellsAt(u, places);
                    int p = ends[0], q = ends[1];
                    if (p == a || p == b || q == a || q == b) continue;
                    if (!(Sees(p, a) && Sees(q, b))) std::swap(p, q);
                    if (!(Sees(p, a) && Sees(q, b))) continue;
                    Step s = Make(Technique::WWing, m);
                    RemoveSeenByAll(g, s, {a, b}, y);
                    if (s.removals.empty()) continue;
                    s.cells = {Pos(a), Pos(b), Pos(p), Pos(q)};
                    s.units = {UnitOf(u)};
                    return s;
                }
            }
        }
    }
    return std::nullopt;
}

// Simple colouring of digit d: the chains of strong links (units with exactly two places),
// each coloured in two alternating colours, one of which is true.
struct Chain {
    std::vector<int> colour[2];
};

std::vector<Chain> Chains(const Grid& g, int d) {
    std::array<std::vector<int>, kCells> links;
    for (int u = 0; u < kUnits; ++u) {
        const unsigned places = g.Places(u, d);
        if (Count(places) != 2) continue;
        const std::vector<int> ends = CellsAt(u, places);
        links[ends[0]].push_back(ends[1]);
        links[ends[1]].push_back(ends[0]);
    }
    std::vector<Chain> chains;
    std::array<int, kCells> colourOf;
    colourOf.fill(-1);
    for (int start = 0; start < kCells; ++start) {
        if (links[start].empty() || colourOf[start] >= 0) continue;
        Chain chain;
        std::vector<int> queue = {start};
        colourOf[start] = 0;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int c = queue[i];
            for (int o : links[c]) {
                if (colourOf[o] >= 0) continue;
                colourOf[o] = 1 - colourOf[c];
                queue.push_back(o);
            }
        }
        for (int c : queue) chain.colour[colourOf[c]].push_back(c);
        for (auto& cells : chain.colour) std::sort(cells.begin(), cells.end());
        chains.push_back(std::move(chain));
    }
    return chains;
}

void PutColours(Step& s, const std::vector<int>& first, const std::vector<int>& second) {
    for (int c : first) s.cells.push_back(Pos(c));
    for (int c : second) s.otherColour.push_back(Pos(c));
}

bool Within(const std::vector<int>& cells, int c) {
    return std::binary_search(cells.begin(), cells.end(), c);
}

// A cell outside a chain that sees both colours loses d: whichever colour is true covers it.
std::optional<Step> ColourTrap(const Grid& g) {
    for (int d = 1; d <= kSize; ++d) {
        for (const Chain& chain : Chains(g, d)) {
            Step s = Make(Technique::ColourTrap, Mask(1u << d));
            for (int c = 0; c < kCells; ++c) {
                if (!g.Has(c, d) || Within(chain.colour[0], c) || Within(chain.colour[1], c))
                    continue;
                auto seesAny = [c](const std::vector<int>& cells) {
                    return std::any_of(cells.begin(), cells.end(),
                                       [c](int o) { return Sees(c, o); });
                };
                if (seesAny(chain.colour[0]) && seesAny(chain.colour[1])) Remove(s, c, d);
            }
            if (s.removals.empty()) continue;
            PutColours(s, chain.colour[0], chain.colour[1]);
            return s;
        }
    }
    return std::nullopt;
}

// Two cells of one colour in one unit cannot both hold d, so that colour is false: d leaves
// all its cells.
std::optional<Step> ColourWrap(const Grid& g) {
    for (int d = 1; d <= kSize; ++d) {
        for (const Chain& chain : Chains(g, d)) {
            for (int side = 0; side < 2; ++side) {
                const std::vector<int>& cells = chain.colour[side];
                for (int u = 0; u < kUnits; ++u) {
                    int inUnit = 0;
                    for (int c : cells::kLayout.unitCells[u]) inUnit += Within(cells, c);
                    if (inUnit < 2) continue;
                    Step s = Make(Technique::ColourWrap, Mask(1u << d));
                    for (int c : cells) Remove(s, c, d);
                    PutColours(s, cells, chain.colour[1 - side]);
                    s.units = {UnitOf(u)};
                    return s;
                }
            }
        }
    }
    return std::nullopt;
}

// The chains below are bounded: a longer one is hard to follow and slow to find.
constexpr int kMaxChainCells = 16;

using CellSet = std::bitset<kCells>;

const std::array<CellSet, kCells>& PeerSets() {
    static const std::array<CellSet, kCells> sets = [] {
        std::array<CellSet, kCells> out;
        for (int c = 0; c < kCells; ++c)
            for (int o : cells::kLayout.peers[c]) out[c].set(std::size_t(o));
        return out;
    }();
    return sets;
}

// The units other than a box first, where a and b are the only places of d.
std::vector<int> StrongUnits(const Grid& g, int a, int b, int d) {
    std::vector<int> units;
    const int keys[3] = {RowOf(a) == RowOf(b) ? RowOf(a) : -1,
                         ColOf(a) == ColOf(b) ? kSize + ColOf(a) : -1,
                         BoxOf(a) == BoxOf(b) ? 2 * kSize + BoxOf(a) : -1};
    for (int u : keys)
        if (u >= 0 && Count(g.Places(u, d)) == 2) units.push_back(u);
    return units;
}

// A chain of d's places found by the search: cells from one end to the other, strong links
// first and last, weak and strong in turn; what it takes out.
struct XPath {
    std::vector<int> cells;
    CellSet removals;
};

// What to do after a chain is found.
enum class Next { Go, NextStart, Stop };

// The chains of d from each start that take something out, of minCells up to maxCells cells
// (read again at each step: found may lower it): a breadth-first search over (cell, whether
// the link into it was strong), so the first chain reaching an end is a shortest one. Calls
// found(path) for each, shortest first within a start, and does what it answers.
template <class Found>
void SearchXChains(const Grid& g, int d, int minCells, const int& maxCells, Found found) {
    std::array<std::vector<int>, kCells> strong;
    CellSet has;
    for (int c = 0; c < kCells; ++c)
        if (g.Has(c, d)) has.set(std::size_t(c));
    for (int u = 0; u < kUnits; ++u) {
        const unsigned places = g.Places(u, d);
        if (Count(places) != 2) continue;
        const std::vector<int> ends = CellsAt(u, places);
        for (int k : {0, 1})
            if (std::find(strong[ends[k]].begin(), strong[ends[k]].end(), ends[1 - k]) ==
                strong[ends[k]].end())
                strong[ends[k]].push_back(ends[1 - k]);
    }
    for (auto& links : strong) std::sort(links.begin(), links.end());
    const auto& peers = PeerSets();
    for (int start = 0; start < kCells; ++start) {
        if (strong[start].empty()) continue;
        // State 2c + 1: at c after a strong link; 2c: after a weak one.
        std::array<int, 2 * kCells> from;
        std::array<int, 2 * kCells> depth;
        from.fill(-1);
        depth.fill(-1);
        std::vector<int> queue;
        for (int o : strong[start]) {
            from[2 * o + 1] = 2 * start;  // the start as a weak state stands for the start
            depth[2 * o + 1] = 2;
            queue.push_back(2 * o + 1);
        }
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int state = queue[i];
            const int c = state / 2;
            const bool afterStrong = state % 2 == 1;
            if (afterStrong && depth[state] >= minCells && depth[state] <= maxCells &&
                (peers[start] & peers[c] & has).any()) {
                CellSet out = peers[start] & peers[c] & has;
                XPath path;
                for (int s = state;; s = from[s]) {
                    path.cells.push_back(s / 2);
                    if (s / 2 == start && s % 2 == 0) break;
                }
                std::reverse(path.cells.begin(), path.cells.end());
                std::vector<int> sorted = path.cells;
                std::sort(sorted.begin(), sorted.end());
                const bool simple =
                    std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
                for (int x : path.cells) out.reset(std::size_t(x));
                if (simple && out.any()) {
                    path.removals = out;
                    const Next next = found(path);
                    if (next == Next::Stop) return;
                    if (next == Next::NextStart) break;
                }
            }
            if (depth[state] >= maxCells) continue;
            auto visit = [&](int next) {
                if (depth[next] >= 0 || next / 2 == start) return;
                depth[next] = depth[state] + 1;
                from[next] = state;
                queue.push_back(next);
            };
            if (afterStrong) {
                for (int o : cells::kLayout.peers[c])
                    if (has[std::size_t(o)]) visit(2 * o);
            } else {
                for (int o : strong[c]) visit(2 * o + 1);
            }
        }
    }
}

Step XChainStep(Technique t, int d, const XPath& path, const std::vector<int>& units) {
    Step s = Make(t, Mask(1u << d));
    for (int c : path.cells) s.cells.push_back(Pos(c));
    for (int u : units) s.units.push_back(UnitOf(u));
    for (int c = 0; c < kCells; ++c)
        if (path.removals[std::size_t(c)]) Remove(s, c, d);
    return s;
}

// Two strong links joined by a weak one: c0 = c1 - c2 = c3. Which of the three kinds it is,
// and the strong links' units that make it so; nullopt when it is not t.
std::optional<std::vector<int>> TwoLinkUnits(const Grid& g, const std::vector<int>& c, int d,
                                             Technique t) {
    const std::vector<int> first = StrongUnits(g, c[0], c[1], d);
    const std::vector<int> second = StrongUnits(g, c[2], c[3], d);
    for (int u : first) {
        for (int v : second) {
            const int uk = u / kSize, vk = v / kSize;
            if (t == Technique::Skyscraper && uk == vk && uk < 2 && u != v &&
                (uk == 0 ? ColOf(c[1]) == ColOf(c[2]) : RowOf(c[1]) == RowOf(c[2])))
                return std::vector<int>{u, v};
            if (t == Technique::TwoStringKite && uk < 2 && vk < 2 && uk != vk &&
                BoxOf(c[1]) == BoxOf(c[2]) && BoxOf(c[0]) != BoxOf(c[1]) &&
                BoxOf(c[3]) != BoxOf(c[2]))
                return std::vector<int>{u, v};
        }
    }
    if (t == Technique::TurbotFish) return std::vector<int>{first.front(), second.front()};
    return std::nullopt;
}

// The simplest two-link chain of kind t: one strong link on each side of a weak one.
std::optional<Step> TwoLinkChain(const Grid& g, Technique t) {
    for (int d = 1; d <= kSize; ++d) {
        std::optional<Step> step;
        SearchXChains(g, d, 4, 4, [&](const XPath& path) {
            if (auto units = TwoLinkUnits(g, path.cells, d, t)) {
                step = XChainStep(t, d, path, *units);
                return Next::Stop;
            }
            return Next::Go;
        });
        if (step) return step;
    }
    return std::nullopt;
}

// The shortest X-Chain of three strong links or more: one of its ends holds d, so d leaves
// every cell that sees both.
std::optional<Step> XChain(const Grid& g) {
    std::optional<XPath> best;
    int bestDigit = 0;
    int most = kMaxChainCells;  // only shorter chains than the best so far
    for (int d = 1; d <= kSize && most >= 6; ++d) {
        SearchXChains(g, d, 6, most, [&](const XPath& path) {
            best = path;
            bestDigit = d;
            most = int(path.cells.size()) - 2;
            return most < 6 ? Next::Stop : Next::NextStart;
        });
    }
    if (!best) return std::nullopt;
    std::vector<int> units;
    for (std::size_t i = 0; i + 1 < best->cells.size(); i += 2)
        units.push_back(StrongUnits(g, best->cells[i], best->cells[i + 1], bestDigit).front());
    return XChainStep(Technique::XChain, bestDigit, *best, units);
}

// The shortest XY-Chain: bivalue cells, each seeing the next and sharing with it the digit it
// is left with when the one before is not; if the first cell is not d the last one is, so d
// leaves every cell seeing both ends.
std::optional<Step> XYChain(const Grid& g) {
    const auto& peers = PeerSets();
    CellSet bivalue;
    for (int c = 0; c < kCells; ++c)
        if (g.value[c] == 0 && Count(g.cand[c]) == 2) bivalue.set(std::size_t(c));
    std::array<CellSet, kSize + 1> holders;
    for (int c = 0; c < kCells; ++c)
        for (int d = 1; d <= kSize; ++d)
            if (g.Has(c, d)) holders[d].set(std::size_t(c));
    std::vector<int> best;
    int bestDigit = 0;
    CellSet bestOut;
    std::array<int, 10 * kCells> from, depth;
    for (int start = 0; start < kCells; ++start) {
        if (!bivalue[std::size_t(start)]) continue;
        for (int d = 1; d <= kSize; ++d) {
            if (!g.Has(start, d)) continue;
            const CellSet& has = holders[d];
            // State 10c + x: at c, which then holds x; its other digit is false there.
            from.fill(-1);
            depth.fill(-1);
            const int first = 10 * start + Lowest(g.cand[start] & ~(1u << d));
            depth[first] = 1;
            std::vector<int> queue = {first};
            const int most = best.empty() ? kMaxChainCells : int(best.size()) - 1;
            for (std::size_t i = 0; i < queue.size(); ++i) {
                const int state = queue[i];
                const int c = state / 10, x = state % 10;
                if (x == d && depth[state] >= 4 && (peers[start] & peers[c] & has).any()) {
                    CellSet out = peers[start] & peers[c] & has;
                    std::vector<int> cells;
                    for (int s = state; s >= 0; s = from[s]) cells.push_back(s / 10);
                    for (int o : cells) out.reset(std::size_t(o));
                    std::vector<int> sorted = cells;
                    std::sort(sorted.begin(), sorted.end());
                    if (out.any() &&
                        std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
                        std::reverse(cells.begin(), cells.end());
                        best = std::move(cells);
                        bestDigit = d;
                        bestOut = out;
                        break;
                    }
                }
                if (depth[state] >= most) continue;
                for (int o : cells::kLayout.peers[c]) {
                    if (!bivalue[std::size_t(o)] || !g.Has(o, x)) continue;
                    const int next = 10 * o + Lowest(g.cand[o] & ~(1u << x));
                    if (depth[next] >= 0 || o == start) continue;
                    depth[next] = depth[state] + 1;
                    from[next] = state;
                    queue.push_back(next);
                }
            }
        }
    }
    if (best.empty()) return std::nullopt;
    Mask digits = 0;
    for (int c : best) digits |= g.cand[c];
    Step s = Make(Technique::XYChain, digits);
    for (int c : best) s.cells.push_back(Pos(c));
    for (int c = 0; c < kCells; ++c)
        if (bestOut[std::size_t(c)]) Remove(s, c, bestDigit);
    return s;
}

// How many solutions the grid's digits have (0, 1, or 2 for several), counted the first time
// it is asked. The removals the ladder is given are proven ones, so the digits alone settle it.
class SolutionCount {
public:
    explicit SolutionCount(const TMap& grid) : grid_(grid) {}
    int operator()() {
        if (!known_) known_ = CountSolutions(grid_, 1);
        return *known_;
    }

private:
    const TMap& grid_;
    std::optional<int> known_;
};

}  // namespace

std::optional<Step> rungs::FirstStep(const Grid& g, int nets, Effort& effort, bool inside) {
    // Inside a net's branch the grid is an assumption's, not the one whose solutions were
    // counted: the rungs that lean on one solution stay out.
    const bool counted = !inside && effort.solutions;
    if (auto s = NakedSingle(g)) return s;
    if (auto s = HiddenSingle(g)) return s;
    if (auto s = Pointing(g)) return s;
    if (auto s = Claiming(g)) return s;
    if (auto s = NakedSubset(g, 2, Technique::NakedPair)) return s;
    if (auto s = HiddenSubset(g, 2, Technique::HiddenPair)) return s;
    if (auto s = NakedSubset(g, 3, Technique::NakedTriple)) return s;
    if (auto s = HiddenSubset(g, 3, Technique::HiddenTriple)) return s;
    if (auto s = Fish(g, 2, Technique::XWing)) return s;
    if (auto s = Fish(g, 3, Technique::Swordfish)) return s;
    if (auto s = XYWing(g)) return s;
    if (auto s = XYZWing(g)) return s;
    if (auto s = WWing(g)) return s;
    // Where a step must be no harder than the ceiling, the dearer rungs above it stay untried.
    if (effort.ceiling < Technique::UniqueRectangle) return std::nullopt;
    // The pattern first: the count costs more than the search for it, and is seldom needed.
    if (counted)
        if (auto s = uniqueness::UniqueRectangle(g.cand); s && effort.solutions() == 1) return s;
    if (auto s = NakedSubset(g, 4, Technique::NakedQuad)) return s;
    if (auto s = Fish(g, 4, Technique::Jellyfish)) return s;
    if (auto s = HiddenSubset(g, 4, Technique::HiddenQuad)) return s;
    if (counted)
        if (auto s = uniqueness::BugPlusOne(g.cand); s && effort.solutions() == 1) return s;
    if (effort.ceiling < Technique::ColourTrap) return std::nullopt;
    if (auto s = ColourTrap(g)) return s;
    if (auto s = ColourWrap(g)) return s;
    if (auto s = TwoLinkChain(g, Technique::Skyscraper)) return s;
    if (auto s = TwoLinkChain(g, Technique::TwoStringKite)) return s;
    if (auto s = TwoLinkChain(g, Technique::TurbotFish)) return s;
    if (auto s = XChain(g)) return s;
    if (auto s = XYChain(g)) return s;
    if (effort.ceiling < Technique::AlsXz) return std::nullopt;
    // Inside a net's branches the almost locked sets and the inference chains would make a net
    // some ten times slower.
    if (!inside) {
        if (auto s = als::AlsXz(g.cand)) return s;
        if (effort.ceiling < Technique::AIC) return std::nullopt;
        if (auto s = chains::ShortestChain(g.cand, false)) return s;
        if (auto s = chains::ShortestChain(g.cand, true)) return s;
    }
    for (int level = 0; level < nets && !effort.Spent(); ++level) {
        if (effort.ceiling < Technique(int(Technique::ForcingChain) + level)) break;
        // Where the grid has several solutions no assumption need break it, and a nested net
        // would follow its every branch to its bound, for seconds, to end where the count
        // already stands: the verdict is the count's.
        if (level >= 2 && counted && effort.solutions() > 1) break;
        if (auto s = rungs::Net(g, level, inside, effort)) return s;
    }
    return std::nullopt;
}

namespace {

// Each technique's score in tenths, in the ladder's order; see the README's table.
constexpr int kScores[kTechniqueCount] = {
    10,  15,            // singles: naked, hidden
    26,  28,            // pointing, claiming
    30,  32,  34,  36,  // naked and hidden pairs and triples
    38,  40,            // X-Wing, Swordfish
    42,  44,  46,       // XY-, XYZ-, W-Wing
    47,                 // unique rectangle
    50,  52,  54,       // naked quad, Jellyfish, hidden quad
    56,                 // BUG+1
    60,  62,            // colouring: trap, wrap
    65,  66,  67,       // skyscraper, two-string kite, turbot fish
    68,  74,            // X-Chain of six cells (up to 7.3), XY-Chain of four (up to 8.6)
    80,                 // ALS-XZ
    87,  92,            // AIC of four nodes (up to 9.1), grouped AIC of four (up to 9.6)
    97,  100, 105,      // forcing chain (up to 9.9), forcing net (up to 10.4), nested (up to 10.9)
    110,                // needs trial
};

constexpr bool Rising() {
    for (int k = 1; k < kTechniqueCount; ++k)
        if (kScores[k] <= kScores[k - 1]) return false;
    return true;
}
static_assert(Rising(), "a harder rung never scores less");

// How many tenths a chain adds for each of its cells beyond its kind's shortest.
int ChainExtra(Technique t, int cells) {
    if (t == Technique::XChain) return std::max(0, cells - 6) / 2;
    if (t == Technique::XYChain) return std::max(0, cells - 4);
    if (t == Technique::AIC || t == Technique::GroupedAIC) return std::max(0, cells - 4) / 3;
    return 0;
}

// The most a net's length adds: a forcing chain stays below a forcing net's score.
int NetExtraTop(Technique t) {
    if (t == Technique::ForcingChain) return 2;
    if (t == Technique::ForcingNet || t == Technique::NestedNet) return 4;
    return 0;
}

// How many tenths a net adds for its longest branch: one for every ten digits it places.
int NetExtra(const Step& s) {
    std::size_t longest = 0;
    for (const auto& branch : s.branches) longest = std::max(longest, branch.size());
    return std::min(NetExtraTop(s.technique), int(longest) / 10);
}

}  // namespace

std::vector<CellPos> CellsOf(Unit unit) {
    std::vector<CellPos> cells;
    for (int c : cells::kLayout.unitCells[std::size_t(int(unit.kind) * kSize + unit.index - 1)])
        cells.push_back(Pos(c));
    return cells;
}

DigitBits Candidates(const TMap& grid, const Removals& removed) {
    const Grid g = Load(grid, removed);
    DigitBits candidates{};
    for (int c = 0; c < kCells; ++c) candidates[RowOf(c) + 1][ColOf(c) + 1] = g.cand[c];
    return candidates;
}

namespace {

// The ladder's next step up to ceiling: NeedsTrial where no rung up to it applies.
Finding StepUpTo(const TMap& grid, const Removals& removed, const std::atomic<bool>* stop,
                 Technique ceiling) {
    const Grid g = Load(grid, removed);
    Finding f;
    if (auto fault = FindFault(g)) {
        f.kind = Finding::Kind::Broken;
        f.fault = *fault;
        return f;
    }
    if (std::all_of(g.value.begin(), g.value.end(), [](int v) { return v != 0; })) {
        f.kind = Finding::Kind::Solved;
        return f;
    }
    SolutionCount solutions(grid);
    rungs::Effort effort;
    effort.stop = stop;
    effort.ceiling = ceiling;
    effort.solutions = std::ref(solutions);
    if (auto s = rungs::FirstStep(g, rungs::kNetLevels, effort)) {
        f.kind = Finding::Kind::Step;
        f.step = std::move(*s);
        return f;
    }
    f.kind = Finding::Kind::NeedsTrial;
    f.step.technique = Technique::NeedsTrial;
    return f;
}

}  // namespace

Finding NextStep(const TMap& grid, const Removals& removed, const std::atomic<bool>* stop) {
    return StepUpTo(grid, removed, stop, Technique::NeedsTrial);
}

std::optional<Rating> RateWithin(const TMap& grid, Technique limit) {
    Rating rating;
    rating.score = ScoreOf(rating.hardest);
    TMap map = grid;
    Removals removed{};
    for (;;) {
        const Finding f = StepUpTo(map, removed, nullptr, limit);
        if (f.kind != Finding::Kind::Step) {
            if (f.kind != Finding::Kind::Solved) return std::nullopt;
            EndWalk(rating, f.kind, f.fault, map);
            return rating;
        }
        if (f.step.technique > limit) return std::nullopt;
        AddStep(rating, f.step);
        Apply(f.step, map, removed);
    }
}

bool SolvedWithin(const TMap& grid, Technique limit) {
    return RateWithin(grid, limit).has_value();
}

int ScoreOf(Technique technique) {
    const int k = int(technique);
    return k >= 0 && k < kTechniqueCount ? kScores[k] : 0;
}

int ScoreOf(const Step& step) {
    // An inference chain is as long as its nodes (a loop's first one counted once); other
    // chains as their cells.
    const bool loop = IsLoop(step);
    const std::size_t length =
        step.chain.empty() ? step.cells.size() : step.chain.size() - std::size_t(loop);
    return ScoreOf(step.technique) + ChainExtra(step.technique, int(length)) + NetExtra(step);
}

int TopScoreOf(Technique technique) {
    return ScoreOf(technique) + ChainExtra(technique, std::max(kMaxChainCells, chains::kMaxNodes)) +
           NetExtraTop(technique);
}

void Apply(const Step& step, TMap& grid, Removals& removed) {
    if (step.placement.digit != 0)
        grid[step.placement.cell.x][step.placement.cell.y] = step.placement.digit;
    for (const Candidate& r : step.removals)
        removed[r.cell.x][r.cell.y] |= std::uint16_t(1u << r.digit);
}

void AddStep(Rating& rating, const Step& step) {
    ++rating.counts[int(step.technique)];
    rating.hardest = std::max(rating.hardest, step.technique);
    rating.score = std::max(rating.score, ScoreOf(step));
    rating.placed += step.placement.digit != 0;
}

void EndWalk(Rating& rating, Finding::Kind end, const Fault& fault, const TMap& grid) {
    rating.end = end;
    rating.fault = fault;
    if (end == Finding::Kind::NeedsTrial) {
        rating.hardest = Technique::NeedsTrial;
        rating.score = ScoreOf(Technique::NeedsTrial);
    }
    for (int x = 1; x <= kSize; ++x)
        for (int y = 1; y <= kSize; ++y) rating.left += grid[x][y] < 1 || grid[x][y] > kSize;
}

Rating Rate(const TMap& grid) {
    Rating rating;
    rating.score = ScoreOf(rating.hardest);
    TMap map = grid;
    Removals removed{};
    for (;;) {
        const Finding f = NextStep(map, removed);
        if (f.kind != Finding::Kind::Step) {
            EndWalk(rating, f.kind, f.fault, map);
            return rating;
        }
        AddStep(rating, f.step);
        Apply(f.step, map, removed);
    }
}

}  // namespace board
