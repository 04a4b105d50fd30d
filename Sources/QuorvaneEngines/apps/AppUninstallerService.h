#pragma once

#include "apps/AppUninstallerRecords.h"

#include <QFuture>

#include <cstdint>
#include <memory>
#include <vector>

namespace zelvix {

class AppUninstaller;

/// The uninstaller's model as the screen reaches it: every call runs off the main thread and
/// answers through a future. Tests give a fake that holds each call until they answer it.
class AppUninstallerService
{
public:
    virtual ~AppUninstallerService() = default;

    virtual QFuture<std::vector<InstalledApp>> installedApps() = 0;
    virtual QFuture<std::vector<AppLeftover>> leftovers(const InstalledApp& app) = 0;
    /// Whether an instance of the application runs now.
    virtual QFuture<bool> isRunning(const InstalledApp& app) = 0;
    virtual QFuture<std::vector<OrphanedAppGroup>> scanOrphanedLeftovers() = 0;
    virtual QFuture<UninstallResult> uninstall(const InstalledApp& app,
                                               std::vector<AppLeftover> leftovers) = 0;
    virtual QFuture<std::int64_t> reset(const InstalledApp& app, std::vector<AppLeftover> leftovers) = 0;
    virtual QFuture<std::int64_t> trashOrphanedItems(std::vector<AppLeftover> items) = 0;

    /// `AppUninstaller` over this host, on the shared thread pool.
    static std::shared_ptr<AppUninstallerService> host();
    /// `uninstaller` (which must outlive the service's work) on the shared thread pool.
    static std::shared_ptr<AppUninstallerService> over(std::shared_ptr<const AppUninstaller> uninstaller);
};

} // namespace zelvix
