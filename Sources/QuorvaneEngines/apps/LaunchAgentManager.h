#pragma once

#include "HostPaths.h"
#include "apps/LaunchAgentItem.h"
#include "UserFacingError.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

class LaunchdServices;

namespace platform {
class TrashService;
} // namespace platform

/// Why stopping or removing a launchd service failed; carries the tool's or the file
/// system's own text.
class LaunchAgentError : public UserFacingError
{
public:
    using UserFacingError::UserFacingError;
};

/// The launchd property lists of the user's and the system's launch-agent folders and the
/// system's launch-daemon folder: each read for its label and program, marked running from
/// what launchd reports and orphaned when its program is gone; one stopped or removed on
/// request. No state of its own; blocking, so callers run it off the main thread.
/// The folders are the launchd paths under `HostPaths`. This system runs no launchd: it is
/// given none, so no service runs, a stop is "not available on this system" and a removal
/// only moves the property list to the Trash.
class LaunchAgentManager
{
public:
    /// Larger property lists are skipped unread.
    static constexpr std::int64_t maxPropertyListBytes = 1024 * 1024;

    /// `launchd` (none here) must outlive it.
    LaunchAgentManager(const LaunchdServices* launchd, platform::HostPaths paths, platform::TrashService& trash);
    /// This host's: no launchd, the real folders and Trash.
    static LaunchAgentManager host();

    /// The folder of `scope` as the user knows it (the home folder's "Library/LaunchAgents",
    /// "/Library/LaunchAgents", "/Library/LaunchDaemons").
    QString directoryPath(LaunchScope scope) const;

    /// The running services launchd reports; empty without launchd.
    RunningServices queryRunningServices() const;

    /// The property lists of `scope` in listing order; `running` is queried when absent.
    std::vector<LaunchAgentItem> list(LaunchScope scope, const std::optional<RunningServices>& running = {}) const;
    /// All three folders: orphaned first, then running, then by title (case-insensitive,
    /// the user's locale); ties keep folder and listing order.
    std::vector<LaunchAgentItem> listAll() const;

    /// Has launchd stop the service. Nothing for an item without a label. Throws
    /// `LaunchAgentError` when launchd could not, or "not available on this system" without it.
    void stop(const LaunchAgentItem& item) const;

    enum class Removal {
        trashed,
        /// The Trash refused the file; it is still there. Only `deletePermanently` removes it.
        trashRefused,
    };
    /// Has launchd let go of the property list (results ignored), then moves it to the Trash.
    Removal remove(const LaunchAgentItem& item) const;
    /// Unlinks the property list itself (a link, never what it points at; never a folder).
    /// Throws `LaunchAgentError` when it could not.
    static void deletePermanently(const LaunchAgentItem& item);

    /// Whether a program path names something that exists: a path with a slash as written,
    /// a bare name in /usr/bin, /bin, /usr/sbin or /sbin.
    static bool programExists(const QString& program);

private:
    const LaunchdServices* m_launchd;
    platform::HostPaths m_paths;
    platform::TrashService& m_trash;
};

} // namespace zelvix
