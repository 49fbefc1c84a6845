#include "engine.h"

#include <array>
#include <bit>
#include <climits>
#include <cstdint>

#include "cellnumbers.h"

namespace board {

namespace {

constexpr int kCells = kSize * kSize;
constexpr std::uint16_t kAllDigits = 0x1FF;  // bit d - 1 for digit d

// The board is digit-major and cut into bands of three rows: for each digit, one word of 27 bits
// a band, bit 9 * r + k for row r of the band and column k. Cell c (0..80, reading order) is bit
// c % 27 of band c / 27. Placing a digit is then a few AND-NOTs, and the places of a digit in a
// row, a box or a column are masks of a word or two, for all of them at once.
constexpr int kBandCells = 27;
constexpr std::uint32_t kBand = (1u << kBandCells) - 1;
constexpr std::uint32_t kRow = 0x1FF;
constexpr std::uint32_t kBox = 7u | 7u << 9 | 7u << 18;  // the band's first box

using Words = std::array<std::uint32_t, 3>;  // one a band

constexpr std::uint32_t Columns(std::uint32_t columns) {  // 9 bits, one a column: its cells
    return columns | columns << 9 | columns << 18;
}

struct Geometry {
    // peers[c]: the cells sharing a unit with c, c itself not among them.
    std::array<Words, kCells> peers{};
    // boxesOf[row]: for the 9 bits of a row inside its band, the boxes (of three) they touch.
    std::array<std::uint8_t, 512> boxesOf{};
    // A digit is once in each row and once in each box of a band, so its places there pick
    // three of the nine segments (row r in box k: bit 3 * r + k) as a permutation does.
    // settled[segments]: the segments on some such permutation inside segments; 0 when none
    // is. The same holds for the three columns of a stack and its three boxes. This is locked
    // candidates, both ways, and a bit more, in one look-up.
    std::array<std::uint16_t, 512> settled{};
    // cellsOf[segments]: the band's cells in those segments.
    std::array<std::uint32_t, 512> cellsOf{};
};

constexpr Geometry MakeGeometry() {
    Geometry g;
    for (int c = 0; c < kCells; ++c) {
        for (int p = 0; p < kCells; ++p) {
            const bool row = p / kSize == c / kSize, column = p % kSize == c % kSize;
            const bool box = p / 27 == c / 27 && p % kSize / 3 == c % kSize / 3;
            if (p != c && (row || column || box)) g.peers[c][p / 27] |= 1u << (p % 27);
        }
    }
    for (int row = 0; row < 512; ++row)
        for (int k = 0; k < 3; ++k)
            if (row >> (3 * k) & 7) g.boxesOf[row] |= std::uint8_t(1 << k);
    constexpr int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                         {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int segments = 0; segments < 512; ++segments) {
        for (const auto& p : kPermutations) {
            const int pattern = 1 << p[0] | 1 << (3 + p[1]) | 1 << (6 + p[2]);
            if ((segments & pattern) == pattern) g.settled[segments] |= std::uint16_t(pattern);
        }
        for (int s = 0; s < 9; ++s)
            if (segments >> s & 1) g.cellsOf[segments] |= 7u << (9 * (s / 3) + 3 * (s % 3));
    }
    return g;
}

constexpr Geometry kGeometry = MakeGeometry();

bool Single(std::uint32_t m) {
    return m != 0 && (m & (m - 1)) == 0;
}

using Digits = std::array<std::uint16_t, kCells>;  // bit d - 1 for digit d

// One state of the search: a value of 120 bytes, copied at each branch, so that undoing a guess
// is dropping the copy.
struct Grid {
    // places[d][b]: the cells of band b that may still hold digit d + 1; a placed cell keeps
    // the bit of its digit alone.
    std::array<Words, kSize> places;
    Words open;  // the cells not placed yet

