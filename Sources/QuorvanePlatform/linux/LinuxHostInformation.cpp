/*
 * Gives basic facts about the host, most of them read from small text files under /proc and /sys
 * whose paths first pass through `m_paths`. Each question reads its source afresh and keeps
 * nothing for the next, so the methods can be called in any order. A source that is missing or
 * does not parse gives an absent value instead of a guess. The process count can instead come from
 * the shared process table, which saves a walk of /proc.
 */
#include "LinuxHostInformation.h"

#include "KernelFiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <unistd.h>

namespace zelvix::platform {

namespace {

/// A listing of the process table this young counts the processes well enough for a
/// processor sample (every 3 s): the open window lists the table every 8 s, so its processor
/// samples never walk /proc a second time.
constexpr std::chrono::seconds processCountAge{10};

} // namespace

LinuxHostInformation::LinuxHostInformation(HostPaths paths, ProcessTable* table)
    : m_paths(std::move(paths)), m_table(table)
{
}

HostInformation& HostInformation::system()
{
    static LinuxHostInformation host(HostPaths(), &ProcessTable::system());
    return host;
}

// The first "model name" line that has a colon answers for the whole machine. The text after the
// colon is returned untrimmed, so "model name : X" gives " X", with its leading space.
std::optional<QString> LinuxHostInformation::processorBrand()
{
    const auto content = KernelFiles::read(m_paths.map(QStringLiteral("/proc/cpuinfo")));
    if (!content)
        return std::nullopt;
    for (const QByteArray& line : content->split('\n')) {
        if (!line.startsWith("model name"))
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        return QString::fromUtf8(line.mid(colon + 1));
    }
    return std::nullopt;
}

// One bad piece discards the whole list, so a caller sees either the full set or an empty one,
// never part of it.
QSet<int> LinuxHostInformation::parseProcessorList(const QString& list)
{
    QSet<int> cpus;
    for (const QString& piece : list.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList range = piece.split(QLatin1Char('-'));
        bool okA = false, okB = true;
        const int a = range.value(0).toInt(&okA);
        // A single number is a range of one: "8" gives a = b = 8, and `okB` keeps its initial
        // true.
        const int b = range.size() > 1 ? range.value(1).toInt(&okB) : a;
        // "3-1" runs backwards, "1-2-3" has three parts and "-5" has an empty start, so each is
        // refused. The limit on the span keeps a damaged line from filling the set with a huge
        // range.
        if (!okA || !okB || range.size() > 2 || b < a || b - a > 65536)
            return {};
        for (int c = a; c <= b; ++c)
            cpus.insert(c);
    }
    return cpus;
}

std::optional<int> LinuxHostInformation::physicalCoresOf(const QString& listPath)
{
    const auto list = KernelFiles::readLine(m_paths.map(listPath));
    if (!list)
        return std::nullopt;
    const QSet<int> cpus = parseProcessorList(*list);
    if (cpus.isEmpty())
        return std::nullopt;
    // Sibling hyper-threads share one (package, core) pair: count the pairs.
    QSet<QString> cores;
    // Processors 0 and 1 that both report package 0 and core 0 give the key "0:0" twice, which the
    // set counts once. The fallback key is a bare number without a colon, so it cannot equal a
    // pair.
    for (int cpu : cpus) {
        const QString topology = QStringLiteral("/sys/devices/system/cpu/cpu%1/topology/").arg(cpu);
        const auto package =
            KernelFiles::readLine(m_paths.map(topology + QStringLiteral("physical_package_id")));
        const auto core = KernelFiles::readLine(m_paths.map(topology + QStringLiteral("core_id")));
        if (!package || !core)
            cores.insert(QString::number(cpu)); // unknown layout: one core per processor
        else
            cores.insert(*package + QLatin1Char(':') + *core);
    }
    return int(cores.size());
}

CoreTopologyCounts LinuxHostInformation::coreTopology()
{
    // Each count is absent on its own when its list is missing or empty, as on a processor that is
    // not hybrid.
    return {physicalCoresOf(QStringLiteral("/sys/devices/cpu_core/cpus")),
            physicalCoresOf(QStringLiteral("/sys/devices/cpu_atom/cpus"))};
}

int LinuxHostInformation::logicalProcessorCount()
{
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf reports failure as -1; the count then falls back to 1, so callers can divide by it.
    return n > 0 ? int(n) : 1;
}

std::optional<std::array<double, 3>> LinuxHostInformation::loadAverages()
{
    const auto line = KernelFiles::readLine(m_paths.map(QStringLiteral("/proc/loadavg")));
    if (!line)
        return std::nullopt;
    const QStringList parts = line->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    std::array<double, 3> values{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[std::size_t(i)] = parts[i].toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return values;
}

std::optional<std::int64_t> LinuxHostInformation::processCount()
{
    // The process table's walk of /proc, when it has just made one, rather than a second.
    if (m_table) {
        // With no table, or no count recent enough, control falls through to the direct count
        // below.
        if (const auto listed = m_table->recentCount(processCountAge))
            return std::int64_t(*listed);
    }
    // Counted on each sample: the directory is read as it comes, without the sorted, decoded
    // listing a QDir would build for several hundred names.
    const QByteArray path = QFile::encodeName(m_paths.map(QStringLiteral("/proc")));
    DIR* proc = ::opendir(path.constData());
    if (!proc)
        return std::nullopt;
    std::int64_t count = 0;
    while (const dirent* entry = ::readdir(proc)) {
        const char* name = entry->d_name;
        // An empty name would pass the digits test below, as its first character is already the
        // terminator.
        if (*name == '\0')
            continue;
        while (*name >= '0' && *name <= '9')
            ++name;
        // Only a name made wholly of digits reaches its end: "1234" is counted, while "self" stops
        // at its first letter.
        if (*name == '\0')
            ++count;
    }
    ::closedir(proc);
    return count;
}

std::optional<std::int64_t> LinuxHostInformation::threadCount()
{
    // The fourth field is "runnable/total" scheduling entities, i.e. threads.
    const auto line = KernelFiles::readLine(m_paths.map(QStringLiteral("/proc/loadavg")));
    if (!line)
        return std::nullopt;
    // `value(3)` gives an empty string for a short line, which then fails the slash test. "2/467"
    // gives 467.
    const QString field = line->split(QLatin1Char(' '), Qt::SkipEmptyParts).value(3);
    const qsizetype slash = field.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt;
    bool ok = false;
    const qint64 total = field.mid(slash + 1).toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(total) : std::nullopt;
}

std::optional<std::chrono::system_clock::time_point> LinuxHostInformation::bootTime()
{
    const auto line = KernelFiles::readLine(m_paths.map(QStringLiteral("/proc/uptime")));
    if (!line)
        return std::nullopt;
    bool ok = false;
    const double uptime = line->split(QLatin1Char(' ')).value(0).toDouble(&ok);
    if (!ok || uptime < 0)
        return std::nullopt;
    // An uptime of 3600.5 puts the boot an hour and half a second before now. The result is on the
    // wall clock, so it shifts when that clock is set.
    const auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(uptime));
    return std::chrono::system_clock::now() - since;
}

} // namespace zelvix::platform
