#include "als.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "cellnumbers.h"

namespace board::als {
namespace {

using Mask = std::uint16_t;
using cells::BoxOf;
using cells::ColOf;
using cells::kCells;
using cells::kUnits;
using cells::Pos;
using cells::RowOf;
using cells::UnitOf;

// A set of cells 0..80 in two words: the pairing loop tests thousands of them.
struct CellSet {
    std::uint64_t lo = 0, hi = 0;  // cells 0..63, 64..80

    constexpr void Add(int c) {
        if (c < 64)
            lo |= std::uint64_t(1) << c;
        else
            hi |= std::uint64_t(1) << (c - 64);
    }
    constexpr bool Has(int c) const { return (c < 64 ? lo >> c : hi >> (c - 64)) & 1; }
    constexpr bool Any() const { return (lo | hi) != 0; }
    constexpr CellSet operator&(const CellSet& o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr CellSet operator|(const CellSet& o) const { return {lo | o.lo, hi | o.hi}; }
    constexpr CellSet Less(const CellSet& o) const { return {lo & ~o.lo, hi & ~o.hi}; }
    constexpr bool Within(const CellSet& o) const { return !Less(o).Any(); }
};

constexpr CellSet kAllCells = [] {
    CellSet all;
    for (int c = 0; c < kCells; ++c) all.Add(c);
    return all;
}();

// The cells each cell sees.
constexpr std::array<CellSet, kCells> kPeers = [] {
    std::array<CellSet, kCells> peers{};
    for (int c = 0; c < kCells; ++c)
        for (int o : cells::kLayout.peers[c]) peers[c].Add(o);
    return peers;
}();

// Units in the order the ladder tries them: boxes, then rows, then columns.
constexpr std::array<int, kUnits> kUnitOrder = {18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                0,  1,  2,  3,  4,  5,  6,  7,  8,
                                                9,  10, 11, 12, 13, 14, 15, 16, 17};

// At most this many cells in one set: all nine of a unit's would hold nine digits.
constexpr int kMostCells = 8;

struct Set {
    CellSet cells;
    Mask digits = 0;
    int size = 0;
    int unit = -1;  // where it was found; -1 for a single cell
    // For each digit of the set: its places in the set, and the cells that see all of them.
    std::array<CellSet, kSize + 1> places{}, seeing{};
};

// Every almost locked set once, smaller sets first, in the order the units and their subsets
// were walked. A set of a line that lies in one box is the box's too, and is taken there.
std::vector<Set> Sets(const CandidateMasks& cand) {
    std::vector<Set> sets;
    std::array<Mask, 1u << kSize> digits{};
    std::array<unsigned, 1u << kSize> boxes{};
    for (int u : kUnitOrder) {
        std::array<int, kSize> open{};  // the unit's empty cells
        int n = 0;
        for (int c : cells::kLayout.unitCells[u])
            if (cand[c] != 0) open[n++] = c;
        const bool line = u < 2 * kSize;
        for (unsigned pick = 1; pick < (1u << n); ++pick) {
            const unsigned rest = pick & (pick - 1);
            const int c = open[std::countr_zero(pick)];
            digits[pick] = Mask(digits[rest] | cand[c]);
            boxes[pick] = boxes[rest] | 1u << BoxOf(c);
            const int size = std::popcount(pick);
            if (size > kMostCells || std::popcount(unsigned(digits[pick])) != size + 1) continue;
            if (line && std::popcount(boxes[pick]) == 1) continue;
            Set s;
            s.digits = digits[pick];
            s.size = size;
            s.unit = size > 1 ? u : -1;
            for (int k = 0; k < n; ++k) {
                if (!(pick >> k & 1)) continue;
                s.cells.Add(open[k]);
                for (int d = 1; d <= kSize; ++d)
                    if (cand[open[k]] >> d & 1) s.places[d].Add(open[k]);
            }
            for (int d = 1; d <= kSize; ++d) {
                if (!(s.digits >> d & 1)) continue;
                CellSet seeing = kAllCells;
                for (int k = 0; k < n; ++k)
                    if (s.places[d].Has(open[k])) seeing = seeing & kPeers[open[k]];
                s.seeing[d] = seeing;
            }
            sets.push_back(s);
        }
    }
    std::stable_sort(sets.begin(), sets.end(),
                     [](const Set& a, const Set& b) { return a.size < b.size; });
    return sets;
}

}  // namespace

std::optional<Step> AlsXz(const CandidateMasks& cand) {
    const std::vector<Set> sets = Sets(cand);
    std::array<CellSet, kSize + 1> holders{};
    for (int c = 0; c < kCells; ++c)
        for (int d = 1; d <= kSize; ++d)
            if (cand[c] >> d & 1) holders[d].Add(c);
    // What a pair of sets takes out, if anything: out[d] the cells losing d. x and z the
    // digits the step is about: the restricted digit and the one taken out, or for a doubly
    // linked pair its two restricted digits.
    struct Link {
        int x = 0, z = 0;
        bool doubly = false;
        std::array<CellSet, kSize + 1> out{};
    };
    const auto link = [&holders](const Set& a, const Set& b, Link& found) {
        const Mask common = a.digits & b.digits;
        if (std::popcount(unsigned(common)) < 2 || (a.cells & b.cells).Any()) return false;
        // x restricted: none of its places in A may hold x along with one in B.
        Mask restricted = 0;
        for (int x = 1; x <= kSize; ++x)
            if (common >> x & 1 && a.places[x].Within(b.seeing[x]))
                restricted = Mask(restricted | 1u << x);
        if (restricted == 0) return false;
        const CellSet both = a.cells | b.cells;
        // Where d leaves when it is in A or in B: every cell outside both that sees all of d's
        // places in both.
        const auto shared = [&](int d) {
            return (a.seeing[d] & b.seeing[d] & holders[d]).Less(both);
        };
        found.x = std::countr_zero(unsigned(restricted));
        const Mask rest = Mask(restricted & (restricted - 1));
        bool any = false;
        if (rest != 0) {
            // Two restricted digits: each is in one set exactly, which leaves both sets locked,
            // so each set holds all its other digits. (What a single link would take out with
            // either of them is part of this.)
            found.doubly = true;
            found.z = std::countr_zero(unsigned(rest));
            for (int d = 1; d <= kSize; ++d) {
                CellSet out;
                if (d == found.x || d == found.z) {
                    out = shared(d);
                } else {
                    if (a.digits >> d & 1) out = out | (a.seeing[d] & holders[d]).Less(a.cells);
                    if (b.digits >> d & 1) out = out | (b.seeing[d] & holders[d]).Less(b.cells);
                }
                found.out[d] = out;
                any = any || out.Any();
            }
            return any;
        }
        // One restricted digit x: the first other common digit z that leaves somewhere.
        for (int z = 1; z <= kSize && !any; ++z) {
            if (z == found.x || !(common >> z & 1)) continue;
            found.z = z;
            found.out[z] = shared(z);
            any = found.out[z].Any();
        }
        return any;
    };
    int most = 2 * kMostCells + 1;  // only steps with fewer cells than the best so far
    const Set* bestA = nullptr;
    const Set* bestB = nullptr;
    Link best;
    for (std::size_t i = 0; i + 1 < sets.size() && sets[i].size + sets[i + 1].size < most; ++i) {
        const Set& a = sets[i];
        // Later partners are no smaller: the first one that links is a's best.
        for (std::size_t j = i + 1; j < sets.size() && a.size + sets[j].size < most; ++j) {
            Link found;
            if (!link(a, sets[j], found)) continue;
            most = a.size + sets[j].size;
            bestA = &a;
            bestB = &sets[j];
            best = found;
            break;
        }
    }
    if (!bestA) return std::nullopt;
    Step s;
    s.technique = Technique::AlsXz;
    s.digits = Mask(1u << best.x | 1u << best.z);
    s.doublyLinked = best.doubly;
    for (const Set* set : {bestA, bestB}) {
        for (int c = 0; c < kCells; ++c)
            if (set->cells.Has(c)) s.cells.push_back(Pos(c));
        if (set->unit >= 0) s.units.push_back(UnitOf(set->unit));
    }
    s.setDigits = {bestA->digits, bestB->digits};
    for (int c = 0; c < kCells; ++c)
        for (int d = 1; d <= kSize; ++d)
            if (best.out[d].Has(c)) s.removals.push_back({Pos(c), d});
    return s;
}

}  // namespace board::als
