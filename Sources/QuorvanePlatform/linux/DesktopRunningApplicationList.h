#pragma once

#include "BusNameOwners.h"
#include "DesktopEntryIndex.h"
#include "HostPaths.h"
#include "ProcessSignaller.h"
#include "ProcessTable.h"
#include "RunningApplicationList.h"
#include "TopLevelWindowSource.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace zelvix::platform {

/// The running applications of a Linux desktop: processes of this user that belong to a
/// launcher entry, or that own a top-level window. A process belongs to an entry when it
/// was started for it (the launcher's GIO_LAUNCHED_DESKTOP_FILE variables name the entry
/// and this pid, or the service manager's "app-…" unit names the entry's identifier) or
/// when it runs the entry's program. Of the processes of one entry only the topmost (whose
/// parent is not one of them) is the application. Entries hidden from launchers give
/// accessory applications. Signals go through the process signaller with the pid's start
/// time, so a reused pid is never ended.
class DesktopRunningApplicationList final : public RunningApplicationList
{
public:
    struct Facilities
    {
        ProcessTable* table = &ProcessTable::system();
        ProcessSignaller* signaller = &ProcessSignaller::system();
        /// May be null: no window list.
        TopLevelWindowSource* windows = nullptr;
        /// May be null: no bus names.
        BusNameOwners* busNames = nullptr;
        QStringList applicationFolders = DesktopEntryIndex::standardFolders();
        /// Language of the entries' names; the system locale's when empty.
        QString localeName;
        /// Where /proc is read.
        HostPaths paths;
        /// Whose applications are listed; this process's user when absent.
        std::optional<std::uint32_t> uid;
        /// The time a window listing is dated by.
        std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    };

    /// How long one window listing serves `application` lookups: the menu-bar window looks up
    /// each process row it shows, one after another, and the rows of one sample share a listing
    /// instead of asking the display server once per row.
    static constexpr std::chrono::seconds lookupWindowsLifetime{1};

    DesktopRunningApplicationList();
    explicit DesktopRunningApplicationList(Facilities facilities);

    std::vector<RunningApplication> runningApplications() override;
    std::optional<RunningApplication> application(qint32 pid) override;
    std::optional<RunningApplication> activeApplication() override;
    bool terminate(const RunningApplication& application) override;
    bool forceTerminate(const RunningApplication& application) override;
    bool isTerminated(const RunningApplication& application) override;
    bool openApplication(const QString& bundleURL) override;

    /// The application identifiers a /proc/<pid>/cgroup text may name, most likely first:
    /// "app[-<launcher>]-<id>[-<random>].scope" and "app[-<launcher>]-<id>[@<random>].service"
    /// with the unit-name escapes ("\x2d") undone. Empty for any other unit.
    static QStringList applicationIdCandidates(const QByteArray& cgroup);
    /// The entry file a launcher started `pid` for, from the text of /proc/<pid>/environ;
    /// absent unless the variables name this very pid.
    static std::optional<QString> launchedDesktopFile(const QByteArray& environ, qint32 pid);

private:
    bool isCandidate(const ProcessStatRecord& record) const;
    std::optional<QString> entryIdOf(const ProcessStatRecord& record, const DesktopEntryIndex::Snapshot& index);
    RunningApplication makeApplication(const ProcessStatRecord& record, const DesktopEntry* entry,
                                       const QString* windowClass) const;
    QByteArray readProcFile(qint32 pid, const char* name) const;
    /// The windows for a lookup: the last listing while it is younger than
    /// `lookupWindowsLifetime`, else a new one.
    std::optional<TopLevelWindows> lookupWindows();

    Facilities m_facilities;
    std::uint32_t m_uid;
    DesktopEntryIndex m_index;
    std::mutex m_lookupWindowsLock;
    std::optional<std::optional<TopLevelWindows>> m_lookupWindows;
    std::chrono::steady_clock::time_point m_lookupWindowsAt;
};

} // namespace zelvix::platform
