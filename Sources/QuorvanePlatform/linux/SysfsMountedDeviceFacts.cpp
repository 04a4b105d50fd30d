#include "linux/SysfsMountedDeviceFacts.h"

#include "MountTable.h"
#include "linux/BlockDeviceFolder.h"

#include <QFile>

namespace zelvix::platform {

namespace {

std::optional<QString> nonEmpty(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

const MountedDeviceFactsReader& MountedDeviceFactsReader::system()
{
    static const SysfsMountedDeviceFacts reader;
    return reader;
}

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
    }
    return facts;
}

} // namespace zelvix::platform
