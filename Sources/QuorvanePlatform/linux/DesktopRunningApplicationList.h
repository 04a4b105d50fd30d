#pragma once

#include "BusNameOwners.h"
#include "DesktopEntryIndex.h"
#include "HostPaths.h"
#include "ProcessSignaller.h"
#include "ProcessTable.h"
#include "RunningApplicationList.h"
#include "TopLevelWindowSource.h"

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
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
        /// How old a listing of the process table a listing of the applications may take
        /// over (none by default): the host's follows the dashboard's own reading of the
        /// table by moments, and listing every process again would double its cost.
        std::chrono::milliseconds tableAge{0};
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
    using IndexSnapshot = std::shared_ptr<const DesktopEntryIndex::Snapshot>;

    bool isCandidate(const ProcessStatRecord& record) const;
    /// The entry `record`'s process belongs to, as found the first time this process was
    /// asked about under this index.
    std::optional<QString> entryIdOf(const ProcessStatRecord& record, const IndexSnapshot& index);
    /// Reads the process's launcher variables, unit and executable to find its entry.
    std::optional<QString> resolveEntryId(const ProcessStatRecord& record, const DesktopEntryIndex::Snapshot& index);
    /// Forgets the processes that are not in `alive` any more.
    void forgetEndedProcesses(const QHash<qint32, const ProcessStatRecord*>& alive);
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

    /// What a process was found to belong to. Its launcher variables, its unit and its
    /// executable stay as they were started until it runs another program (which renames
    /// it), so a process is resolved once per index instead of on every listing and every
    /// row's lookup: that means reading its whole environment, and most processes of the
    /// user are asked about every few seconds while the window is open.
    struct Resolution
    {
        std::uint64_t startTime = 0;
        QString name;
        std::optional<QString> entryId;
    };
    std::mutex m_resolutionsLock;
    IndexSnapshot m_resolutionsIndex;
    QHash<qint32, Resolution> m_resolutions;
};

} // namespace zelvix::platform
