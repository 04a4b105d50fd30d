#pragma once

#include "SpotlightStatusReport.h"

#include "HostPaths.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>

namespace zelvix {

namespace platform {
class DesktopIndexerReader;
class ToolRunner;
}

/// What a repair command did: whether it exited with status 0, and why it could not run
/// when it could not be started.
struct SpotlightCommandOutcome
{
    bool succeeded = false;
    /// False when the tool could not be started (or ran out of time).
    bool toolStarted = true;
    /// The runner's reason when the tool could not be started; empty when it ran.
    QString launchError;

    bool operator==(const SpotlightCommandOutcome&) const = default;
};

/// Inspects and repairs the Spotlight index of one volume with the system's own tools, with
/// the user's rights (where the Mac's status tool is missing, the status names and reads the
/// file indexer this system runs instead; the repairs stay the Mac tool's): status and indexing processes, the index's size, erase and rebuild,
/// indexing off and on again, and the exclusion marker of single folders. Keeps no state;
/// every operation blocks its thread (never the main thread) and any number of threads may
/// call it at once.
class SpotlightIndexDoctor
{
public:
    /// What the doctor works through; the pointed-to runner must outlive it.
    struct Environment
    {
        platform::HostPaths paths;
        platform::ToolRunner* runner = nullptr;
        /// Sleeps the calling thread (the pause between indexing off and on).
        std::function<void(std::chrono::milliseconds)> sleep;
        /// Asked when the status tool is not on this system; none asks nothing.
        platform::DesktopIndexerReader* indexers = nullptr;

        /// This host: real home and tools, a real sleep.
        static Environment host();
    };

    static inline const QString indexTool = QStringLiteral("/usr/bin/mdutil");
    static inline const QString processListTool = QStringLiteral("/bin/ps");
    static inline const QString exclusionMarkerName = QStringLiteral(".metadata_never_index");
    static constexpr std::chrono::milliseconds restartPause{300};

    /// The one doctor of the process, over this host; made on first use.
    static SpotlightIndexDoctor& shared();

    SpotlightIndexDoctor();
    explicit SpotlightIndexDoctor(Environment environment);

    SpotlightStatusReport checkStatus(const QString& volumePath) const;
    /// True when the erase command exited with status 0.
    bool rebuildSpotlightIndex(const QString& volumePath) const;
    /// The same erase, also telling why the tool could not run.
    SpotlightCommandOutcome rebuildSpotlightIndexOutcome(const QString& volumePath) const;
    /// Indexing off (its outcome ignored), a 0.3 s pause, indexing on: true when the last
    /// command exited with status 0.
    bool restartSpotlightService(const QString& volumePath) const;
    /// Bytes of the regular files in the volume's ".Spotlight-V100" and the home folder's
    /// "Library/Metadata/CoreSpotlight", hidden ones included, no cap; unreadable parts add 0.
    std::uint64_t checkIndexSize(const QString& volumePath) const;

    /// Writes the empty marker into `folderPath` unless an entry of its name is there; true
    /// when the marker is in place.
    bool excludePathFromSpotlight(const QString& folderPath) const;
    /// Removes the marker of `folderPath` (a link as a link); true when none is left.
    bool removeExclusionFromSpotlight(const QString& folderPath) const;
    /// True when an entry of the marker's name is in `folderPath` (a link is not followed).
    bool isPathExcludedFromSpotlight(const QString& folderPath) const;

    /// The status text says indexing is on (in English or Polish, any case).
    static bool statusSaysIndexingEnabled(const QString& statusText);
    /// The names of the indexing processes in a process list's output (one command a line);
    /// empty when the output is not UTF-8.
    static QStringList indexingProcessNames(const QByteArray& processListOutput);

private:
    QStringList findRunningSpotlightProcesses() const;
    QString markerPath(const QString& folderPath) const;

    Environment m_env;
};

} // namespace zelvix
