/*
 * Runs the process-status tool once per sample and turns its text into process entries. sample()
 * hands the decoded output to parseOutput(), which splits it into lines and keeps those that
 * parseLine() can read. A line is tried as nine columns first and as five only when that fails.
 * The number helpers report bad text as an absent value instead of zero, and that is how a line
 * gets rejected.
 */
#include "PsProcessSampleSource.h"

#include "RunShell.h"
#include "ToolRunner.h"

#include <limits>

namespace zelvix {

namespace {

/// Splits at spaces into at most `limit` non-empty pieces; the last keeps the rest of the
/// line, spaces included.
QStringList splitPieces(const QString& line, int limit)
{
    // With a limit of 3, "7  0.5 My App" gives "7", "0.5" and "My App"; a run of spaces separates
    // like a single one.
    QStringList pieces;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line[i] == QLatin1Char(' '))
            ++i;
        if (i >= n)
            break;
        if (pieces.size() == limit - 1) {
            pieces.append(line.mid(i));
            break;
        }
        qsizetype end = line.indexOf(QLatin1Char(' '), i);
        if (end < 0)
            end = n;
        pieces.append(line.mid(i, end - i));
        i = end;
    }
    return pieces;
}

std::optional<qint32> int32Of(const QString& s)
{
    bool ok = false;
    const qint32 v = s.toInt(&ok, 10);
    return ok && !s.isEmpty() ? std::optional<qint32>(v) : std::nullopt;
}

std::optional<double> realOf(const QString& s)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && !s.isEmpty() ? std::optional<double>(v) : std::nullopt;
}

std::optional<std::uint64_t> unsignedOf(const QString& s)
{
    if (s.isEmpty() || s.startsWith(QLatin1Char('-')))
        return std::nullopt;
    bool ok = false;
    const qulonglong v = s.toULongLong(&ok, 10);
    return ok ? std::optional<std::uint64_t>(v) : std::nullopt;
}

QString lastComponent(const QString& command)
{
    // "/usr/bin/My Tool" gives "My Tool"; a command made of nothing but slashes has no parts and
    // is returned unchanged.
    const QStringList parts = command.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? command : parts.last();
}

std::uint64_t kilobytesToBytes(std::uint64_t kb)
{
    // Saturates instead of wrapping: 2048 becomes 2097152, while anything above 2^54 - 1 becomes
    // the largest 64-bit value.
    return kb > std::numeric_limits<std::uint64_t>::max() / 1024 ? std::numeric_limits<std::uint64_t>::max()
                                                                 : kb * 1024;
}

} // namespace

PsProcessSampleSource::PsProcessSampleSource(platform::ToolRunner& runner) : m_runner(runner) {}

std::optional<ProcessInfoEntry> PsProcessSampleSource::parseLine(const QString& rawLine)
{
    const QString line = rawLine.trimmed();
    const QStringList nine = splitPieces(line, 9);
    if (nine.size() == 9) {
        const auto pid = int32Of(nine[0]);
        const auto ppid = int32Of(nine[1]);
        const auto pcpu = realOf(nine[2]);
        const auto pmem = realOf(nine[3]);
        const auto rss = unsignedOf(nine[4]);
        if (pid && ppid && pcpu && pmem && rss) {
            ProcessInfoEntry e;
            e.id = *pid;
            e.name = lastComponent(nine[8]);
            e.cpuPercent = *pcpu;
            e.memoryPercent = *pmem;
            e.memoryBytes = kilobytesToBytes(*rss);
            e.residentBytes = e.memoryBytes;
            e.cpuTime = nine[5];
            bool okWq = false;
            // A column that is not a number, or a number below 2, counts as one thread.
            const int wq = nine[7].toInt(&okWq);
            const int threads = okWq ? wq : 1;
            e.threadCount = threads < 2 ? 1 : threads;
            e.parentPid = *ppid;
            applyStateFlags(e, nine[6]);
            return e;
        }
    }
    // Also reached by a nine-piece line with a bad number. Such a line does not pass as five
    // columns while its fourth piece, the memory percentage, has a decimal point: "1.2" is no
    // whole number for rss. Entries built here keep their defaults for CPU time, thread count and
    // parent.
    const QStringList five = splitPieces(line, 5);
    if (five.size() != 5)
        return std::nullopt;
    const auto pid = int32Of(five[0]);
    const auto pcpu = realOf(five[1]);
    const auto pmem = realOf(five[2]);
    const auto rss = unsignedOf(five[3]);
    if (!pid || !pcpu || !pmem || !rss)
        return std::nullopt;
    ProcessInfoEntry e;
    e.id = *pid;
    e.name = lastComponent(five[4]);
    e.cpuPercent = *pcpu;
    e.memoryPercent = *pmem;
    e.memoryBytes = kilobytesToBytes(*rss);
    e.residentBytes = e.memoryBytes;
    return e;
}

std::vector<ProcessInfoEntry> PsProcessSampleSource::parseOutput(const QString& output)
{
    std::vector<ProcessInfoEntry> entries;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (auto entry = parseLine(line))
            entries.push_back(std::move(*entry));
    return entries;
}

std::vector<ProcessInfoEntry> PsProcessSampleSource::sample()
{
    platform::ToolRequest request;
    request.executable = QStringLiteral("/bin/ps");
    request.arguments = {QStringLiteral("-A"), QStringLiteral("-o"), columns};
    request.timeout = std::chrono::milliseconds(0); // no time-out: the tool is awaited
    const platform::ToolResult result = m_runner.run(request);
    // A tool that did not start and output that does not decode both end as an empty list. The
    // output is decoded as a whole, so a decoding failure costs the entire sample, not one line.
    if (!result.launched)
        return {};
    const auto text = decodeUtf8Strictly(result.standardOutput);
    if (!text)
        return {};
    return parseOutput(*text);
}

} // namespace zelvix
