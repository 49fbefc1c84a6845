#pragma once

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>

// The busy-loop processes of a benchmark's --load, as other programs on a busy machine would
// run beside it.
namespace bench {

inline constexpr int kMaxLoad = 64;

// Forked before anything else starts, so that a child is a copy of a single-threaded program;
// each dies with the benchmark even when the benchmark is killed outright (PR_SET_PDEATHSIG),
// and is killed on a normal exit or on Ctrl+C.
inline pid_t gLoad[kMaxLoad];
inline volatile sig_atomic_t gLoadCount = 0;

inline void StopLoad() {
    for (int i = 0; i < gLoadCount; ++i) kill(gLoad[i], SIGKILL);
    for (int i = 0; i < gLoadCount; ++i) waitpid(gLoad[i], nullptr, 0);
    gLoadCount = 0;
}

inline void StopLoadAndDie(int sig) {
    for (int i = 0; i < gLoadCount; ++i) kill(gLoad[i], SIGKILL);  // async-signal-safe
    std::signal(sig, SIG_DFL);
    raise(sig);
}

// Starts n busy loops, at most kMaxLoad.
inline void StartLoad(int n) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, StopLoadAndDie);
    std::atexit(StopLoad);
    const pid_t parent = getpid();
    for (int i = 0; i < n && i < kMaxLoad; ++i) {
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            std::exit(2);
        }
        if (pid == 0) {
            for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, SIG_DFL);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(0);  // the benchmark is already gone
            for (;;) asm volatile("" ::: "memory");
        }
        gLoad[gLoadCount] = pid;
        gLoadCount = gLoadCount + 1;
    }
}

}  // namespace bench
