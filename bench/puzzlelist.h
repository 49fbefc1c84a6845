#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// What the benchmarks share: their list of puzzles and the median of their runs.
namespace bench {

struct Puzzle {
    std::string board;  // 81 characters, '.' for an empty cell
    std::string name;
};

// One puzzle a line, its name after a space; '#' starts a comment line. Trailing white
// space (a Windows line end) is dropped.
inline std::vector<Puzzle> LoadPuzzles(const std::string& path) {
    std::vector<Puzzle> puzzles;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.size() < 81 || line[0] == '#') continue;
        puzzles.push_back({line.substr(0, 81), line.size() > 82 ? line.substr(82) : ""});
    }
    return puzzles;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace bench
