#pragma once

// The disk's own counters around one timed side of a cold benchmark, and the cache drop
// before it: what shows whether the disk bound a walk, as the kernel counts it for the
// block device holding the tree (/sys/dev/block/M:m/stat, a partition's own when the tree
// lies on one).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zelvix::bench {

/// One reading of a block device's stat file (Documentation/block/stat.rst).
struct DiskStat
{
    std::int64_t reads = 0;
    std::int64_t sectorsRead = 0;
    std::int64_t readMilliseconds = 0;
    /// Milliseconds with at least one request in flight.
    std::int64_t busyMilliseconds = 0;
    /// Milliseconds of requests in flight, summed over the requests (queue depth × time).
    std::int64_t queuedMilliseconds = 0;
    bool known = false;

    /// The stat file of the device holding `path`; empty when there is none (tmpfs).
    static QString fileFor(const QString& path)
    {
        struct stat st
        {
        };
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || major(st.st_dev) == 0)
            return {};
        return QStringLiteral("/sys/dev/block/%1:%2/stat").arg(major(st.st_dev)).arg(minor(st.st_dev));
    }

    static DiskStat read(const QString& statFile)
    {
        DiskStat s;
        QFile file(statFile);
        if (statFile.isEmpty() || !file.open(QIODevice::ReadOnly))
            return s;
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        if (fields.size() < 11)
            return s;
        s.reads = fields[0].toLongLong();
        s.sectorsRead = fields[2].toLongLong();
        s.readMilliseconds = fields[3].toLongLong();
        s.busyMilliseconds = fields[9].toLongLong();
        s.queuedMilliseconds = fields[10].toLongLong();
        s.known = true;
        return s;
    }
};

/// What the disk did while one side ran, over `wallMilliseconds`.
struct DiskWork
{
    std::int64_t reads = 0;
    double megabytesRead = 0;
    /// The share of the time a request was in flight (1: the disk never idle).
    double busyShare = 0;
    /// Requests in flight on average over the side's time.
    double inFlight = 0;

    static DiskWork between(const DiskStat& before, const DiskStat& after, double wallMilliseconds)
    {
        DiskWork w;
        if (!before.known || !after.known || wallMilliseconds <= 0)
            return w;
        w.reads = after.reads - before.reads;
        w.megabytesRead = double(after.sectorsRead - before.sectorsRead) * 512.0 / 1e6;
        w.busyShare = double(after.busyMilliseconds - before.busyMilliseconds) / wallMilliseconds;
        w.inFlight = double(after.queuedMilliseconds - before.queuedMilliseconds) / wallMilliseconds;
        return w;
    }
};

/// Writes dirty pages out, then drops the page, dentry and inode caches; false when this
/// process may not (not root).
inline bool dropCaches()
{
    ::sync();
    QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
    return control.open(QIODevice::WriteOnly) && control.write("3\n") == 2;
}

} // namespace zelvix::bench
