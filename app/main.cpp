// The program's start. What scripts ask most, --solve and --count with --plain, is answered
// here without Qt; everything else is in the program's library, loaded only then, from next to
// this file (in the build) or from the library folder it is installed with.
#include <dlfcn.h>
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <string>

#include "app/plaincli.h"

namespace {

using ProgramMain = int (*)(int, char**, const cli::Handoff*);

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

    const std::string folder = OwnFolder();
    void* library = nullptr;
    for (const char* where : {"", SUDOKU_LIBRARY_FOLDER "/"}) {
        const std::string path = folder + where + SUDOKU_LIBRARY_FILE;
        if (access(path.c_str(), F_OK) != 0) continue;
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        break;
    }
    const auto run =
        library ? reinterpret_cast<ProgramMain>(dlsym(library, "sudoku_solver_main")) : nullptr;
    if (!run) {
        const char* why = library ? dlerror() : SUDOKU_LIBRARY_FILE " not found";
        std::fprintf(stderr,
                     "sudoku-solver: 无法载入程序库 (cannot load the program's library): %s\n",
                     why ? why : "?");
        return cli::kUsage;
    }
    return run(argc, argv, &handoff);
}
