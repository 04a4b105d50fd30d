#pragma once

#include "BusNameOwners.h"
#include "DesktopEntryIndex.h"
#include "HostPaths.h"
#include "ProcessSignaller.h"
#include "ProcessTable.h"
#include "RunningApplicationList.h"
#include "TopLevelWindowSource.h"

#include <QByteArray>

#include <cstdint>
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
    };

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

    Facilities m_facilities;
    std::uint32_t m_uid;
    DesktopEntryIndex m_index;
};

} // namespace zelvix::platform
