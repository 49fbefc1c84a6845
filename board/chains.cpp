#include "chains.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <unordered_map>
#include <vector>

#include "cellnumbers.h"

namespace board::chains {
namespace {

// Cells are 0..80 row by row; a candidate is 9 * cell + digit - 1.
constexpr int kCells = kSize * kSize;
constexpr int kCandidates = kCells * kSize;
using CellSet = std::bitset<kCells>;
using CandidateSet = std::bitset<kCandidates>;

using cells::BoxOf;
using cells::Pos;
using cells::Sees;
int CandidateOf(int c, int d) {
    return c * kSize + d - 1;
}

struct Node {
    std::vector<int> cells;  // increasing
    int digit = 0;
    CandidateSet kills;  // the candidates that cannot be true with this node: its weak links
};

// Every node and link of one grid.
struct Graph {
    std::vector<Node> nodes;  // the single candidates first, in cell and digit order
    std::vector<std::vector<int>> strong, weak;

    // Cells of a node with a digit, up to three, as one number.
    static long long Key(int d, const std::vector<int>& cells) {
        long long key = d;
        for (int c : cells) key = key * (kCells + 1) + c + 1;
        return key;
    }
    std::unordered_map<long long, int> byKey;

    int Find(int d, const std::vector<int>& cells) const {
        if (cells.empty() || cells.size() > 3) return -1;
        const auto it = byKey.find(Key(d, cells));
        return it == byKey.end() ? -1 : it->second;
    }
    int Add(Node node) {
        const int id = int(nodes.size());
        byKey.emplace(Key(node.digit, node.cells), id);
        nodes.push_back(std::move(node));
        return id;
    }
};

Graph Build(const CandidateMasks& cand, bool grouped) {
    Graph g;
    auto has = [&cand](int c, int d) { return (cand[c] >> d & 1) != 0; };
    for (int c = 0; c < kCells; ++c)
        for (int d = 1; d <= kSize; ++d) {
            if (!has(c, d)) continue;
            Node n;
            n.cells = {c};
            n.digit = d;
            for (int e = 1; e <= kSize; ++e)
                if (e != d && has(c, e)) n.kills.set(std::size_t(CandidateOf(c, e)));
            for (int o = 0; o < kCells; ++o)
                if (Sees(c, o) && has(o, d)) n.kills.set(std::size_t(CandidateOf(o, d)));
            g.Add(std::move(n));
        }
    const int singles = int(g.nodes.size());
    if (grouped) {
        // A box's places of d along one row or column: the group of all of them, and of each
        // two of three.
        for (int d = 1; d <= kSize; ++d)
            for (int b = 0; b < kSize; ++b)
                for (int line = 0; line < 6; ++line) {
                    std::vector<int> cells;
                    for (int k = 0; k < 3; ++k) {
                        const int r = b / 3 * 3 + (line < 3 ? line : k);
                        const int col = b % 3 * 3 + (line < 3 ? k : line - 3);
                        if (has(r * kSize + col, d)) cells.push_back(r * kSize + col);
                    }
                    if (cells.size() < 2) continue;
                    std::vector<std::vector<int>> groups = {cells};
                    if (cells.size() == 3)
                        for (int skip = 0; skip < 3; ++skip) {
                            std::vector<int> two = cells;
                            two.erase(two.begin() + skip);
                            groups.push_back(two);
                        }
                    for (auto& group : groups) {
                        Node n;
                        n.digit = d;
                        n.cells = std::move(group);
                        for (int o = 0; o < kCells; ++o) {
                            if (!has(o, d)) continue;
                            bool all = true;
                            for (int c : n.cells) all = all && Sees(o, c);
                            if (all) n.kills.set(std::size_t(CandidateOf(o, d)));
                        }
                        g.Add(std::move(n));
                    }
                }
    }
    const int count = int(g.nodes.size());
    g.strong.resize(std::size_t(count));
    g.weak.resize(std::size_t(count));
    // Weak: every candidate of the one is killed by the other.
    std::array<std::vector<int>, kSize + 1> groupsOf;
    for (int i = singles; i < count; ++i) groupsOf[g.nodes[i].digit].push_back(i);
    for (int i = 0; i < count; ++i) {
        const Node& n = g.nodes[i];
        for (int k = 0; k < kCandidates; ++k)
            if (n.kills[std::size_t(k)]) g.weak[i].push_back(g.Find(k % kSize + 1, {k / kSize}));
        for (int j : groupsOf[n.digit]) {
            bool all = true;
            for (int c : g.nodes[j].cells)
                all = all && n.kills[std::size_t(CandidateOf(c, n.digit))];
            if (all) g.weak[i].push_back(j);
        }
    }
    // Strong: a unit's places of d split into two nodes, or a cell's two candidates.
    auto link = [&g](int a, int b) {
        g.strong[a].push_back(b);
        g.strong[b].push_back(a);
    };
    for (int c = 0; c < kCells; ++c)
        if (std::popcount(unsigned(cand[c])) == 2) {
            const int lo = std::countr_zero(unsigned(cand[c]));
            const int hi = 15 - std::countl_zero(std::uint16_t(cand[c]));
            link(g.Find(lo, {c}), g.Find(hi, {c}));
        }
    for (const auto& unit : cells::kLayout.unitCells)
        for (int d = 1; d <= kSize; ++d) {
            std::vector<int> places;
            for (int c : unit)
                if (has(c, d)) places.push_back(c);
            if (places.size() < 2 || places.size() > 6) continue;
            std::vector<int> parts;  // the nodes of d inside places
            for (int c : places) parts.push_back(g.Find(d, {c}));
            for (int j : groupsOf[d])
                if (std::includes(places.begin(), places.end(), g.nodes[j].cells.begin(),
                                  g.nodes[j].cells.end()))
                    parts.push_back(j);
            for (int a : parts) {
                std::vector<int> rest;
                std::set_difference(places.begin(), places.end(), g.nodes[a].cells.begin(),
                                    g.nodes[a].cells.end(), std::back_inserter(rest));
                const int b = g.Find(d, rest);
                if (b > a) link(a, b);
            }
        }
    for (auto* links : {&g.strong, &g.weak})
        for (auto& list : *links) {
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
        }
    return g;
}

// What a continuous loop takes out: path alternates strong and weak links, strong first, and
// its last node has a weak link back to its first. Then each link holds exactly one true node:
// the strong links hold at least one each, the weak links at most one each, and both split the
// loop's nodes into the same number of pairs. So whatever both ends of any link rule out is
// false. The loop's own candidates are left out of these.
CandidateSet LoopKills(const Graph& g, const std::vector<int>& path) {
    CandidateSet out, own;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Node& a = g.nodes[path[i]];
        const Node& b = g.nodes[path[(i + 1) % path.size()]];
        out |= a.kills & b.kills;
        for (int c : a.cells) own.set(std::size_t(CandidateOf(c, a.digit)));
    }
    return out & ~own;
}

}  // namespace

