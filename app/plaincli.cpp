/*
 * Answers a plain solve or count run without Qt, and otherwise passes what it has already done to
 * the program this process becomes. RunPlain parses the arguments, reads the whole input into the
 * Handoff, checks that it holds no problem and only then prints. Where it gives up, the same
 * Handoff says what was read or which write failed. WriteHandoff puts that into a sealed memory
 * file as a fixed header and the input's bytes, and TakeHandoff checks the seals, the magic and
 * the lengths before it believes any of it. Failures travel in errno, so it is saved around calls
 * that could change it.
 */
#include "plaincli.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "board/boardtext.h"
#include "board/engine.h"
#include "board/puzzlefile.h"

namespace cli {

void HoldClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        // F_GETFD only asks about the descriptor, so an open stream is left as it is; EBADF is the
        // answer for a closed number.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is fd, those below it being open by now.
        const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (held > fd) close(held);
    }
}

bool ReadStream(std::FILE* stream, Input& input) {
    char buffer[1 << 16];
    for (;;) {
        // Cleared so that the EIO fallback below is used only when this fread set no error, not
        // hidden by a value left from earlier.
        errno = 0;
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, stream);
        input.bytes.append(buffer, n);
        // Checked after each block, so a pipe of unknown length can pass the limit by at most one
        // buffer before reading stops.
        if (input.bytes.size() > board::kMaxPuzzleFile) {
            input.tooLarge = true;
            input.bytes = std::string();
            return true;
        }
        // fread comes up short only at the end or on an error, and ferror tells the two apart;
        // what arrived before an error stays in input.bytes.
        if (n < sizeof buffer) {
            if (!std::ferror(stream)) return true;
            if (errno == 0) errno = EIO;
            return false;
        }
    }
}

bool ReadFile(const char* path, Input& input) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) {
        const int error = errno;
        std::fclose(file);
        errno = error;
        return false;
    }
    // On Linux fopen opens a folder for reading without complaint, so it has to be told apart
    // here.
    if (S_ISDIR(info.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return false;
    }
    if (S_ISREG(info.st_mode)) {
        if (std::size_t(info.st_size) > board::kMaxPuzzleFile) {
            std::fclose(file);
            input.tooLarge = true;
            input.size = std::size_t(info.st_size);
            return true;
        }
        input.bytes.reserve(std::size_t(info.st_size) + 1);  // one more to see the end
    }
    const bool read = ReadStream(file, input);
    // fclose may change errno, which the caller reads when reading failed.
    const int error = errno;
    std::fclose(file);
    errno = error;
    return read;
}

std::optional<board::TMap> SolutionToPrint(const board::TMap& puzzle) {
    board::TMap first{};
    // With a cap of 1 the count tells three cases apart: none, exactly one, whose grid is then in
    // first, and more than one, where the second search picks the solution.
    const int count = board::CountSolutions(puzzle, 1, nullptr, &first);
    if (count == 0) return std::nullopt;
    if (count == 1) return first;
    return board::FirstInSearchOrder(puzzle);
}

std::string PlainCount(const board::TMap& puzzle, int max) {
    const int found = board::CountSolutions(puzzle, max);
    // A count equal to max is still exact: with max 1000, 1000 found prints 1000, and anything
    // above prints >1000.
    if (found <= max) return std::to_string(found);
    return '>' + std::to_string(max);
}

namespace {

// A handoff's memory file: this header, then the input's bytes.
struct HandoffHeader {
    char magic[8] = {'s', 'u', 'd', 'o', 'k', 'u', 'h', '1'};
    std::uint8_t inputRead = 0, readFailed = 0, tooLarge = 0, unused = 0;
    std::int32_t readError = 0, writeError = 0, reserved = 0;  // no padding: every byte written
    std::uint64_t size = 0;                                    // Input::size
    std::uint64_t bytes = 0;                                   // how many bytes of input follow
};

// 8 bytes of magic, 4 of flags and 12 of integers make 24, so the two 64-bit fields sit aligned at
// 24 and 32 and end at 40. The struct is written and read as raw bytes, so both programs must
// agree on this layout.
static_assert(sizeof(HandoffHeader) == 40);

// F_SEAL_SEAL keeps further seals from being added; the others fix the file's length and contents.
// TakeHandoff compares against this same set, so a change here changes what it accepts.
constexpr int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
// Newer kernels seal memory files against execution, by themselves where the system asks for it
// (vm.memfd_noexec); older headers lack the names.
#ifndef F_SEAL_EXEC
#define F_SEAL_EXEC 0x0020
#endif
#ifndef MFD_NOEXEC_SEAL
#define MFD_NOEXEC_SEAL 0x0008U
#endif

// write may take only part of the data, so the loop goes on from where it stopped. A return of 0
// counts as failure and may leave errno at 0.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Reads by offset because the inherited descriptor's own position is still at the end, where
// WriteHandoff stopped writing. Reaching the end of the file before size bytes is a failure.
bool ReadAllAt(int fd, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
        offset += n;
    }
    return true;
}

}  // namespace

