#pragma once

#include "AuditorSupport.h"
#include "GuardFinding.h"
#include "MountedVolumeSource.h"
#include "USBVolumeScanResult.h"

#include <QList>

namespace zelvix {

/// Walks the volumes mounted besides the system disk (sticks, external disks, disk images,
/// anything under "/Volumes/") for autorun files, hidden executables, executables posing as
/// documents and applications without a valid signature. Reads only; no state; any thread;
/// blocks while it walks.
class USBMountSentry
{
public:
    static constexpr int itemLimit = 300;

    static USBMountSentry& shared();

    USBMountSentry();
    /// The source must outlive the sentry.
    USBMountSentry(const platform::MountedVolumeSource& volumes, SignatureLookup signatures);

    /// One result per external volume, in the order of `findExternalVolumes()`.
    QList<USBVolumeScanResult> scanAllExternalVolumes() const;
    QList<platform::MountedVolume> findExternalVolumes() const;
    USBVolumeScanResult scanVolume(const platform::MountedVolume& volume) const;
    /// One finding per threat, volumes in order, threats in theirs.
    QList<GuardFinding> findingsFromUSBResults(const QList<USBVolumeScanResult>& results) const;

private:
    std::optional<USBThreatItem> judge(const platform::FileEntry& entry, const QString& path) const;

    const platform::MountedVolumeSource& m_volumes;
    SignatureLookup m_signatures;
};

} // namespace zelvix
