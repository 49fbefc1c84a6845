#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

// Puzzles made up for the benchmarks: a random complete grid with random cells emptied. They
// need not have one solution; what they have is a first one, which the search must reach.
namespace bench {

// A complete grid, 81 digits row by row: the pattern grid with its digits relabelled, its
// bands, stacks and the rows and columns within them shuffled, and maybe transposed; every
// one of these keeps the rules.
inline std::string RandomGrid(std::mt19937& random) {
    const auto shuffled = [&random] {  // a permutation of 0..8 that keeps bands together
        std::array<int, 3> bands{0, 1, 2};
        std::shuffle(bands.begin(), bands.end(), random);
        std::array<int, 9> order{};
        for (int b = 0; b < 3; ++b) {
            std::array<int, 3> within{0, 1, 2};
            std::shuffle(within.begin(), within.end(), random);
            for (int k = 0; k < 3; ++k)
                order[std::size_t(b * 3 + k)] = bands[std::size_t(b)] * 3 + within[std::size_t(k)];
        }
        return order;
    };
    std::array<int, 9> digits{};
    std::iota(digits.begin(), digits.end(), 1);
    std::shuffle(digits.begin(), digits.end(), random);
    const std::array<int, 9> rows = shuffled();
    const std::array<int, 9> columns = shuffled();
    const bool transpose = random() & 1;
    std::string grid(81, '.');
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            int x = rows[std::size_t(r)], y = columns[std::size_t(c)];
            if (transpose) std::swap(x, y);
            const int pattern = (x * 3 + x / 3 + y) % 9;  // the pattern grid's digit, 0..8
            grid[std::size_t(r * 9 + c)] = char('0' + digits[std::size_t(pattern)]);
        }
    }
    return grid;
}

// count puzzles, the same for the same seed: complete grids with emptyMin to emptyMax of their
// cells emptied, '.' for an empty cell.
inline std::vector<std::string> GeneratePuzzles(int count, unsigned seed, int emptyMin = 40,
                                                int emptyMax = 58) {
    std::mt19937 random(seed);
    std::vector<std::string> puzzles;
    puzzles.reserve(std::size_t(count));
    std::array<int, 81> cells{};
    std::iota(cells.begin(), cells.end(), 0);
    for (int i = 0; i < count; ++i) {
        std::string puzzle = RandomGrid(random);
        std::shuffle(cells.begin(), cells.end(), random);
        const int empty = std::uniform_int_distribution<int>(emptyMin, emptyMax)(random);
        for (int k = 0; k < empty; ++k) puzzle[std::size_t(cells[std::size_t(k)])] = '.';
        puzzles.push_back(std::move(puzzle));
    }
    return puzzles;
}

}  // namespace bench
