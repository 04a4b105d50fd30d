#include "linux/ApplicationLastUse.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace zelvix::platform::ApplicationLastUse {

namespace {

using Source = LinuxApplication::Source;

enum class Stamp { accessed, modified };

std::optional<QDateTime> timeOf(const QString& path, Stamp stamp)
{
    struct stat st
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    const struct timespec& time = stamp == Stamp::accessed ? st.st_atim : st.st_mtim;
    // A zero time is a file system that keeps none, not a use in 1970.
    if (time.tv_sec <= 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
}

} // namespace

bool mountRecordsAccess(const QString& path)
{
    struct statvfs info
    {
    };
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return (info.f_flag & ST_NOATIME) == 0;
}

std::optional<QDateTime> of(const LinuxApplication& app, const HostPaths& paths, const AccessRecording& recordsAccess)
{
    std::optional<QDateTime> latest;
    const auto consider = [&latest](const std::optional<QDateTime>& time) {
        if (time && (!latest || *time > *latest))
            latest = time;
    };
    const auto accessed = [&](const QString& logical) {
        if (logical.isEmpty())
            return;
        const QString real = paths.map(logical);
        if (recordsAccess && recordsAccess(real))
            consider(timeOf(real, Stamp::accessed));
    };
    accessed(app.source == Source::appImage ? app.location : app.programPath);
    accessed(app.desktopFile);
    if (app.source == Source::flatpakUser || app.source == Source::flatpakSystem)
        consider(timeOf(paths.home(QStringLiteral(".var/app/") + app.id), Stamp::modified));
    return latest;
}

} // namespace zelvix::platform::ApplicationLastUse
