// Forcing chains and nets: the last rungs of the ladder. Each branch assumes one candidate
// true and follows what the rules make of it; every conclusion is a sound implication, so it
// holds in every solution of the grid, however many it has.
#include <algorithm>
#include <bit>
#include <vector>

#include "cellnumbers.h"
#include "rungs.h"

namespace board::rungs {
namespace {

using cells::Pos;
using cells::UnitOf;

int Bit(int c, int d) {
    return c * kSize + d - 1;
}

constexpr std::uint16_t kNever = 0xFFFF;
constexpr int kFacts = kCells * kSize;

// One assumption followed as far as the rungs allowed inside take it.
struct Branch {
    Grid g;
    std::vector<Candidate> placed;           // the assumption first, then each digit placed
    std::vector<std::uint16_t> at;           // the step at which each of placed was placed
    std::array<std::uint16_t, kFacts> set;   // the step that placed each candidate
    std::array<std::uint16_t, kFacts> gone;  // the step that took each candidate out
    int steps = 0;
    bool broken = false;
    Fault fault;

    explicit Branch(const Grid& from) : g(from) {
        set.fill(kNever);
        gone.fill(kNever);
    }

    void TakeOut(int c, int d) {
        g.cand[c] = Mask(g.cand[c] & ~(1u << d));
        if (gone[Bit(c, d)] == kNever) gone[Bit(c, d)] = std::uint16_t(steps);
    }

    void Place(int c, int d) {
        ++steps;
        for (Mask rest = Mask(g.cand[c] & ~(1u << d)); rest; rest &= Mask(rest - 1))
            TakeOut(c, std::countr_zero(rest));
        g.cand[c] = 0;
        g.value[c] = d;
        set[Bit(c, d)] = std::uint16_t(steps);
        for (int p : cells::kLayout.peers[c])
            if (g.Has(p, d)) TakeOut(p, d);
        placed.push_back({Pos(c), d});
        at.push_back(std::uint16_t(steps));
    }

    void Break(Fault f) {
        broken = true;
        fault = f;
    }

    // Naked and hidden singles until none is left; false when the grid breaks on the way.
    bool Singles() {
        for (bool moved = true; moved;) {
            moved = false;
            for (int c = 0; c < kCells; ++c) {
                if (g.value[c] != 0) continue;
                if (g.cand[c] == 0) {
                    Fault f;
                    f.cell = Pos(c);
                    Break(f);
                    return false;
                }
                if (std::has_single_bit(unsigned(g.cand[c]))) {
                    Place(c, std::countr_zero(g.cand[c]));
                    moved = true;
                }
            }
            for (int u = 0; u < kUnits; ++u) {
                Mask once = 0, twice = 0, held = 0;
                for (int c : cells::kLayout.unitCells[u]) {
                    twice |= Mask(once & g.cand[c]);
                    once |= g.cand[c];
                    held |= Mask(1u << g.value[c]);
                }
                const Mask missing = Mask(kAllDigits & ~(once | held));
                if (missing != 0) {
                    Fault f;
                    f.kind = Fault::Kind::NoPlace;
                    f.unit = UnitOf(u);
                    f.digit = std::countr_zero(missing);
                    Break(f);
                    return false;
                }
                for (Mask lone = Mask(once & ~twice); lone; lone &= Mask(lone - 1)) {
                    const int d = std::countr_zero(lone);
                    for (int c : cells::kLayout.unitCells[u])
                        if (g.Has(c, d)) {
                            Place(c, d);
                            moved = true;
                            break;
                        }
                }
            }
        }
        return true;
    }

