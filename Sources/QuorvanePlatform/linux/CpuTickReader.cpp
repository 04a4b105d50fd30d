#include "CpuTickReader.h"

#include <QFile>

#include <algorithm>

namespace zelvix::platform {
namespace {

// "cpu  107328 0 16963 633726 808 0 474 1039 0 0": user nice system idle iowait irq
// softirq steal guest guest_nice. Kernels before 2.6.11 stop after irq/softirq, so
// missing trailing columns count 0; fewer than the first four make the line unusable.
std::optional<CpuTicks> parseTicks(const QList<QByteArray>& fields)
{
    constexpr qsizetype kRequired = 4;
    if (fields.size() < 1 + kRequired)
        return std::nullopt;
    quint64 values[8] = {};
    for (qsizetype i = 0; i < 8 && i + 1 < fields.size(); ++i) {
        bool ok = false;
        values[i] = fields[i + 1].toULongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    CpuTicks ticks;
    ticks.user = values[0];
    ticks.nice = values[1];
    ticks.system = values[2];
    ticks.idle = values[3];
    ticks.iowait = values[4];
    ticks.irq = values[5];
    ticks.softirq = values[6];
    ticks.steal = values[7];
    return ticks;
}

} // namespace

CpuTickReader::CpuTickReader(HostPaths paths) : m_paths(std::move(paths)) {}

std::optional<CpuTickSample> CpuTickReader::read() const
{
    QFile file(m_paths.map(QStringLiteral("/proc/stat")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report size 0; readAll reads on to the end regardless.
    const QByteArray content = file.readAll();

    std::optional<CpuTicks> totals;
    std::vector<CpuTicks> perCore;
    for (const QByteArray& line : content.split('\n')) {
        if (!line.startsWith("cpu"))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QByteArray& name = fields.first();
        if (name == "cpu") {
            totals = parseTicks(fields);
            if (!totals)
                return std::nullopt;
        } else if (name.size() > 3 && std::all_of(name.begin() + 3, name.end(), [](char c) {
                       return c >= '0' && c <= '9';
                   })) {
            // Offline processors have no line, so the list holds the online ones in order.
            if (const auto ticks = parseTicks(fields))
                perCore.push_back(*ticks);
        }
    }
    if (!totals)
        return std::nullopt;
    return CpuTickSample{*totals, std::move(perCore)};
}

} // namespace zelvix::platform
