#pragma once

#include "ProcessSampleSource.h"

#include <optional>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Processes from the BSD process-status tool: "/bin/ps" "-A" "-o"
/// "pid=,ppid=,pcpu=,pmem=,rss=,cputime=,state=,wq=,comm=" (nine columns, no header),
/// with a five-column fallback (pid, pcpu, pmem, rss, comm) for each line.
class PsProcessSampleSource final : public ProcessSampleSource
{
public:
    static inline const QString columns =
        QStringLiteral("pid=,ppid=,pcpu=,pmem=,rss=,cputime=,state=,wq=,comm=");

    explicit PsProcessSampleSource(platform::ToolRunner& runner);
    std::vector<ProcessInfoEntry> sample() override;

    /// The entries of the tool's output, in order; unparsable lines skipped.
    static std::vector<ProcessInfoEntry> parseOutput(const QString& output);
    static std::optional<ProcessInfoEntry> parseLine(const QString& line);

private:
    platform::ToolRunner& m_runner;
};

} // namespace zelvix
