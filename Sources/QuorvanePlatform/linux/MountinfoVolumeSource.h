#pragma once

#include "MountTable.h"
#include "MountedVolumeSource.h"

namespace zelvix::platform {

/// The volumes of a mount table (/proc/self/mountinfo): only file systems on a block
/// device, mounted at their own root; pseudo file systems, squashfs images and bind mounts
/// count as hidden. Removable when the disk's sysfs "removable" says so or it hangs on a
/// USB bus; a loop device (a mounted image) is never internal. The name is the disk label of
/// /dev/disk/by-label. The three places are parameters so tests can give fixture trees.
class MountinfoVolumeSource final : public MountedVolumeSource
{
public:
    explicit MountinfoVolumeSource(QString mountTable = QStringLiteral("/proc/self/mountinfo"),
                                   QString sysRoot = QStringLiteral("/sys"),
                                   QString devRoot = QStringLiteral("/dev"));

    std::optional<QList<MountedVolume>> mountedVolumes() const override;

    /// Whether the entry is a volume a user would see.
    static bool isVisible(const MountTableEntry& entry);

private:
    MountedVolume describe(const MountTableEntry& entry) const;
    std::optional<QString> labelOf(const QString& source) const;

    QString m_mountTable;
    QString m_sysRoot;
    QString m_devRoot;
};

} // namespace zelvix::platform
