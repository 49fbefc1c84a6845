// The program's start. What scripts ask most, --solve and --count with --plain, is answered
// here, by a program that loads no library at all (it is linked statically): most of a script's
// run is the process's start. Everything else is the whole program's, with Qt, which this
// process becomes (exec) from next to this file (in the build) or from the folder it is
// installed in; what was read here goes with it (WriteHandoff).
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/plaincli.h"

namespace {

// The folder this program's file is in, from the kernel: never from PATH or argv[0].
std::string OwnFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string file(path, std::size_t(n));
    return file.substr(0, file.rfind('/') + 1);
}

}  // namespace

int main(int argc, char* argv[]) {
    cli::HoldClosedStandardStreams();
    cli::Handoff handoff;
    if (const std::optional<int> status = cli::RunPlain(argc, argv, handoff)) return *status;

    // Only a handoff written here is ever named to the whole program.
    unsetenv(cli::kHandoffVariable);
    if (handoff.inputRead || handoff.writeError != 0) {
        const int fd = cli::WriteHandoff(handoff);
        if (fd < 0) {
            std::fprintf(stderr, "sudoku-solver: %s\n", std::strerror(errno));
            return handoff.writeError != 0 ? cli::kWriteFailed : cli::kUsage;
        }
        setenv(cli::kHandoffVariable, std::to_string(fd).c_str(), 1);
    }
    const std::string folder = OwnFolder();
    std::string path;
    for (const char* where : {"", SUDOKU_PROGRAM_FOLDER "/"}) {
        path = folder + where + SUDOKU_PROGRAM_FILE;
        if (access(path.c_str(), F_OK) != 0) continue;
        execv(path.c_str(), argv);
        break;  // it is there but would not start
    }
    std::fprintf(stderr, "sudoku-solver: 无法启动程序 (cannot start the program): %s: %s\n",
                 path.c_str(), std::strerror(errno));
    return handoff.writeError != 0 ? cli::kWriteFailed : cli::kUsage;
}