    bool Solved() const { return (open[0] | open[1] | open[2]) == 0; }
    std::uint16_t DigitsOf(int c) const {
        const std::uint32_t bit = 1u << (c % kBandCells);
        std::uint16_t m = 0;
        for (int d = 0; d < kSize; ++d)
            if (places[d][c / kBandCells] & bit) m |= std::uint16_t(1u << d);
        return m;
    }
};

// Places digit d + 1 in the open cell c and takes it out of c's peers. False when c cannot hold
// it any more.
bool Place(Grid& g, int d, int c) {
    const int band = c / kBandCells;
    const std::uint32_t bit = 1u << (c % kBandCells);
    if ((g.places[d][band] & bit) == 0) return false;
    for (Words& digit : g.places) digit[band] &= ~bit;
    const Words& peers = kGeometry.peers[c];
    Words& places = g.places[d];
    for (int b = 0; b < 3; ++b) places[b] &= ~peers[b];
    places[band] |= bit;
    g.open[band] &= ~bit;
    return true;
}

// Every open cell left with one digit gets it. False when a cell has none left.
bool NakedSingles(Grid& g) {
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t open = g.open[b];
        if (open == 0) continue;
        std::uint32_t once = 0, twice = 0;
        for (const Words& digit : g.places) {
            const std::uint32_t m = digit[b] & open;
            twice |= once & m;
            once |= m;
        }
        if ((open & ~once) != 0) return false;
        for (std::uint32_t singles = once & ~twice; singles != 0; singles &= singles - 1) {
            const int c = b * kBandCells + std::countr_zero(singles);
            const std::uint32_t bit = singles & -singles;
            int d = 0;
            while (d < kSize && (g.places[d][b] & bit) == 0) ++d;
            // A single placed before it in this pass took its digit.
            if (d == kSize || !Place(g, d, c)) return false;
        }
    }
    return true;
}

// Narrows the places of digit d to those on some way of putting it once in each unit of each
// band and stack, then places it where a row, a column or a box has one place left for it.
// False when a unit has no place left for it, or one unit's last place takes another's.
bool SettleDigit(Grid& g, int d, Words& settled) {
    Words& w = g.places[d];
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t m = w[b];
        const int segments = kGeometry.boxesOf[m & kRow] | kGeometry.boxesOf[m >> 9 & kRow] << 3 |
                             kGeometry.boxesOf[m >> 18] << 6;
        const int kept = kGeometry.settled[segments];
        if (kept == 0) return false;
        w[b] = m & kGeometry.cellsOf[kept];
    }
    // The columns each band has the digit in; by stack, the same look-up with bands for rows.
    Words columns;
    for (int b = 0; b < 3; ++b) columns[b] = (w[b] | w[b] >> 9 | w[b] >> 18) & kRow;
    Words keep{};
    for (int s = 0; s < 3; ++s) {
        const int shift = 3 * s;
        const int segments = int((columns[0] >> shift & 7) | (columns[1] >> shift & 7) << 3 |
                                 (columns[2] >> shift & 7) << 6);
        const int kept = kGeometry.settled[segments];
        if (kept == 0) return false;
        for (int b = 0; b < 3; ++b) keep[b] |= std::uint32_t(kept >> (3 * b) & 7) << shift;
    }
    std::uint32_t once = 0, twice = 0;  // the columns with one place, two or more
    for (int b = 0; b < 3; ++b) {
        w[b] &= Columns(keep[b]);
        for (int r = 0; r < 3; ++r) {
            const std::uint32_t row = w[b] >> (9 * r) & kRow;
            twice |= once & row;
            once |= row;
        }
    }
    const std::uint32_t lone = Columns(once & ~twice);
    Words hidden;
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t m = w[b];
        std::uint32_t h = m & lone;
        for (int r = 0; r < 3; ++r) {
            const std::uint32_t row = m & kRow << (9 * r);
            if (Single(row)) h |= row;
            const std::uint32_t box = m & kBox << (3 * r);
            if (Single(box)) h |= box;
        }
        hidden[b] = h & g.open[b];
    }
    settled = w;  // placing the singles below takes the digit out of more cells: settled again
    for (int b = 0; b < 3; ++b)
        for (std::uint32_t h = hidden[b]; h != 0; h &= h - 1)
            if (!Place(g, d, b * kBandCells + std::countr_zero(h))) return false;
    return true;
}

using Places = std::array<Words, kSize>;

// Naked singles, then each digit settled, until neither finds anything. False when the grid
// has no solution. settled: each digit's places when it was last settled (a digit whose places
// are still those is not settled again), all 0 for none.
bool Propagate(Grid& g, Places settled = {}) {
    for (;;) {
        if (!NakedSingles(g)) return false;
        if (g.Solved()) return true;
        bool changed = false;
        for (int d = 0; d < kSize; ++d) {
            if (g.places[d] == settled[d]) continue;
            changed = true;
            if (!SettleDigit(g, d, settled[d])) return false;
        }
        if (!changed) return true;
    }
}