int WriteHandoff(const Handoff& handoff) {
    HandoffHeader header;
    header.inputRead = handoff.inputRead;
    header.readFailed = handoff.readFailed;
    header.tooLarge = handoff.input.tooLarge;
    header.readError = handoff.readError;
    header.writeError = handoff.writeError;
    header.size = handoff.input.size;
    header.bytes = handoff.input.bytes.size();
    // Inherited on purpose: the program this one becomes reads it. Kernels before 6.3 know no
    // execution seal.
    int fd = memfd_create("sudoku-solver-handoff", MFD_ALLOW_SEALING | MFD_NOEXEC_SEAL);
    if (fd < 0 && errno == EINVAL) fd = memfd_create("sudoku-solver-handoff", MFD_ALLOW_SEALING);
    if (fd < 0) return -1;
    // The seals come last, since F_SEAL_WRITE would refuse the writes before them.
    if (!WriteAll(fd, reinterpret_cast<const char*>(&header), sizeof header) ||
        !WriteAll(fd, handoff.input.bytes.data(), handoff.input.bytes.size()) ||
        fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
        const int error = errno != 0 ? errno : EIO;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

TakenHandoff TakeHandoff() {
    TakenHandoff taken;
    const char* value = std::getenv(kHandoffVariable);
    if (value == nullptr) return taken;
    taken.named = true;
    const std::string_view text = value;
    int fd = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    // Removed only after the number is parsed, because text views the environment's own storage;
    // from here on its pointers are compared but not read through.
    unsetenv(kHandoffVariable);
    // The whole value must be a number above 2: "7x" and "2" are both refused, with named already
    // true so that the caller can tell this from no handoff.
    if (error != std::errc() || end != text.data() + text.size() || fd <= STDERR_FILENO)
        return taken;
    // Only a memory file sealed as WriteHandoff seals it: nothing can have changed it since.
    HandoffHeader header, expected;
    struct stat info {};
    const int seals = fcntl(fd, F_GET_SEALS);
    // F_SEAL_EXEC is masked out because the kernel may have added it. On a descriptor that does
    // not support seals F_GET_SEALS gives -1, and the rest is not tried.
    const bool sealed = seals >= 0 && (seals & ~F_SEAL_EXEC) == kSeals && fstat(fd, &info) == 0 &&
                        S_ISREG(info.st_mode) && std::uint64_t(info.st_size) >= sizeof header;
    // The order matters: header is looked at only once it has been read in full. Its byte count
    // must match the file, so 82 bytes of input need a file of 122, and it is bounded before it
    // sizes the string below.
    const bool read = sealed && ReadAllAt(fd, reinterpret_cast<char*>(&header), sizeof header, 0) &&
                      std::memcmp(header.magic, expected.magic, sizeof header.magic) == 0 &&
                      header.bytes == std::uint64_t(info.st_size) - sizeof header &&
                      header.bytes <= board::kMaxPuzzleFile + 1;
    Handoff handoff;
    if (read) {
        handoff.input.bytes.resize(std::size_t(header.bytes));
        if (ReadAllAt(fd, handoff.input.bytes.data(), handoff.input.bytes.size(),
                      off_t(sizeof header))) {
            handoff.inputRead = header.inputRead != 0;
            handoff.readFailed = header.readFailed != 0;
            handoff.input.tooLarge = header.tooLarge != 0;
            handoff.readError = header.readError;
            handoff.writeError = header.writeError;
            handoff.input.size = std::size_t(header.size);
            taken.handoff = std::move(handoff);
        }
    }
    if (sealed) close(fd);  // a descriptor that is not the handoff is left alone
    return taken;
}

namespace {

// The arguments the quick start takes; nothing when they are anything else.
struct PlainRequest {
    bool count = false;
    int max = 1000;
    const char* file = nullptr;  // nothing or "-": standard input
};

// Accepts only what it fully understands; anything doubtful returns nothing, before any input is
// read.
std::optional<PlainRequest> ParsePlain(int argc, char** argv) {
    PlainRequest request;
    int modes = 0;
    bool plain = false, max = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        // Counted rather than flagged, so that both modes together, or one given twice, fail the
        // modes != 1 test at the end.
        if (arg == "--solve" || arg == "--count") {
            ++modes;
            request.count = arg == "--count";
            continue;
        }
        // A second --plain is not taken here and falls through to the refusal below, as does --max
        // as the last argument.
        if (arg == "--plain" && !plain) {
            plain = true;
            continue;
        }
        if (arg == "--max" && i + 1 < argc)
            value = argv[++i];
        else if (arg.substr(0, 6) == "--max=")
            value = arg.substr(6);
        else if ((arg == "-" || (!arg.empty() && arg.front() != '-')) && !request.file) {
            request.file = argv[i];
            continue;
        } else {
            return std::nullopt;
        }
        // --max N: digits only, 1..kMaxCount; the whole command line words any other value.
        int n = 0;
        // An empty value, "+5" and "12a" fail the parse or leave text over, "0" and "-5" fail the
        // range, and a second --max is refused whatever its value.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (max || error != std::errc() || end != value.data() + value.size() || n < 1 ||
            n > kMaxCount)
            return std::nullopt;
        max = true;
        request.max = n;
    }
    if (modes != 1 || !plain || (max && !request.count)) return std::nullopt;
    return request;
}

}  // namespace