    // Singles, and between them the ladder's other rungs (and nets below `nets`) when
    // `ladder` is set, until the branch breaks, is solved, stalls or runs out of effort.
    void Follow(bool ladder, int nets, Effort& effort) {
        for (;;) {
            if (!Singles()) return;
            if (!ladder || effort.Spent()) return;
            if (std::none_of(g.value.begin(), g.value.end(), [](int v) { return v == 0; })) return;
            const std::optional<Step> step = FirstStep(g, nets, effort, true);
            if (!step) return;
            if (step->placement.digit != 0) {
                const CellPos p = step->placement.cell;
                Place((p.x - 1) * kSize + p.y - 1, step->placement.digit);
            } else {
                ++steps;
                for (const Candidate& r : step->removals)
                    TakeOut((r.cell.x - 1) * kSize + r.cell.y - 1, r.digit);
            }
        }
    }
};

// The branch's placements up to step `until`.
std::vector<Candidate> Upto(const Branch& b, int until) {
    std::vector<Candidate> out;
    for (std::size_t i = 0; i < b.placed.size() && b.at[i] <= until; ++i)
        out.push_back(b.placed[i]);
    return out;
}

// A conclusion every branch of a group reaches: a placement (gone false) or a removal.
struct Common {
    int fact = -1;
    bool gone = false;
    int cost = 0;
};

// The cheapest conclusion all branches share: the fewest steps summed over the branches,
// a placement before a removal that costs as much. Only candidates of g count, and never
// one of the assumptions' own cells.
Common Shared(const Grid& g, const std::vector<const Branch*>& group,
              const std::vector<int>& assumed) {
    Common best;
    for (int c = 0; c < kCells; ++c) {
        if (g.value[c] != 0 ||
            std::any_of(assumed.begin(), assumed.end(), [c](int f) { return f / kSize == c; }))
            continue;
        for (Mask m = g.cand[c]; m; m &= Mask(m - 1)) {
            const int f = Bit(c, std::countr_zero(m));
            for (bool gone : {false, true}) {
                int cost = 0;
                for (const Branch* b : group) {
                    const std::uint16_t when = gone ? b->gone[f] : b->set[f];
                    if (when == kNever) {
                        cost = -1;
                        break;
                    }
                    cost += when;
                }
                if (cost < 0) continue;
                if (best.fact < 0 || cost < best.cost || (cost == best.cost && !gone && best.gone))
                    best = {f, gone, cost};
            }
        }
    }
    return best;
}

}  // namespace

std::optional<Step> Net(const Grid& g, int level, bool first, Effort& effort) {
    // Deep nets cost too much to try every assumption when one already breaks the grid.
    const bool quick = first || level >= 2;
    const bool ladder = level >= 1;
    const int nets = level >= 2 ? level : 0;
    const Technique t = level == 0   ? Technique::ForcingChain
                        : level == 1 ? Technique::ForcingNet
                                     : Technique::NestedNet;

    // Every candidate assumed in turn, the cells with the fewest candidates first.
    // Inside a branch only the cells with two candidates are assumed, where a contradiction
    // comes soonest: every assumption there would make a deep net cost the square.
    std::vector<int> order;
    for (int c = 0; c < kCells; ++c)
        if (g.value[c] == 0 && (!first || std::popcount(unsigned(g.cand[c])) == 2))
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::popcount(unsigned(g.cand[a])) < std::popcount(unsigned(g.cand[b]));
    });
    // The outermost nested net sets the budget its inner nets share; a net whose budget runs
    // out, or whose caller stops it, finds nothing: a branch cut short proves nothing wrong.
    const bool budgets = level >= 2 && effort.limit < 0;
    if (budgets) effort.limit = effort.branches + kNestedBranches;
    struct Unbudget {
        Effort& effort;
        bool on;
        ~Unbudget() {
            if (on) effort.limit = -1;
        }
    } unbudget{effort, budgets};

    std::vector<Branch> branches;
    branches.reserve(std::size_t(kFacts));
    std::array<int, kFacts> index;
    index.fill(-1);
    const Branch* shortest = nullptr;
    for (int c : order) {
        for (Mask m = g.cand[c]; m; m &= Mask(m - 1)) {
            if (effort.Spent()) return std::nullopt;
            ++effort.branches;
            const int d = std::countr_zero(m);
            Branch b(g);
            b.Place(c, d);
            b.Follow(ladder, nets, effort);
            index[Bit(c, d)] = int(branches.size());
            branches.push_back(std::move(b));
            if (quick && branches.back().broken) break;
        }
        if (quick && branches.back().broken) break;
    }
    for (const Branch& b : branches)
        if (b.broken && (!shortest || b.steps < shortest->steps)) shortest = &b;
    if (shortest) {
        const Candidate assumed = shortest->placed.front();
        Step s;
        s.technique = t;
        s.digits = Mask(1u << assumed.digit);
        s.cells = {assumed.cell};
        if (shortest->fault.kind == Fault::Kind::NoPlace)
            s.units = {shortest->fault.unit};
        else
            s.cells.push_back(shortest->fault.cell);
        s.removals = {assumed};
        s.branches = {shortest->placed};
        s.broken = shortest->fault;
        return s;
    }

    if (first || effort.Spent()) return std::nullopt;

    // Every candidate of a cell, or every place of a digit in a unit, leads to one conclusion.
    Common best;
    std::vector<int> bestGroup;  // the assumptions, as facts
    int bestUnit = -1;
    auto consider = [&](const std::vector<int>& facts, int unit) {
        std::vector<const Branch*> group;
        for (int f : facts) group.push_back(&branches[std::size_t(index[f])]);
        const Common found = Shared(g, group, facts);
        if (found.fact < 0) return;
        if (best.fact < 0 || found.cost < best.cost ||
            (found.cost == best.cost && !found.gone && best.gone)) {
            best = found;
            bestGroup = facts;
            bestUnit = unit;
        }
    };
    for (int c : order) {
        std::vector<int> facts;
        for (Mask m = g.cand[c]; m; m &= Mask(m - 1)) facts.push_back(Bit(c, std::countr_zero(m)));
        if (facts.size() >= 2) consider(facts, -1);
    }
    for (int u = 0; u < kUnits; ++u) {
        for (int d = 1; d <= kSize; ++d) {
            std::vector<int> facts;
            for (int c : cells::kLayout.unitCells[u])
                if (g.Has(c, d)) facts.push_back(Bit(c, d));
            if (facts.size() >= 2) consider(facts, u);
        }
    }
    if (best.fact < 0) return std::nullopt;

    const int fc = best.fact / kSize, fd = best.fact % kSize + 1;
    Step s;
    s.technique = t;
    for (int f : bestGroup) {
        const Branch& b = branches[std::size_t(index[f])];
        s.digits |= Mask(1u << (f % kSize + 1));
        if (s.cells.empty() || s.cells.back() != Pos(f / kSize)) s.cells.push_back(Pos(f / kSize));
        s.branches.push_back(Upto(b, best.gone ? b.gone[best.fact] : b.set[best.fact]));
    }
    s.cells.push_back(Pos(fc));
    if (bestUnit >= 0) s.units = {UnitOf(bestUnit)};
    if (best.gone)
        s.removals = {{Pos(fc), fd}};
    else
        s.placement = {Pos(fc), fd};
    return s;
}

}  // namespace board::rungs
