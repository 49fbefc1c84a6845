#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "puzzlelist.h"

// Whole processes timed as the benchmarks compare them: the wall clock and the CPU time the
// child used, which other processes on the machine hardly change.
namespace bench {

// Runs args (the program found on PATH unless it names a path) with input from the file in
// (or none) and output to the file out (thrown away unless given); true when it exits with 0.
inline bool RunProcess(std::vector<std::string> args, const char* in, double& wallMs, double& cpuMs,
                       const char* out = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in != nullptr) posix_spawn_file_actions_addopen(&actions, 0, in, O_RDONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The range of v with decimals places: "min 1.0, median 1.0, max 1.0".
inline std::string Range(std::vector<double> v, int decimals) {
    if (v.empty()) return "no runs";
    std::sort(v.begin(), v.end());
    char line[128];
    std::snprintf(line, sizeof line, "min %.*f, median %.*f, max %.*f", decimals, v.front(),
                  decimals, Median(v), decimals, v.back());
    return line;
}

}  // namespace bench
