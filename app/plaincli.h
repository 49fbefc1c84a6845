#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "board/tables.h"

// The part of the command line that needs no Qt: reading the input, the answers of --solve and
// --count, and a quick start that answers `--solve --plain` and `--count --plain` on its own.
// Loading Qt takes some 40 ms of a process's start, many times what a few puzzles take to solve,
// and scripts that start the program once a puzzle pay it every time.
namespace cli {

// The exit statuses of the command line.
enum Status {
    kAllRead = 0,      // every puzzle was read and answered
    kSomeNotRead = 1,  // some input was not a puzzle, or there was none
    kUsage = 2,        // wrong usage, or an input that cannot be opened or read
    kWriteFailed = 3,  // standard output could not be written (disk full, pipe closed)
};

// The most solutions --count may be asked to count up to.
inline constexpr int kMaxCount = 100000;

// A standard stream the program was started without (`<&-`, `>&-`) is held on /dev/null the
// wrong way round (input write-only, output read-only): a file opened later cannot take its
// number, and using the stream fails with EBADF as it would have. Call first thing in main.
void HoldClosedStandardStreams();

// The whole of a file; a file larger than board::kMaxPuzzleFile is left unread.
struct Input {
    std::string bytes;
    bool tooLarge = false;
    std::size_t size = 0;  // the file's size when it is known
};

// Read into input: false with errno set when reading failed. Only a regular file, a pipe or a
// terminal is read from; a folder fails with EISDIR.
bool ReadStream(std::FILE* stream, Input& input);
bool ReadFile(const char* path, Input& input);

// The solution --solve gives: with one solution any search finds it; with several, the first
// the window's search reaches. Nothing when there is none.
std::optional<board::TMap> SolutionToPrint(const board::TMap& puzzle);

// --count --plain's answer: the count, or ">max" when there are more than max.
std::string PlainCount(const board::TMap& puzzle, int max);

// What the quick start leaves to the whole program when it does not finish the run itself.
struct Handoff {
    bool inputRead = false;  // input holds what was read: standard input cannot be read again
    bool readFailed = false;
    int readError = 0;  // errno when reading failed
    Input input;
    int writeError = 0;  // errno of a failed write: the run is over, only the message is left
};

// The environment variable that names the descriptor of a handoff (WriteHandoff) to the whole
// program.
inline constexpr char kHandoffVariable[] = "SUDOKU_SOLVER_HANDOFF";

// Writes handoff into a sealed memory file that a program this process becomes (exec) inherits:
// its descriptor, or -1 with errno set.
int WriteHandoff(const Handoff& handoff);

// What TakeHandoff found.
struct TakenHandoff {
    bool named = false;              // the variable was set
    std::optional<Handoff> handoff;  // what it names: nothing when named but unreadable
};

// The handoff kHandoffVariable names, read from a memory file written and sealed by
// WriteHandoff and nothing else (a descriptor that is anything else is refused). Takes the
// variable out of the environment and closes the descriptor.
TakenHandoff TakeHandoff();

// Answers `--solve --plain` and `--count [--max N] --plain`, with a FILE or standard input, in
// exactly these spellings, when every line of the input is a puzzle: the exit status. Nothing
// when it cannot: for anything else, for an input with a problem to name and for a failed
// write, whose messages are in the user's language; handoff then says what was done.
std::optional<int> RunPlain(int argc, char** argv, Handoff& handoff);

}  // namespace cli
