#pragma once

// One command run as a process of its own under GNU time, its whole standard output read, and
// the peak resident size of the whole process from the kernel's accounting at its end: the
// same reading for a program of ours and for the tool beside it. (Read by this process with
// wait4 the figure would start from this process's own size: a spawned child shares the
// parent's memory until it runs the program, and the kernel carries that peak over.)

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelvix::bench {

struct MeasuredRun
{
    bool launched = false;
    int exitStatus = -1;
    QByteArray output;
    std::int64_t peakKilobytes = 0;
};

inline MeasuredRun runMeasured(const std::vector<std::string>& command)
{
    MeasuredRun run;
    char peakFile[] = "/tmp/zelvix-peak-XXXXXX";
    const int peak = ::mkstemp(peakFile);
    int out[2];
    if (command.empty() || peak < 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        if (peak >= 0) {
            ::close(peak);
            ::unlink(peakFile);
        }
        return run;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned == 0) {
        run.launched = true;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n > 0)
                run.output.append(buffer, n);
            else if (n == 0 || errno != EINTR)
                break;
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        char figure[64] = {};
        const ssize_t n = ::pread(peak, figure, sizeof figure - 1, 0);
        // GNU time writes "Command exited with non-zero status N" above the figure then.
        const char* last = figure;
        for (ssize_t i = 0; i + 1 < n; ++i)
            if (figure[i] == '\n')
                last = figure + i + 1;
        run.peakKilobytes = n > 0 ? std::strtoll(last, nullptr, 10) : 0;
    }
    ::close(out[0]);
    ::close(peak);
    ::unlink(peakFile);
    return run;
}

/// Runs `command` once an iteration; its last run, with the largest peak of all as the row's
/// `peak_MB`. The row is skipped when the command cannot start.
inline MeasuredRun timeMeasured(benchmark::State& state, const std::vector<std::string>& command)
{
    MeasuredRun run;
    std::int64_t peak = 0;
    for (auto _ : state) {
        run = runMeasured(command);
        if (!run.launched) {
            state.SkipWithError("the program could not run");
            return run;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
    return run;
}

} // namespace zelvix::bench
