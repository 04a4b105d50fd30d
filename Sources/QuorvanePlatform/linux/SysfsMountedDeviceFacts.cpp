#include "linux/SysfsMountedDeviceFacts.h"

#include "MountTable.h"
#include "linux/BlockDeviceFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zelvix::platform {

namespace {

std::optional<QString> nonEmpty(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

/// How the disk in sysfs folder `disk` (its resolved path) is attached, from the buses its
/// path passes through, the nearest to the disk deciding ("usb" before the SCSI host a USB
/// stick is reached by).
std::optional<QString> transportOf(const QString& disk)
{
    static const QRegularExpression bus(QStringLiteral("^(usb|ata|mmc|virtio|nvme)[0-9]*$"));
    const QStringList parts = disk.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    std::optional<QString> found;
    for (const QString& part : parts) {
        const QRegularExpressionMatch match = bus.match(part);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        // A USB disk's path runs on through a SCSI host; the USB hop names the transport.
        if (!found || *found != QLatin1String("usb"))
            found = name;
    }
    return found;
}

} // namespace

SysfsMountedDeviceFacts::SysfsMountedDeviceFacts(QString mountTable, QString sysRoot)
    : m_mountTable(std::move(mountTable)), m_sysRoot(std::move(sysRoot))
{
}

MountedDeviceFacts SysfsMountedDeviceFacts::facts(const QString& mountPoint) const
{
    QFile table(m_mountTable);
    if (!table.open(QIODevice::ReadOnly))
        return {};
    std::optional<MountTableEntry> mounted;
    // A later mount on the same folder hides the earlier ones.
    for (const MountTableEntry& entry : MountTable::parse(table.readAll())) {
        if (entry.mountPoint == mountPoint)
            mounted = entry;
    }
    if (!mounted)
        return {};
    MountedDeviceFacts facts;
    facts.fileSystemType = nonEmpty(mounted->fileSystemType);
    const QString disk = BlockDeviceFolder::diskOf(m_sysRoot, mounted->deviceNumbers);
    if (!disk.isEmpty()) {
        QFile model(disk + QStringLiteral("/device/model"));
        if (model.open(QIODevice::ReadOnly))
            facts.model = nonEmpty(QString::fromUtf8(model.read(256)));
        QFile rotational(disk + QStringLiteral("/queue/rotational"));
        if (rotational.open(QIODevice::ReadOnly)) {
            const QByteArray flag = rotational.read(8).trimmed();
            if (flag == "0" || flag == "1")
                facts.rotational = flag == "1";
        }
        // Only the path below sysfs's own root says which buses lead to the disk.
        const QString root = QFileInfo(m_sysRoot).canonicalFilePath();
        facts.transport = transportOf(disk.startsWith(root) ? disk.mid(root.size()) : disk);
    }
    return facts;
}

} // namespace zelvix::platform
