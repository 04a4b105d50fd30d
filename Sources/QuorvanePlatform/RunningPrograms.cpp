#include "RunningPrograms.h"

#include "ProcessExecutable.h"

#include <QDir>

#include <unistd.h>

#include <algorithm>

namespace zelvix::platform::RunningPrograms {

namespace {

bool isAtOrBelow(const QString& path, const QString& place)
{
    return path == place || path.startsWith(place + QLatin1Char('/'));
}

} // namespace

std::vector<ProcessStatRecord> within(const QStringList& places, ProcessTable& table, std::uint32_t userId)
{
    std::vector<ProcessStatRecord> found;
    QStringList cleanPlaces;
    for (const QString& place : places) {
        if (!place.isEmpty())
            cleanPlaces << QDir::cleanPath(place);
    }
    if (cleanPlaces.isEmpty())
        return found;
    const auto processes = table.snapshot();
    if (!processes)
        return found;
    for (const ProcessStatRecord& process : *processes) {
        if (process.ownerUid != userId || process.isKernelThread || process.state == 'Z')
            continue;
        const auto executable = ProcessExecutable::of(table, process.pid);
        if (!executable)
            continue;
        const QString path = QDir::cleanPath(executable->path);
        if (std::any_of(cleanPlaces.cbegin(), cleanPlaces.cend(),
                        [&path](const QString& place) { return isAtOrBelow(path, place); }))
            found.push_back(process);
    }
    return found;
}

std::vector<ProcessStatRecord> within(const QStringList& places)
{
    return within(places, ProcessTable::system(), ::getuid());
}

} // namespace zelvix::platform::RunningPrograms
