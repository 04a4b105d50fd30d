#pragma once

#include "sweepers/DevArtifactKind.h"
#include "sweepers/DevProjectArtifact.h"

#include "HostPaths.h"
#include "shared/ScanJob.h"
#include "shared/SelectionModel.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
}

/// Finds the dependency and build-output folders of software projects in the usual project
/// folders of the home folder, measures them, preselects those idle 30 days or more and
/// moves the chosen ones to the Trash. Only recognised artefact folders are ever moved.
/// One instance serves both places the sweeper is shown, so results and the selection carry
/// over between them. State changes on the main thread; walks and moves run on the pool.
class DevProjectsSweeper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    Q_PROPERTY(bool isPruning READ isPruning NOTIFY changed)

public:
    /// Artefacts of no more than this many bytes are not listed.
    static constexpr std::int64_t minimumBytes = 10000000;
    /// A size estimate reads at most this many files.
    static constexpr std::int64_t measuredFiles = 4001;
    /// Artefacts idle this many days are preselected.
    static constexpr int inactiveDays = 30;
    /// Artefacts are looked for this many levels below each scanned folder.
    static constexpr int maxDepth = 4;

    struct Environment
    {
        platform::HostPaths paths;
        platform::TrashService* trash = nullptr;
        std::function<QDateTime()> now;
        std::function<void()> playPoofSound;

        /// This user's home folder and Trash, the clock and the Dock's poof.
        static Environment host();
    };

    explicit DevProjectsSweeper(Environment environment, QObject* parent = nullptr);

    /// The instance both screens observe, over this host.
    static DevProjectsSweeper& shared();

    bool isScanning() const { return m_scan.isRunning(); }
    bool isPruning() const { return m_isPruning; }
    /// The last scan's artefacts, largest first, less those moved to the Trash since.
    const std::vector<DevProjectArtifact>& artifacts() const { return m_artifacts; }
    const QSet<QString>& selectedArtifactIDs() const { return m_selection.ids(); }
    std::int64_t lastFreedBytes() const { return m_lastFreedBytes; }
    int lastPrunedCount() const { return m_lastPrunedCount; }
    std::int64_t totalWastedBytes() const;
    std::int64_t selectedBytes() const;
    /// The clock the day counts are taken with.
    QDateTime now() const;

    /// Starts a scan unless one or a prune runs; the selection empties until it ends.
    void scan();
    void toggleSelection(const DevProjectArtifact& artifact);
    /// Selects every artefact, whatever a screen filters.
    void selectAll();
    void setSelectedArtifactIDs(const QSet<QString>& ids);
    /// Moves the selected artefacts to the Trash (on the pool), each only while it is the
    /// folder the scan found, then publishes the figures (the bytes that left, measured as
    /// each went) and emits `pruneFinished`. Those that could not be moved stay listed and
    /// selected.
    /// Nothing happens with an empty selection or while a prune runs.
    void pruneSelected();

    /// The folders scanned, in order: the twelve project folders that exist, the documents
    /// and desktop folders being the user's own (left out when one is the home itself).
    static QStringList scannedFolders(const platform::HostPaths& paths);
    static std::vector<DevProjectArtifact> scanDeveloperFolders(const platform::HostPaths& paths,
                                                                const QDateTime& foundAt);
    /// The artefacts below `root` (its own entries being at `currentDepth`).
    static std::vector<DevProjectArtifact> findArtifactsInTree(const QString& root, int currentDepth,
                                                               int maxDepth, const QDateTime& foundAt);
    /// The kind of a folder named `name` inside `parent`; markers are looked up beside it.
    static std::optional<DevArtifactKind> detectArtifactKind(const QString& name, const QString& parent);
    /// The same with `hasMarker` telling whether an entry of that name is beside the folder.
    static std::optional<DevArtifactKind> detectArtifactKind(const QString& name,
                                                             const std::function<bool(const QString&)>& hasMarker);
    /// The estimate of a folder's size from at most `measuredFiles` files.
    static std::int64_t directorySize(const QString& folder);
    static std::int64_t directorySize(const platform::NativePath& folder);

signals:
    void changed();
    /// A scan's results are published.
    void scanFinished();
    /// A prune has ended, with the bytes it freed.
    void pruneFinished(qint64 freedBytes);

private:
    Environment m_env;
    /// A start while a scan runs is refused, so scans never overlap.
    ScanJob m_scan{this, {}};
    bool m_isPruning = false;
    std::vector<DevProjectArtifact> m_artifacts;
    SelectionModel m_selection;
    std::int64_t m_lastFreedBytes = 0;
    int m_lastPrunedCount = 0;
};

} // namespace zelvix
