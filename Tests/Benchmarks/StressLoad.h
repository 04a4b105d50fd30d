#pragma once

// A loaded machine for the rows that must hold beside other work: `stress-ng --cpu 8`
// spinning eight workers for as long as one lives. Absent when stress-ng is not installed
// (scripts/bootstrap installs it); the benchmark then says so instead of timing an idle run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelvix::bench {

class StressLoad
{
public:
    /// Starts the workers and gives them a moment to take their processors.
    static std::optional<StressLoad> start()
    {
        if (::access("/usr/bin/stress-ng", X_OK) != 0)
            return std::nullopt;
        char program[] = "/usr/bin/stress-ng";
        char cpu[] = "--cpu";
        char eight[] = "8";
        char quiet[] = "--quiet";
        char* arguments[] = {program, cpu, eight, quiet, nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) != 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        return StressLoad(pid);
    }

    StressLoad(StressLoad&& other) noexcept : m_pid(other.m_pid) { other.m_pid = 0; }
    StressLoad& operator=(StressLoad&& other) noexcept
    {
        std::swap(m_pid, other.m_pid);
        return *this;
    }
    ~StressLoad()
    {
        if (m_pid <= 0)
            return;
        // stress-ng hands the signal on to its workers.
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }

private:
    explicit StressLoad(pid_t pid) : m_pid(pid) {}
    pid_t m_pid = 0;
};

/// The load a row asks for: none, or stress-ng in `load`; false (the row skipped, saying why)
/// when it cannot be had.
inline bool loadFor(benchmark::State& state, bool loaded, std::optional<StressLoad>& load)
{
    if (!loaded)
        return true;
    load = StressLoad::start();
    if (!load)
        state.SkipWithError("stress-ng is not installed (scripts/bootstrap installs it)");
    return load.has_value();
}

} // namespace zelvix::bench