// The grid's digits placed and the singles applied; false when they break the rules or leave
// no solution.
bool Load(const TMap& map, Grid& g) {
    for (Words& digit : g.places) digit = {kBand, kBand, kBand};
    g.open = {kBand, kBand, kBand};
    for (int c = 0; c < kCells; ++c) {
        const int d = map[c / kSize + 1][c % kSize + 1];
        if (d < 1 || d > kSize) continue;
        if (!Place(g, d - 1, c)) return false;
    }
    return Propagate(g);
}

// Depth-first search from a grid propagated (Propagate): branches on an open cell with two
// digits, or else on the places of a digit with two left in a unit, or else on the open cell
// with the fewest digits; digits from the smallest up, places in reading order (late ones last).
// Calls found(grid) at each solution; found returns false to end the search.
template <class Found>
class Search {
public:
    // late, when given: the digits of each cell to try after the others.
    Search(const std::atomic<bool>* stop, Found& found, const Digits* late)
        : stop_(stop), found_(found), late_(late) {}

    // False when the search was ended, by found or by the stop flag.
    bool Run(const Grid& g) {
        if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
            stopped_ = true;
            return false;
        }
        if (g.Solved()) return found_(g);
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t open = g.open[b];
            std::uint32_t once = 0, twice = 0, thrice = 0;
            for (const Words& digit : g.places) {
                const std::uint32_t m = digit[b] & open;
                thrice |= twice & m;
                twice |= once & m;
                once |= m;
            }
            if (const std::uint32_t two = twice & ~thrice; two != 0)
                return TryDigits(g, b * kBandCells + std::countr_zero(two));
        }
        // Without a cell of two digits, a digit with two places left in a unit splits the grid
        // as well: on some grids this keeps the tree thousands of times smaller.
        for (int d = 0; d < kSize; ++d) {
            Words open;
            for (int b = 0; b < 3; ++b) open[b] = g.places[d][b] & g.open[b];
            for (int b = 0; b < 3; ++b)
                for (int k = 0; k < 3; ++k) {
                    if (const std::uint32_t row = open[b] & kRow << (9 * k); Pair(row))
                        return TryPlaces(g, d, {b, b}, {row, row});
                    if (const std::uint32_t box = open[b] & kBox << (3 * k); Pair(box))
                        return TryPlaces(g, d, {b, b}, {box, box});
                }
            for (int k = 0; k < kSize; ++k) {
                const std::uint32_t column = Columns(1u << k);
                const Words at = {open[0] & column, open[1] & column, open[2] & column};
                // A column's three bits in a band lie nine apart: shifted by band, they stay apart.
                if (!Pair(at[0] | at[1] << 1 | at[2] << 2)) continue;
                const int first = at[0] != 0 ? 0 : at[1] != 0 ? 1 : 2;
                const int second = at[2] != 0 ? 2 : at[1] != 0 ? 1 : 0;
                return TryPlaces(g, d, {first, second}, {at[first], at[second]});
            }
        }
        int branch = -1, fewest = kSize + 1;
        for (int c = 0; c < kCells; ++c) {
            if ((g.open[c / kBandCells] >> (c % kBandCells) & 1) == 0) continue;
            const int n = cells::CountBits(g.DigitsOf(c));
            if (n < fewest) {
                fewest = n;
                branch = c;
            }
        }
        return TryDigits(g, branch);
    }
    bool Stopped() const { return stopped_; }

