#include "OwnFileOperations.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace zelvix::platform::OwnFileOperations {
namespace {

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Notes
{
    std::mutex mutex;
    QHash<QString, double> at;
    /// The size at which old notes are looked for next: twice what a look left, so a run of
    /// thousands of moves within the lifetime does not scan every note at each move.
    qsizetype pruneAt = 4096;
};

Notes& notes()
{
    static auto* shared = new Notes;
    return *shared;
}

} // namespace

void note(const QString& path)
{
    Notes& all = notes();
    const double now = steadySeconds();
    std::lock_guard lock(all.mutex);
    all.at.insert(path, now);
    // A shredder renames each file several times; old notes go once there are many.
    if (all.at.size() > all.pruneAt) {
        all.at.removeIf([now](const auto& entry) { return now - entry.value() > lifetimeSeconds; });
        all.pruneAt = std::max<qsizetype>(4096, 2 * all.at.size());
    }
}

bool isOwn(const QString& path)
{
    Notes& all = notes();
    std::lock_guard lock(all.mutex);
    const auto noted = all.at.constFind(path);
    return noted != all.at.constEnd() && steadySeconds() - *noted <= lifetimeSeconds;
}

} // namespace zelvix::platform::OwnFileOperations
