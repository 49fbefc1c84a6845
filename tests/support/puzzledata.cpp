#include "puzzledata.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace {

bool IsGrid(std::string_view s, std::string_view allowed) {
    return s.size() == 81 && s.find_first_not_of(allowed) == std::string_view::npos;
}

// The name a comment gives the next puzzle: "# name: ...", the name in lower case letters,
// digits and hyphens; empty for any other comment.
std::string_view NameIn(std::string_view comment) {
    if (!comment.starts_with("# ")) return {};
    const std::string_view rest = comment.substr(2);
    const std::size_t colon = rest.find(':');
    if (colon == 0 || colon == std::string_view::npos) return {};
    const std::string_view name = rest.substr(0, colon);
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string_view::npos)
        return {};
    return name;
}

// "N" or ">N".
bool ReadCount(std::string_view field, SharedPuzzle& puzzle) {
    puzzle.capped = field.starts_with('>');
    if (puzzle.capped) field.remove_prefix(1);
    const char* end = field.data() + field.size();
    const auto [at, problem] = std::from_chars(field.data(), end, puzzle.count);
    return !field.empty() && problem == std::errc() && at == end && puzzle.count >= 0;
}

}  // namespace

std::vector<SharedPuzzle> ReadSharedPuzzles(std::string_view text, std::string& error) {
    std::vector<SharedPuzzle> puzzles;
    std::string name;
    int number = 0;
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return std::vector<SharedPuzzle>();
    };
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.starts_with('#')) {
            const std::string_view named = NameIn(line);
            if (named.empty()) continue;
            if (!name.empty()) return fail("\"" + name + "\" names no puzzle");
            name = named;
            continue;
        }
        SharedPuzzle puzzle;
        puzzle.line = number;
        const std::size_t colon1 = line.find(':');
        const std::size_t colon2 =
            colon1 == std::string_view::npos ? colon1 : line.find(':', colon1 + 1);
        if (colon2 == std::string_view::npos ||
            line.find(':', colon2 + 1) != std::string_view::npos)
            return fail("not puzzle:count:first solution");
        puzzle.puzzle = line.substr(0, colon1);
        puzzle.first = line.substr(colon2 + 1);
        if (!IsGrid(puzzle.puzzle, ".123456789"))
            return fail("the puzzle is not 81 of '.' and '1' to '9'");
        if (!ReadCount(line.substr(colon1 + 1, colon2 - colon1 - 1), puzzle))
            return fail("the count is neither N nor >N");
        if (!puzzle.first.empty() && !IsGrid(puzzle.first, "123456789"))
            return fail("the first solution is not 81 of '1' to '9'");
        if ((puzzle.count == 0 && !puzzle.capped) != puzzle.first.empty())
            return fail("a first solution goes with a count above 0, and only there");
        if (name.empty()) return fail("a puzzle without a name");
        const bool taken = std::any_of(puzzles.begin(), puzzles.end(),
                                       [&](const SharedPuzzle& p) { return p.name == name; });
        if (taken) return fail("\"" + name + "\" names a second puzzle");
        puzzle.name = std::move(name);
        name.clear();
        puzzles.push_back(std::move(puzzle));
    }
    if (!name.empty()) return fail("\"" + name + "\" names no puzzle");
    error.clear();
    return puzzles;
}

std::vector<SharedPuzzle> LoadSharedPuzzles(std::string& error) {
    std::ifstream file(SUDOKU_SHARED_PUZZLES, std::ios::binary);
    if (!file) {
        error = std::string("cannot read ") + SUDOKU_SHARED_PUZZLES;
        return {};
    }
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    return ReadSharedPuzzles(text, error);
}

const std::vector<SharedPuzzle>& SharedPuzzles() {
    static const std::vector<SharedPuzzle> puzzles = [] {
        std::string error;
        return LoadSharedPuzzles(error);
    }();
    return puzzles;
}