std::optional<int> RunPlain(int argc, char** argv, Handoff& handoff) {
    const std::optional<PlainRequest> request = ParsePlain(argc, argv);
    if (!request) return std::nullopt;
    // A closed pipe is an error to report, not a signal that ends the program unheard.
    std::signal(SIGPIPE, SIG_IGN);
    const bool standardInput = !request->file || std::strcmp(request->file, "-") == 0;
    handoff.inputRead = true;
    if (standardInput ? !ReadStream(stdin, handoff.input)
                      : !ReadFile(request->file, handoff.input)) {
        handoff.readFailed = true;
        handoff.readError = errno;
        return std::nullopt;
    }
    if (handoff.input.tooLarge) return std::nullopt;
    // Every problem is named in the user's language: such an input goes the whole way.
    bool clean = true;
    // A first pass that prints nothing: a problem on the last line must be found before the first
    // answer goes out, or the whole program would print those answers again.
    board::ReadPuzzleFile(
        handoff.input.bytes, [](const board::FilePuzzle&) {},
        [&clean](const board::PuzzleProblem&) { clean = false; });
    if (!clean) return std::nullopt;

    bool written = true;
    std::string line;
    board::ReadPuzzleFile(
        handoff.input.bytes,
        [&](const board::FilePuzzle& puzzle) {
            // The reader still goes through the remaining puzzles after a failed write, but none
            // is solved or printed.
            if (!written) return;
            if (request->count) {
                line = PlainCount(puzzle.board, request->max);
            } else {
                const std::optional<board::TMap> solution = SolutionToPrint(puzzle.board);
                // A puzzle without a solution gives an empty line, so output lines stay in step
                // with the puzzles.
                line = solution ? board::FormatBoard(*solution) : std::string();
            }
            line += '\n';
            errno = 0;
            if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) written = false;
        },
        [](const board::PuzzleProblem&) {});
    if (written) {
        // fwrite may only have filled the buffer, so a full disk or closed pipe can first show
        // here; success is not reported before the flush.
        errno = 0;
        written = std::fflush(stdout) == 0;
    }
    if (written) return kAllRead;
    // A nonzero value marks the run as over, so it must not stay 0 even when the failed call set
    // no errno.
    handoff.writeError = errno != 0 ? errno : EIO;
    return std::nullopt;
}

}  // namespace cli
