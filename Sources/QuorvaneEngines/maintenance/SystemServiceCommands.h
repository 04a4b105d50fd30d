#pragma once

#include "maintenance/MaintenanceEnvironment.h"
#include "RemovalResult.h"
#include "maintenance/RestartableService.h"

#include <QStringList>

#include <cstdint>

namespace zelvix {

/// System-service and local-snapshot commands, all through the system's own tools at their
/// own paths; where a tool does not exist here, the command takes its own failure path.
/// Blocking; any thread.
class SystemServiceCommands
{
public:
    explicit SystemServiceCommands(const MaintenanceEnvironment& env) : m_env(env) {}

    /// The tools the commands run, at their own paths (absent on most systems but the Mac).
    static inline const QString registerTool = QStringLiteral(
        "/System/Library/Frameworks/CoreServices.framework/Frameworks/LaunchServices.framework/Support/lsregister");
    static inline const QString diskUtility = QStringLiteral("/usr/sbin/diskutil");
    static inline const QString timeMachineTool = QStringLiteral("/usr/bin/tmutil");
    /// The search index's tool, which the re-index asks the helper to run: where it is absent
    /// the re-index says "not available on this system" and asks for no password.
    static inline const QString searchIndexTool = QStringLiteral("/usr/bin/mdutil");

    /// "/usr/bin/killall" with the service's process name; strict run.
    void restart(RestartableService service) const;
    /// Empties the desktop's thumbnail cache where the environment has the desktop's caches,
    /// else resets the preview tool's cache. Throws what failed.
    void cleanQuickLookCache() const;
    /// Throws `MaintenanceActionError` when the register tool is missing.
    void rebuildLaunchServices() const;
    /// Rebuilds the desktop's font caches where the environment has the desktop's caches,
    /// else removes the user's font databases. Throws what failed.
    void cleanFontCache() const;
    /// Removes the icon and thumbnail caches that are there, restarts the Dock and the
    /// Finder; the bytes that left the disk, and a failure for a cache that stayed.
    platform::RemovalResult cleanIconCache() const;
    /// Throws `MaintenanceActionError` with the exit status when the repair does not succeed.
    void repairUserPermissions() const;
    void purgeLocalTimeMachineSnapshots() const;
    void thinLocalSnapshots(std::int64_t targetBytes) const;
    /// The snapshot names, in the tool's order; empty when there are none or the tool fails.
    QStringList listLocalSnapshots() const;

    /// Snapshot names from the tool's listing: lines holding "com.apple.", trimmed.
    static QStringList parseSnapshotList(const QByteArray& output);
    /// The per-user cache folder: "C" beside the user's temporary folder.
    QString perUserCacheFolder() const;

private:
    const MaintenanceEnvironment& m_env;
};

} // namespace zelvix
