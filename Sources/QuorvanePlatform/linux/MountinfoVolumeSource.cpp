#include "linux/MountinfoVolumeSource.h"

#include "linux/BlockDeviceFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelvix::platform {

namespace {

QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096).trimmed();
}

/// udev writes unsafe characters of a label as "\x20".
QString decodeLabel(const QString& name)
{
    QByteArray bytes = QFile::encodeName(name);
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\\' && i + 3 < bytes.size() && bytes[i + 1] == 'x') {
            bool ok = false;
            const int value = bytes.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(bytes[i]);
    }
    return QString::fromUtf8(out);
}

} // namespace

const MountedVolumeSource& MountedVolumeSource::system()
{
    static const MountinfoVolumeSource source;
    return source;
}

MountinfoVolumeSource::MountinfoVolumeSource(QString mountTable, QString sysRoot, QString devRoot)
    : m_mountTable(std::move(mountTable)), m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot))
{
}

bool MountinfoVolumeSource::isVisible(const MountTableEntry& entry)
{
    if (!entry.source.startsWith(QLatin1String("/dev/")))
        return false;
    if (entry.fileSystemType == QLatin1String("squashfs"))
        return false;
    return entry.root == QLatin1String("/");
}

std::optional<QList<MountedVolume>> MountinfoVolumeSource::mountedVolumes() const
{
    QFile file(m_mountTable);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<MountedVolume> volumes;
    for (const MountTableEntry& entry : MountTable::parse(file.readAll())) {
        if (isVisible(entry))
            volumes.append(describe(entry));
    }
    return volumes;
}

MountedVolume MountinfoVolumeSource::describe(const MountTableEntry& entry) const
{
    MountedVolume volume;
    volume.mountPoint = entry.mountPoint;
    volume.isRootFileSystem = entry.mountPoint == QLatin1String("/");
    volume.localizedName = labelOf(entry.source);

    const QString disk = BlockDeviceFolder::diskOf(m_sysRoot, entry.deviceNumbers);
    if (disk.isEmpty())
        return volume;
    const bool isLoop = QFileInfo(disk).fileName().startsWith(QLatin1String("loop"));
    const bool onUsb = disk.contains(QLatin1String("/usb"));
    const QByteArray removable = readSmallFile(disk + QStringLiteral("/removable"));
    volume.isRemovable = removable == "1" || onUsb;
    volume.isInternal = !*volume.isRemovable && !isLoop;
    return volume;
}

std::optional<QString> MountinfoVolumeSource::labelOf(const QString& source) const
{
    const QString target =
        QFileInfo(source.startsWith(QLatin1String("/dev/")) ? m_devRoot + source.mid(4) : source)
            .canonicalFilePath();
    if (target.isEmpty())
        return std::nullopt;
    const QDir labels(m_devRoot + QStringLiteral("/disk/by-label"));
    for (const QFileInfo& link : labels.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (link.canonicalFilePath() == target)
            return decodeLabel(link.fileName());
    }
    return std::nullopt;
}

} // namespace zelvix::platform
