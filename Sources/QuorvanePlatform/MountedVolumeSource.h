#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zelvix::platform {

/// One mounted volume as the file system's volume properties describe it.
struct MountedVolume
{
    QString mountPoint;
    /// Absent where the volume does not say.
    std::optional<bool> isRemovable;
    std::optional<bool> isInternal;
    bool isRootFileSystem = false;
    std::optional<QString> localizedName;
};

/// The volumes mounted on this machine, hidden ones left out, in the system's order.
/// Blocking (reads system files); any thread.
class MountedVolumeSource
{
public:
    virtual ~MountedVolumeSource() = default;
    /// Absent when the system gives no list.
    virtual std::optional<QList<MountedVolume>> mountedVolumes() const = 0;

    /// This machine's volumes.
    static const MountedVolumeSource& system();
};

} // namespace zelvix::platform