private:
    static bool Pair(std::uint32_t m) {
        const std::uint32_t rest = m & (m - 1);  // m without its lowest bit
        return rest != 0 && (rest & (rest - 1)) == 0;
    }

    std::uint16_t Late(int c, std::uint16_t bits) const {
        return late_ != nullptr ? bits & (*late_)[c] : 0;
    }
    // Each digit of the open cell c in turn, the late ones last.
    bool TryDigits(const Grid& g, int c) {
        const std::uint16_t digits = g.DigitsOf(c);
        const std::uint16_t later = Late(c, digits);
        for (const std::uint16_t part : {std::uint16_t(digits & ~later), later})
            for (std::uint16_t left = part; left != 0; left &= left - 1)
                if (!Try(g, std::countr_zero(left), c)) return false;
        return true;
    }
    // Digit d in each of two places (bands, and a bit of that band each, the one word twice
    // when both are in one band: its lowest bit and its highest), the late one last.
    bool TryPlaces(const Grid& g, int d, std::array<int, 2> bands,
                   std::array<std::uint32_t, 2> words) {
        const int a = bands[0] * kBandCells + std::countr_zero(words[0]);
        const int b = bands[1] * kBandCells + 31 - std::countl_zero(words[1]);
        const std::uint16_t bit = std::uint16_t(1u << d);
        const bool swap = Late(a, bit) != 0 && Late(b, bit) == 0;
        return Try(g, d, swap ? b : a) && Try(g, d, swap ? a : b);
    }
    // One branch: digit d + 1 in cell c, on a copy of g.
    bool Try(const Grid& g, int d, int c) {
        Grid next = g;
        return !Place(next, d, c) || !Propagate(next, g.places) || Run(next);
    }

    const std::atomic<bool>* stop_;
    Found& found_;
    const Digits* late_;
    bool stopped_ = false;
};

template <class Found>
bool RunSearch(const Grid& g, const std::atomic<bool>* stop, Found found,
               const Digits* late = nullptr) {
    Search<Found> search(stop, found, late);
    search.Run(g);
    return !search.Stopped();
}

}  // namespace

namespace {

void Write(const Grid& solved, TMap& out) {
    for (int d = 0; d < kSize; ++d)
        for (int b = 0; b < 3; ++b)
            for (std::uint32_t m = solved.places[d][b]; m != 0; m &= m - 1) {
                const int c = b * kBandCells + std::countr_zero(m);
                out[c / kSize + 1][c % kSize + 1] = d + 1;
            }
}

}  // namespace

int CountSolutions(const TMap& grid, int cap, const std::atomic<bool>* stop, TMap* first) {
    if (cap < 0) cap = 0;
    if (cap == INT_MAX) --cap;  // cap + 1 must be an int
    Grid g;
    if (!Load(grid, g)) return 0;
    int count = 0;
    const bool done = RunSearch(g, stop, [&](const Grid& s) {
        if (count == 0 && first != nullptr) Write(s, *first);
        return ++count <= cap;
    });
    return done ? count : kStopped;
}

int SolutionAvoiding(const TMap& grid, int x, int y, int digit, const std::atomic<bool>* stop,
                     TMap* found) {
    Grid g;
    if (!Load(grid, g)) return 0;
    if (x >= 1 && x <= kSize && y >= 1 && y <= kSize && digit >= 1 && digit <= kSize) {
        const int c = (x - 1) * kSize + y - 1;
        const std::uint32_t bit = 1u << (c % kBandCells);
        Words& places = g.places[digit - 1];
        if ((g.open[c / kBandCells] & bit) == 0) {
            // Given, or forced by the singles: every solution has that digit there or none does.
            if (places[c / kBandCells] & bit) return 0;
        } else if (places[c / kBandCells] & bit) {
            const Places settled = g.places;
            places[c / kBandCells] &= ~bit;
            if (!Propagate(g, settled)) return 0;
        }
    }
    int count = 0;
    const bool done = RunSearch(g, stop, [&](const Grid& s) {
        if (found != nullptr) Write(s, *found);
        ++count;
        return false;
    });
    return done ? count : kStopped;
}

std::optional<TMap> FirstSolution(const TMap& grid) {
    TMap solution{};
    if (CountSolutions(grid, 0, nullptr, &solution) == 0) return std::nullopt;
    return solution;
}

namespace {

// The window's view of a grid: the digits, and what each row, column and box holds.
struct Plain {
    TMap map{};
    std::array<std::uint16_t, kSize> rows{}, columns{}, boxes{};

