#pragma once

#include "details/DiskCategoryUsage.h"
#include "FolderSize.h"
#include "HostPaths.h"

#include <QFuture>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace zelvix {

/// Measures the disk categories in the background and keeps the last result for an hour: the
/// disk page asks on every appearance and a walk runs only when none runs and the result is
/// missing or stale. Results are published on the main thread; nothing is ever cancelled.
/// Main thread.
class DiskCategoryScanner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool hasUsage READ hasUsage NOTIFY usageChanged)

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    /// Starts one measurement off the main thread.
    using Scan = std::function<QFuture<DiskCategoryUsage>()>;

    static constexpr std::chrono::seconds cacheLifetime{3600};

    DiskCategoryScanner(Scan scan, Clock now, QObject* parent = nullptr);

    /// The one scanner of the application: this host, Full Disk Access as the probe answers.
    static DiskCategoryScanner& shared();

    /// Starts a scan unless one runs or (without `forceRescan`) the last result is younger
    /// than `cacheLifetime`; a result dated in the future counts as fresh.
    void startScanIfNeeded(bool forceRescan);

    bool isScanning() const { return m_isScanning; }
    bool hasUsage() const { return m_usage.has_value(); }
    const std::optional<DiskCategoryUsage>& usage() const { return m_usage; }

    /// Measures the five categories of the system under `paths` (the applications where
    /// `ApplicationSpace` finds them); the four home folders only when `hasFullDiskAccess`
    /// answers true. Blocking.
    static DiskCategoryUsage scan(const platform::HostPaths& paths,
                                  const std::function<bool()>& hasFullDiskAccess);
    /// What the visible files below `folder` take on disk: hidden entries left out, links not
    /// followed, hard links once, unreadable folders passed over; 0 when it cannot be opened.
    static std::int64_t directorySize(const QString& folder);
    /// How the disk page measures a folder (allocated, visible, links nothing, hard links once).
    static platform::FolderSizeOptions sizeOptions();

signals:
    void usageChanged();
    void isScanningChanged();

private:
    Scan m_scan;
    Clock m_now;
    std::optional<DiskCategoryUsage> m_usage;
    bool m_isScanning = false;
    std::optional<std::chrono::system_clock::time_point> m_lastScanDate;
};

} // namespace zelvix
