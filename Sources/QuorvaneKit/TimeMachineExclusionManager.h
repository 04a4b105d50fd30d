#pragma once

#include "TimeMachineCandidate.h"

#include "HostPaths.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <vector>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Proposes the large cache folders of developer tools and local AI models for leaving out
/// of Time Machine backups, measures them, tells which are left out, and adds or removes the
/// exclusion of one folder with the backup tool's per-item exclusions (never fixed-path
/// ones), with the user's rights. Keeps no state; every operation blocks its thread (never
/// the main thread) and any number of threads may call it at once.
class TimeMachineExclusionManager
{
public:
    /// One row of the candidate table.
    struct CandidateRow
    {
        QString name;
        /// Below the home folder.
        QString relativePath;
        TimeMachineCategory category;
    };

    /// What the manager works through; the pointed-to runner must outlive it.
    struct Environment
    {
        platform::HostPaths paths;
        platform::ToolRunner* runner = nullptr;

        /// This host: real home and tools.
        static Environment host();
    };

    static inline const QString backupTool = QStringLiteral("/usr/bin/tmutil");

    /// The twelve candidates, in the order they are listed.
    static const std::vector<CandidateRow>& candidateTable();

    /// The one manager of the process, over this host; made on first use.
    static TimeMachineExclusionManager& shared();

    TimeMachineExclusionManager();
    explicit TimeMachineExclusionManager(Environment environment);

    /// The candidates whose path exists (links followed; a file counts, measuring 0), in
    /// table order, each measured and asked about.
    std::vector<TimeMachineCandidate> scanCandidates() const;
    /// False also when the tool cannot run or answers in anything but UTF-8.
    bool isExcludedFromTimeMachine(const QUrl& url) const;
    /// True when the tool exited with status 0.
    bool excludeFromTimeMachine(const QUrl& url) const;
    /// True when the tool exited with status 0.
    bool removeExclusion(const QUrl& url) const;

    /// The query's output reports the item as excluded ("[Excluded]" or "is excluded", case
    /// as written).
    static bool queryOutputSaysExcluded(const QByteArray& output);

private:
    Environment m_env;
};

} // namespace zelvix
