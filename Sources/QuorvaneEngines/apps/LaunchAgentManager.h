#pragma once

#include "HostPaths.h"
#include "apps/LaunchAgentItem.h"
#include "UserFacingError.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class ToolRunner;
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
/// `launchctl list` and orphaned when its program is gone; one stopped or removed on
/// request. No state of its own; blocking, so callers run it off the main thread.
/// The folders are the launchd paths under `HostPaths`; where launchctl is absent every
/// service counts as not running and a stop fails with the runner's launch error.
class LaunchAgentManager
{
public:
    /// "/bin/launchctl"; held by the source alone, so that no includer carries the name.
    static QString launchctlPath();
    /// Larger property lists are skipped unread.
    static constexpr std::int64_t maxPropertyListBytes = 1024 * 1024;

    LaunchAgentManager(platform::ToolRunner& runner, platform::HostPaths paths, platform::TrashService& trash,
                       unsigned userId);
    /// This host's: real processes, folders, Trash and user id.
    static LaunchAgentManager host();

    /// The folder of `scope` as the user knows it (the home folder's "Library/LaunchAgents",
    /// "/Library/LaunchAgents", "/Library/LaunchDaemons").
    QString directoryPath(LaunchScope scope) const;

    /// The running services launchd reports; empty when launchctl cannot run or answers
    /// anything but UTF-8.
    RunningServices queryRunningServices() const;
    /// The table of one `launchctl list` output (header line first).
    static RunningServices parseRunningServices(const QByteArray& output);

    /// The property lists of `scope` in listing order; `running` is queried when absent.
    std::vector<LaunchAgentItem> list(LaunchScope scope, const std::optional<RunningServices>& running = {}) const;
    /// All three folders: orphaned first, then running, then by title (case-insensitive,
    /// the user's locale); ties keep folder and listing order.
    std::vector<LaunchAgentItem> listAll() const;

    /// Boots the service out of the user's gui domain, then stops it. Nothing for an item
    /// without a label. Throws `LaunchAgentError` when neither command succeeded.
    void stop(const LaunchAgentItem& item) const;

    enum class Removal {
        trashed,
        /// The Trash refused the file; it is still there. Only `deletePermanently` removes it.
        trashRefused,
    };
    /// Boots the service out of the user's gui domain and unloads it (results ignored),
    /// then moves the property list to the Trash.
    Removal remove(const LaunchAgentItem& item) const;
    /// Unlinks the property list itself (a link, never what it points at; never a folder).
    /// Throws `LaunchAgentError` when it could not.
    static void deletePermanently(const LaunchAgentItem& item);

    /// Whether a program path names something that exists: a path with a slash as written,
    /// a bare name in /usr/bin, /bin, /usr/sbin or /sbin.
    static bool programExists(const QString& program);

private:
    bool runLaunchctl(const QStringList& arguments, QString* failure = nullptr) const;

    platform::ToolRunner& m_runner;
    platform::HostPaths m_paths;
    platform::TrashService& m_trash;
    unsigned m_userId;
};

} // namespace zelvix
