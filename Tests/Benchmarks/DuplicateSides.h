#pragma once

// What the duplicate benchmarks share: a scan's groups in a form jdupes's can equal, jdupes's
// output read back into that form, and one command's run under /usr/bin/time (its output and
// the peak resident size of its whole process).

#include "duplicates/DuplicateGroup.h"
#include "linux/ProcessToolRunner.h"

#include <QByteArray>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zelvix::bench {

/// Each group's paths sorted, the groups sorted: one finder's answer in a form another's can equal.
using GroupSet = std::vector<std::vector<QByteArray>>;

inline GroupSet sortedGroups(GroupSet groups)
{
    for (auto& group : groups)
        std::sort(group.begin(), group.end());
    std::sort(groups.begin(), groups.end());
    return groups;
}

/// The finder's groups by the bytes of their paths.
inline GroupSet groupSetOf(const std::vector<DuplicateGroup>& found)
{
    GroupSet groups;
    for (const DuplicateGroup& group : found) {
        auto& paths = groups.emplace_back();
        for (const DuplicateFile& file : group.files)
            paths.push_back(file.location().bytes());
    }
    return sortedGroups(std::move(groups));
}

/// jdupes's groups: paths one a line, groups apart by an empty line.
inline GroupSet jdupesGroups(const QByteArray& output)
{
    GroupSet groups(1);
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty()) {
            if (!groups.back().empty())
                groups.emplace_back();
            continue;
        }
        groups.back().push_back(line);
    }
    if (groups.back().empty())
        groups.pop_back();
    return sortedGroups(std::move(groups));
}

/// The first group one side has and the other has not, for a reader to see why two answers
/// differ; empty when they are equal.
inline QByteArray firstDifference(const GroupSet& ours, const GroupSet& theirs)
{
    const auto describe = [](const char* side, const std::vector<QByteArray>& group) {
        QByteArray text = QByteArray(side) + ":";
        for (const QByteArray& path : group)
            text += " [" + path + "]";
        return text + "\n";
    };
    for (const auto& group : ours)
        if (!std::binary_search(theirs.begin(), theirs.end(), group))
            return describe("only ours", group);
    for (const auto& group : theirs)
        if (!std::binary_search(ours.begin(), ours.end(), group))
            return describe("only jdupes's", group);
    return {};
}

/// Runs `command` under /usr/bin/time once per iteration; the output's line count and the
/// largest peak resident size /usr/bin/time reported (a fork and an exec more, well under a
/// millisecond).
struct TimedRun
{
    qsizetype lines = 0;
    QByteArray output;
    std::int64_t peakKilobytes = 0;
};

inline TimedRun runTimed(benchmark::State& state, const QStringList& command)
{
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/time");
    request.arguments = QStringList{QStringLiteral("-f"), QStringLiteral("%M")} + command;
    request.timeout = std::chrono::milliseconds(0);
    TimedRun run;
    for (auto _ : state) {
        const platform::ToolResult result = runner.run(request);
        run.lines = result.standardOutput.count('\n');
        run.output = result.standardOutput;
        const QList<QByteArray> errorLines = result.standardError.trimmed().split('\n');
        run.peakKilobytes = std::max<std::int64_t>(run.peakKilobytes, errorLines.last().trimmed().toLongLong());
    }
    state.counters["peak_MB"] = double(run.peakKilobytes) / 1024.0;
    return run;
}

} // namespace zelvix::bench
