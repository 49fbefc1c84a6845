#pragma once

#include <string>
#include <string_view>

// The program without its window: solving, counting, rating and hinting puzzles read from a
// file or standard input, on a QCoreApplication only, so it runs where there is no display.
namespace cli {

// Whether the arguments ask for the command line: one of the modes (--solve, --count, --rate,
// --hint), --max, or --help/-h/-?/--help-all/--version/-v. Anything else (a file to open, Qt's
// own options) is the window's.
bool WantsCommandLine(int argc, char** argv);

// Parses the arguments, reads the input and prints the results; the exit status: 0 when every
// puzzle was read, 1 when some were not, 2 for wrong usage or an input that cannot be opened.
int RunCommandLine(int argc, char** argv);

enum class Mode { Solve, Count, Rate, Hint };

// The most solutions --count may be asked to count up to.
inline constexpr int kMaxCount = 100000;

struct Output {
    std::string out;  // one line for each puzzle read, in order
    std::string err;  // one line for each problem, with its line number
    int status = 0;   // 0, or 1 when something was not read
};

// What a mode prints for text, a file's bytes (see board::ReadPuzzleFile); name is how the
// problems name it. maxSolutions is --count's cap.
Output Run(Mode mode, std::string_view text, std::string_view name, int maxSolutions = 1000);

}  // namespace cli
