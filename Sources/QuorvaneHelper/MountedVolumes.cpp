#include "MountedVolumes.h"

#include "MountTable.h"

#include <QFile>

namespace zelvix {

QStringList parseMountTable(const QByteArray& table)
{
    QStringList mountPoints;
    for (const platform::MountTableEntry& entry : platform::MountTable::parse(table))
        mountPoints.append(entry.mountPoint);
    return mountPoints;
}

std::optional<QStringList> readMountedVolumes(const QString& mountTablePath)
{
    QFile file(mountTablePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report no size; read until the end.
    return parseMountTable(file.readAll());
}

} // namespace zelvix
