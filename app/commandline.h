#pragma once

#include <functional>
#include <string_view>

#include "plaincli.h"

// The program without its window: solving, counting, rating and hinting puzzles read from a
// file or standard input, on a QCoreApplication only, so it runs where there is no display.
namespace cli {

// Whether the arguments are the command line's: any argument before "--" that starts with '-'
// and is not one of Qt's window options (kept to a short list: -platform, -style, -reverse
// and their like), so that a mistyped option ends in a usage message instead of a window.
// Files to open and Qt's window options are the window's.
bool WantsCommandLine(int argc, char** argv);

// Parses the arguments, reads the input and prints the results; returns a Status. handoff,
// when given, is what the quick start (RunPlain) did before it left the run to this.
int RunCommandLine(int argc, char** argv, const Handoff* handoff = nullptr);

enum class Mode { Solve, Count, Rate, Hint, Path, Generate };

// The most puzzles --generate may be asked to make at once.
inline constexpr int kMaxGenerate = 1000000;

// Takes one line of a run's output, line end included, as soon as it is made; false when it
// could not be written.
using LineWriter = std::function<bool(std::string_view line)>;

// What a mode makes of text, a file's bytes (see board::ReadPuzzleFile): a line to out for each
// puzzle read, in order, and a line to err for each problem, with its line number; name is how
// the problems name the input. maxSolutions is --count's cap. Nothing is kept: memory does not
// grow with the input. Returns kAllRead or kSomeNotRead, or kWriteFailed once out failed,
// after which nothing more is answered. plain: the answers as --plain gives them, numbers and
// digits only (see PlainAnswer in commandline.cpp and the manual page).
int Run(Mode mode, std::string_view text, std::string_view name, int maxSolutions,
        const LineWriter& out, const LineWriter& err, bool plain = false);

}  // namespace cli
