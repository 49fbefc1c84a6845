#pragma once

#include <string>
#include <string_view>
#include <vector>

// The puzzles the tests share, as tests/data/puzzles.txt lists them: one a line,
//
//   puzzle:count:first solution
//
// the puzzle as 81 characters row by row ('.' for an empty cell); how many solutions the
// search finds, or ">N" when it finds more than N and counting them all takes too long; the
// first complete grid the search reaches, empty when it reaches none. The comment line
// "# name: ..." above a puzzle names it; other comment lines and blank lines are passed over.
struct SharedPuzzle {
    std::string name;
    std::string puzzle;
    int count = 0;        // with capped: more than this
    bool capped = false;  // written ">count"
    std::string first;
    int line = 0;  // where it stands in the file, from 1
};

// Reads the lines of text as above. A line that is not one of them, a puzzle without a name,
// a name without a puzzle or a name given twice is an error: error then says which line and
// why, and nothing is returned.
std::vector<SharedPuzzle> ReadSharedPuzzles(std::string_view text, std::string& error);
// The same for tests/data/puzzles.txt.
std::vector<SharedPuzzle> LoadSharedPuzzles(std::string& error);
// The puzzles of tests/data/puzzles.txt, read once; none when it cannot be read (the shared
// file's own test says why).
const std::vector<SharedPuzzle>& SharedPuzzles();