std::optional<Step> ShortestChain(const CandidateMasks& cand, bool grouped) {
    const Graph g = Build(cand, grouped);
    const int count = int(g.nodes.size());
    // State 2n + 1: at node n, reached by a strong link, so n is true if the start is false;
    // 2n: reached by a weak one, so n is false.
    std::vector<int> from(std::size_t(2 * count)), depth(std::size_t(2 * count));
    std::vector<int> best;
    CandidateSet bestOut;
    bool loop = false;
    int most = kMaxNodes;  // only chains shorter than the best so far
    for (int start = 0; start < count && most >= 4; ++start) {
        if (g.strong[start].empty()) continue;
        std::fill(depth.begin(), depth.end(), -1);
        std::vector<int> queue;
        for (int o : g.strong[start]) {
            from[2 * o + 1] = 2 * start;
            depth[2 * o + 1] = 2;
            queue.push_back(2 * o + 1);
        }
        depth[2 * start] = 1;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int state = queue[i];
            const int n = state / 2;
            const bool afterStrong = state % 2 == 1;
            if (afterStrong && depth[state] >= 4) {
                CandidateSet out = g.nodes[start].kills & g.nodes[n].kills;
                // The end sees the start through a weak link: the chain closes into a loop.
                const bool closes = std::binary_search(g.weak[n].begin(), g.weak[n].end(), start);
                if (out.any() || closes) {
                    std::vector<int> path;
                    for (int s = state;; s = from[s]) {
                        path.push_back(s / 2);
                        if (s == 2 * start) break;
                    }
                    std::vector<int> sorted = path;
                    std::sort(sorted.begin(), sorted.end());
                    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
                        std::reverse(path.begin(), path.end());
                        if (closes) out |= LoopKills(g, path);
                        if (out.any()) {
                            best = std::move(path);
                            bestOut = out;
                            loop = closes;
                            most = int(best.size()) - 2;
                            break;
                        }
                    }
                }
            }
            if (depth[state] >= most) continue;
            for (int o : afterStrong ? g.weak[n] : g.strong[n]) {
                const int next = 2 * o + (afterStrong ? 0 : 1);
                if (depth[next] >= 0 || o == start) continue;
                depth[next] = depth[state] + 1;
                from[next] = state;
                queue.push_back(next);
            }
        }
    }
    if (best.empty()) return std::nullopt;
    Step s;
    s.technique = grouped ? Technique::GroupedAIC : Technique::AIC;
    CellSet listed;
    for (int n : best) {
        const Node& node = g.nodes[n];
        ChainNode out;
        out.digit = node.digit;
        for (int c : node.cells) {
            out.cells.push_back(Pos(c));
            if (!listed[std::size_t(c)]) s.cells.push_back(Pos(c));
            listed.set(std::size_t(c));
        }
        s.digits = std::uint16_t(s.digits | 1u << node.digit);
        s.chain.push_back(std::move(out));
    }
    if (loop) s.chain.push_back(s.chain.front());
    for (int k = 0; k < kCandidates; ++k)
        if (bestOut[std::size_t(k)]) s.removals.push_back({Pos(k / kSize), k % kSize + 1});
    return s;
}

}  // namespace board::chains
