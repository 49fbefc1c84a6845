#include "engine.h"

#include <array>
#include <bit>
#include <climits>
#include <cstdint>

namespace board {

namespace {

constexpr int kCells = kSize * kSize;
constexpr int kUnits = 3 * kSize;
constexpr std::uint16_t kAllDigits = 0x1FF;  // bit d - 1 for digit d

// Cells 0..80 in reading order; units are the rows, then the columns, then the boxes.
struct Geometry {
    std::array<std::array<std::uint8_t, kSize>, kUnits> units{};
    std::array<std::array<std::uint8_t, 20>, kCells> peers{};
};

constexpr Geometry MakeGeometry() {
    Geometry g;
    for (int i = 0; i < kSize; ++i) {
        for (int k = 0; k < kSize; ++k) {
            g.units[i][k] = std::uint8_t(i * kSize + k);
            g.units[kSize + i][k] = std::uint8_t(k * kSize + i);
            g.units[2 * kSize + i][k] =
                std::uint8_t((i / 3 * 3 + k / 3) * kSize + i % 3 * 3 + k % 3);
        }
    }
    for (int c = 0; c < kCells; ++c) {
        int n = 0;
        for (int p = 0; p < kCells; ++p) {
            const bool row = p / kSize == c / kSize, column = p % kSize == c % kSize;
            const bool box = p / 27 == c / 27 && p % kSize / 3 == c % kSize / 3;
            if (p != c && (row || column || box)) g.peers[c][n++] = std::uint8_t(p);
        }
    }
    return g;
}

constexpr Geometry kGeometry = MakeGeometry();

using Digits = std::array<std::uint16_t, kCells>;  // bit d - 1 for digit d

// One state of the search: a value, copied at each branch, so that undoing a guess is
// dropping the copy.
struct Grid {
    // The digits a cell may still hold, bit d - 1 for digit d; a placed cell keeps its one bit.
    Digits candidates;
    std::array<bool, kCells> placed{};
    int open = kCells;  // cells not placed yet
};

bool Single(std::uint16_t m) {
    return m != 0 && (m & (m - 1)) == 0;
}

// Places the digit of bit in cell c and takes it out of c's peers; a peer left with one
// candidate is placed in turn. False when that leaves a cell without a candidate or puts a
// digit twice in a unit.
bool Place(Grid& g, int c, std::uint16_t bit) {
    struct Pending {
        std::uint8_t cell;
        std::uint16_t bit;
    };
    Pending stack[kCells];
    int size = 0;
    stack[size++] = {std::uint8_t(c), bit};
    while (size > 0) {
        const Pending p = stack[--size];
        if ((g.candidates[p.cell] & p.bit) == 0) return false;
        if (g.placed[p.cell]) continue;  // queued twice by two peers
        g.candidates[p.cell] = p.bit;
        g.placed[p.cell] = true;
        --g.open;
        for (const std::uint8_t peer : kGeometry.peers[p.cell]) {
            std::uint16_t m = g.candidates[peer];
            if ((m & p.bit) == 0) continue;
            if (g.placed[peer]) return false;
            m &= std::uint16_t(~p.bit);
            g.candidates[peer] = m;
            if (m == 0) return false;
            if (Single(m)) stack[size++] = {peer, m};
        }
    }
    return true;
}

// Hidden singles until there are none: a digit with one place left in a unit goes there.
// False when a unit has no place left for a digit, or one cell is the only place of two.
bool PlaceHiddenSingles(Grid& g) {
    for (bool again = g.open > 0; again;) {
        again = false;
        for (const auto& unit : kGeometry.units) {
            std::uint16_t once = 0, twice = 0, done = 0;
            for (const std::uint8_t c : unit) {
                const std::uint16_t m = g.candidates[c];
                twice |= once & m;
                once |= m;
                if (g.placed[c]) done |= m;
            }
            if (once != kAllDigits) return false;
            const std::uint16_t hidden = once & ~twice & ~done;
            if (hidden == 0) continue;
            for (const std::uint8_t c : unit) {
                if (g.placed[c]) continue;  // placed by this loop's singles: checked next round
                const std::uint16_t m = g.candidates[c] & hidden;
                if (m == 0) continue;
                if (!Single(m) || !Place(g, c, m)) return false;
                again = true;
            }
        }
    }
    return true;
}

// Takes bits out of cell c, placing what is left when one digit is. False on a contradiction.
bool Remove(Grid& g, int c, std::uint16_t bits, bool& changed) {
    const std::uint16_t m = g.candidates[c];
    if ((m & bits) == 0) return true;
    if (g.placed[c]) return false;
    const std::uint16_t left = std::uint16_t(m & ~bits);
    if (left == 0) return false;
    changed = true;
    if (Single(left)) return Place(g, c, left);
    g.candidates[c] = left;
    return true;
}

// Locked candidates: a digit a box holds only in one of its rows (columns) is out of the rest
// of that row (column), and a digit a row (column) holds only in one box is out of the rest of
// that box. Sets changed when anything was taken out.
bool LockedCandidates(Grid& g, bool& changed) {
    for (const bool byRow : {true, false}) {
        // seg[line][b]: the digits of line in its segment of the b-th box along it.
        std::uint16_t seg[kSize][3];
        for (int line = 0; line < kSize; ++line)
            for (int b = 0; b < 3; ++b) {
                std::uint16_t m = 0;
                for (int k = 0; k < 3; ++k) {
                    const int c = byRow ? line * kSize + b * 3 + k : (b * 3 + k) * kSize + line;
                    m |= g.candidates[c];
                }
                seg[line][b] = m;
            }
        for (int line = 0; line < kSize; ++line) {
            const int band = line / 3 * 3;
            for (int b = 0; b < 3; ++b) {
                // In the box, only on this line: out of the line's other segments.
                std::uint16_t others = 0;
                for (int l = band; l < band + 3; ++l)
                    if (l != line) others |= seg[l][b];
                const std::uint16_t pointing = seg[line][b] & ~others;
                // On the line, only in this box: out of the box's other lines.
                std::uint16_t along = 0;
                for (int o = 0; o < 3; ++o)
                    if (o != b) along |= seg[line][o];
                const std::uint16_t claiming = seg[line][b] & ~along;
                if (pointing != 0) {
                    for (int o = 0; o < 3; ++o) {
                        if (o == b || (seg[line][o] & pointing) == 0) continue;
                        for (int k = 0; k < 3; ++k) {
                            const int c =
                                byRow ? line * kSize + o * 3 + k : (o * 3 + k) * kSize + line;
                            if (!g.placed[c] && !Remove(g, c, pointing, changed)) return false;
                        }
                    }
                }
                if (claiming != 0) {
                    for (int l = band; l < band + 3; ++l) {
                        if (l == line || (seg[l][b] & claiming) == 0) continue;
                        for (int k = 0; k < 3; ++k) {
                            const int c = byRow ? l * kSize + b * 3 + k : (b * 3 + k) * kSize + l;
                            if (!g.placed[c] && !Remove(g, c, claiming, changed)) return false;
                        }
                    }
                }
                if (changed) return true;  // the segments are stale: the caller goes round again
            }
        }
    }
    return true;
}

// Hidden singles and locked candidates until neither finds anything.
bool Propagate(Grid& g) {
    for (;;) {
        if (!PlaceHiddenSingles(g)) return false;
        if (g.open == 0) return true;
        bool changed = false;
        if (!LockedCandidates(g, changed)) return false;
        if (!changed) return true;
    }
}

// The grid's digits placed and the singles applied; false when they break the rules or leave
// no solution.
bool Load(const TMap& map, Grid& g) {
    g.candidates.fill(kAllDigits);
    for (int c = 0; c < kCells; ++c) {
        const int d = map[c / kSize + 1][c % kSize + 1];
        if (d < 1 || d > kSize) continue;
        const std::uint16_t bit = std::uint16_t(1u << (d - 1));
        // A given already placed by the singles must be the digit they placed.
        if (g.placed[c] ? g.candidates[c] != bit : !Place(g, c, bit)) return false;
    }
    return Propagate(g);
}

// Depth-first search from a grid propagated (Propagate): branches on the open cell
// with the fewest candidates, or on the places of a digit with two left in a unit when no cell
// has two, trying digits from the smallest up and places in reading order (late ones last).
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
        if (g.open == 0) return found_(g);
        int branch = -1, fewest = kSize + 1;
        for (int c = 0; c < kCells; ++c) {
            if (g.placed[c]) continue;
            const int n = std::popcount(g.candidates[c]);
            if (n < fewest) {
                fewest = n;
                branch = c;
                if (n == 2) break;  // open cells have two at least
            }
        }
        // Without a cell of two candidates, a digit with two places left in a unit splits the
        // grid as well: on some grids this keeps the tree thousands of times smaller.
        if (fewest > 2) {
            for (const auto& unit : kGeometry.units) {
                std::uint16_t once = 0, twice = 0, thrice = 0;
                for (const std::uint8_t c : unit) {
                    const std::uint16_t m = g.placed[c] ? 0 : g.candidates[c];
                    thrice |= twice & m;
                    twice |= once & m;
                    once |= m;
                }
                const std::uint16_t two = twice & ~thrice;
                if (two == 0) continue;
                const std::uint16_t bit = two & -two;
                for (const bool later : {false, true}) {
                    for (const std::uint8_t c : unit) {
                        if (g.placed[c] || (g.candidates[c] & bit) == 0) continue;
                        if ((Late(c, bit) != 0) == later && !Try(g, c, bit)) return false;
                    }
                }
                return true;
            }
        }
        const std::uint16_t later = Late(branch, g.candidates[branch]);
        for (const std::uint16_t digits : {std::uint16_t(g.candidates[branch] & ~later), later})
            for (std::uint16_t left = digits; left != 0; left &= left - 1)
                if (!Try(g, branch, std::uint16_t(left & -left))) return false;
        return true;
    }
    bool Stopped() const { return stopped_; }

private:
    std::uint16_t Late(int c, std::uint16_t bits) const {
        return late_ != nullptr ? bits & (*late_)[c] : 0;
    }
    // One branch: the digit of bit in cell c, on a copy of g.
    bool Try(const Grid& g, int c, std::uint16_t bit) {
        Grid next = g;
        return !Place(next, c, bit) || !Propagate(next) || Run(next);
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
    for (int c = 0; c < kCells; ++c)
        out[c / kSize + 1][c % kSize + 1] = std::countr_zero(solved.candidates[c]) + 1;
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
    if (CountSolutions(p.map, 0) == 0) return std::nullopt;
    // p has a solution: the window's search, which walks every branch, finds one under it,
    // and its first is under the first guess that has one.
    for (;;) {
        int bx = 0, by = 0, fewest = kSize + 1;
        for (int x = 1; x <= kSize; ++x)
            for (int y = 1; y <= kSize; ++y) {
                if (p.map[x][y] != 0) continue;
                const int n = std::popcount(p.Candidates(x, y));
                if (n < fewest) {
                    fewest = n;
                    bx = x;
                    by = y;
                }
            }
        if (bx == 0) return p.map;  // complete
        bool entered = false;
        for (std::uint16_t left = p.Candidates(bx, by); left != 0 && !entered; left &= left - 1) {
            Plain next = p;
            next.Set(bx, by, std::countr_zero(left) + 1);
            while (next.FillPass()) {
            }
            if (CountSolutions(next.map, 0) == 0) continue;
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
        for (int c = 0; c < kCells; ++c) seen[c] |= s.candidates[c];
        return false;  // one solution is all each search needs
    };
    bool complete = RunSearch(base, stop, note);
    // Without a first solution there is none to find with a digit placed either.
    const bool solvable = seen[0] != 0;
    for (int c = 0; complete && solvable && c < kCells; ++c) {
        for (std::uint16_t left = base.candidates[c] & ~seen[c]; complete && left != 0;
             left &= left - 1) {
            const std::uint16_t bit = std::uint16_t(left & -left);
            if (seen[c] & bit) continue;  // a solution found meanwhile has it
            Grid g = base;
            if (Place(g, c, bit) && Propagate(g)) complete = RunSearch(g, stop, note, &seen);
        }
    }
    for (int c = 0; c < kCells; ++c)
        result.digits[c / kSize + 1][c % kSize + 1] = std::uint16_t(seen[c] << 1);
    result.complete = complete;
    return result;
}

}  // namespace board