    static int Box(int x, int y) { return (x - 1) / 3 * 3 + (y - 1) / 3; }
    std::uint16_t Candidates(int x, int y) const {
        return std::uint16_t(kAllDigits & ~(rows[x - 1] | columns[y - 1] | boxes[Box(x, y)]));
    }
    void Set(int x, int y, int d) {
        const std::uint16_t bit = std::uint16_t(1u << (d - 1));
        map[x][y] = d;
        rows[x - 1] |= bit;
        columns[y - 1] |= bit;
        boxes[Box(x, y)] |= bit;
    }
    // One pass of the single-candidate fill, in row-major order; whether it wrote a digit.
    bool FillPass() {
        bool wrote = false;
        for (int x = 1; x <= kSize; ++x)
            for (int y = 1; y <= kSize; ++y) {
                if (map[x][y] != 0) continue;
                const std::uint16_t m = Candidates(x, y);
                if (!Single(m)) continue;
                Set(x, y, std::countr_zero(m) + 1);
                wrote = true;
            }
        return wrote;
    }
};

}  // namespace

std::optional<TMap> FirstInSearchOrder(const TMap& grid) {
    // The grid as the window's change handler would take it: a digit breaking the rules would
    // be refused, and then the grid is not this one: such a grid has no solution anyway.
    Plain p;
    for (int x = 1; x <= kSize; ++x)
        for (int y = 1; y <= kSize; ++y) {
            const int d = grid[x][y];
            if (d < 1 || d > kSize) continue;
            if ((p.Candidates(x, y) & (1u << (d - 1))) == 0) return std::nullopt;
            p.Set(x, y, d);
        }
    // A solution under p, kept as p grows: the digit it has in the cell the window's search
    // guesses next leads to a solution without searching, so only smaller digits need a search.
    TMap witness{};
    if (CountSolutions(p.map, 0, nullptr, &witness) == 0) return std::nullopt;
    // p has a solution: the window's search, which walks every branch, finds one under it,
    // and its first is under the first guess that has one.
    for (;;) {
        int bx = 0, by = 0, fewest = kSize + 1;
        for (int x = 1; x <= kSize; ++x)
            for (int y = 1; y <= kSize; ++y) {
                if (p.map[x][y] != 0) continue;
                const int n = cells::CountBits(p.Candidates(x, y));
                if (n < fewest) {
                    fewest = n;
                    bx = x;
                    by = y;
                }
            }
        if (bx == 0) return p.map;  // complete
        bool entered = false;
        for (std::uint16_t left = p.Candidates(bx, by); left != 0 && !entered; left &= left - 1) {
            const int d = std::countr_zero(left) + 1;
            Plain next = p;
            next.Set(bx, by, d);
            // Singles only place what every solution under next has, the witness's too.
            while (next.FillPass()) {
            }
            if (d != witness[bx][by]) {
                TMap found{};
                if (CountSolutions(next.map, 0, nullptr, &found) == 0) continue;
                witness = found;
            }
            p = next;
            entered = true;
        }
        if (!entered) return std::nullopt;  // cannot be: p had a solution
    }
}

Possibilities PossibleDigits(const TMap& grid, const std::atomic<bool>* stop) {
    Possibilities result;
    Grid base;
    if (!Load(grid, base)) return result;
    Digits seen{};  // the digits of the solutions found so far
    const auto note = [&](const Grid& s) {
        for (int d = 0; d < kSize; ++d)
            for (int b = 0; b < 3; ++b)
                for (std::uint32_t m = s.places[d][b]; m != 0; m &= m - 1)
                    seen[b * kBandCells + std::countr_zero(m)] |= std::uint16_t(1u << d);
        return false;  // one solution is all each search needs
    };
    bool complete = RunSearch(base, stop, note);
    // Without a first solution there is none to find with a digit placed either.
    const bool solvable = seen[0] != 0;
    for (int c = 0; complete && solvable && c < kCells; ++c) {
        if ((base.open[c / kBandCells] >> (c % kBandCells) & 1) == 0) continue;  // settled
        for (std::uint16_t left = base.DigitsOf(c) & ~seen[c]; complete && left != 0;
             left &= left - 1) {
            const int d = std::countr_zero(left);
            if (seen[c] >> d & 1) continue;  // a solution found meanwhile has it
            Grid g = base;
            if (Place(g, d, c) && Propagate(g, base.places))
                complete = RunSearch(g, stop, note, &seen);
        }
    }
    for (int c = 0; c < kCells; ++c)
        result.digits[c / kSize + 1][c % kSize + 1] = std::uint16_t(seen[c] << 1);
    result.complete = complete;
    return result;
}

}  // namespace board
