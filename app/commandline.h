#pragma once

#include <functional>
#include <string_view>

// The program without its window: solving, counting, rating and hinting puzzles read from a
// file or standard input, on a QCoreApplication only, so it runs where there is no display.
namespace cli {

// The exit statuses of the command line.
enum Status {
    kAllRead = 0,      // every puzzle was read and answered
    kSomeNotRead = 1,  // some input was not a puzzle, or there was none
    kUsage = 2,        // wrong usage, or an input that cannot be opened or read
    kWriteFailed = 3,  // standard output could not be written (disk full, pipe closed)
};

// Whether the arguments are the command line's: any argument before "--" that starts with '-'
// and is not one of Qt's window options (kept to a short list: -platform, -style, -reverse
// and their like), so that a mistyped option ends in a usage message instead of a window.
// Files to open and Qt's window options are the window's.
bool WantsCommandLine(int argc, char** argv);

// A standard stream the program was started without (`<&-`, `>&-`) is held on /dev/null the
// wrong way round (input write-only, output read-only): a file opened later cannot take its
// number, and using the stream fails with EBADF as it would have. Call first thing in main.
void HoldClosedStandardStreams();

// Parses the arguments, reads the input and prints the results; returns a Status.
int RunCommandLine(int argc, char** argv);

enum class Mode { Solve, Count, Rate, Hint, Path, Generate };

// The most solutions --count may be asked to count up to.
inline constexpr int kMaxCount = 100000;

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
