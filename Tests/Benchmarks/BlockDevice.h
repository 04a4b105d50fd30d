#pragma once

// The block device holding a folder, as /sys shows it.

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace zelvix::bench {

/// The /sys/devices folder of the block device (or partition) holding `path`; empty when there
/// is none (a network or memory file system).
inline QString blockDeviceFolder(const QString& path)
{
    struct stat facts{};
    if (::stat(QFile::encodeName(path).constData(), &facts) != 0)
        return {};
    return QFileInfo(QStringLiteral("/sys/dev/block/%1:%2").arg(major(facts.st_dev)).arg(minor(facts.st_dev)))
        .canonicalFilePath();
}

/// The reads that device has completed since it started, each one request to the disk
/// (its `stat`'s first field); -1 when it cannot be read.
inline qint64 completedReads(const QString& deviceFolder)
{
    QFile stat(deviceFolder + QStringLiteral("/stat"));
    if (deviceFolder.isEmpty() || !stat.open(QIODevice::ReadOnly))
        return -1;
    bool number = false;
    const qint64 reads = stat.readAll().simplified().split(' ').value(0).toLongLong(&number);
    return number ? reads : -1;
}

} // namespace zelvix::bench
