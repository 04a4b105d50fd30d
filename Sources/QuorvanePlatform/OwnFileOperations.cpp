#include "OwnFileOperations.h"

#include <QHash>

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
    if (all.at.size() > 4096)
        all.at.removeIf([now](const auto& entry) { return now - entry.value() > lifetimeSeconds; });
}

bool isOwn(const QString& path)
{
    Notes& all = notes();
    std::lock_guard lock(all.mutex);
    const auto noted = all.at.constFind(path);
    return noted != all.at.constEnd() && steadySeconds() - *noted <= lifetimeSeconds;
}

} // namespace zelvix::platform::OwnFileOperations
