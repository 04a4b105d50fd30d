#pragma once

#include "DeepScanResult.h"
#include "PersistenceScanItem.h"
#include "ScanProgress.h"
#include "ScanScope.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace zelvix {

/// The two long walks of a Guard scan: the persistence locations and the deep file-system
/// scan. Both block the calling thread; the engine waits on them freed.
class GuardSystemScanners
{
public:
    using CancelPredicate = std::function<bool()>;
    using ProgressCallback = std::function<void(const ScanProgress&)>;

    virtual ~GuardSystemScanners() = default;

    virtual QList<PersistenceScanItem> scanPersistence() = 0;
    /// The deep scan of a full-system, full-drive or custom scope (never called for the quick
    /// one). `isCancelled` and `onProgress` are called on the calling thread.
    virtual DeepScanResult deepScan(const ScanScope& scope, const CancelPredicate& isCancelled,
                                    const ProgressCallback& onProgress) = 0;
    /// The mount points of the file systems the drive scope would walk now; empty where it
    /// walks its fixed folders instead.
    virtual QStringList driveFileSystems() { return {}; }
};

} // namespace zelvix
