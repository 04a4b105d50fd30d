#pragma once

#include "HostPaths.h"
#include "apps/PrunableApp.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
}

/// What the pruner reads and changes the host through.
struct AppLanguagePrunerEnvironment
{
    platform::HostPaths paths;
    /// The user's preferred language tags ("pl-PL", "zh-Hans-CN"), in any order.
    std::function<QStringList()> preferredLanguages;
    /// Whether the current user may write to a path (access(2) with W_OK on the host).
    std::function<bool(const QString& path)> mayWrite;
    platform::TrashService* trash = nullptr;
    std::function<void()> playTrashSound;

    /// This user's languages, folders, rights, Trash and sound.
    static AppLanguagePrunerEnvironment host();
};

/// Finds installed applications that carry localisation folders ("Contents/Resources/*.lproj")
/// of languages nobody here uses, and moves those folders of the chosen applications to the
/// Trash. English, Polish, the base localisation and the user's preferred languages always
/// stay. Signed bundles are never listed (pruning would break their seal). The list lives in
/// memory only and is rebuilt by every scan. Main thread; the work runs on the thread pool.
class AppLanguagePruner : public QObject
{
    Q_OBJECT

public:
    /// An application is listed only with at least this many prunable folders...
    static constexpr int minimumPrunableFolders = 3;
    /// ...that together take more than this many bytes.
    static constexpr std::int64_t minimumPrunableBytes = 500'000;

    explicit AppLanguagePruner(AppLanguagePrunerEnvironment environment, QObject* parent = nullptr);

    /// The process-wide pruner over this host, made on first use and never released.
    static AppLanguagePruner& shared();

    bool isScanning() const { return m_isScanning; }
    bool isPruning() const { return m_isPruning; }
    /// The last scan's applications, largest `totalBytes` first.
    const std::vector<PrunableApp>& apps() const { return m_apps; }
    const QSet<QString>& selectedAppIDs() const { return m_selectedAppIDs; }
    void setSelectedAppIDs(const QSet<QString>& ids);
    void setSelected(const QString& id, bool selected);
    /// The result line of the last prune.
    const std::optional<QString>& actionMessage() const { return m_actionMessage; }

    /// Starts a scan unless one runs; clears the result line.
    void scan();
    /// Moves the prunable folders of the selected applications to the Trash unless a prune
    /// runs, then publishes the freed amount, plays the trash sound and rescans.
    void pruneSelected();

    /// The lower-case language codes that always stay: "pl", "en", "base", and the first
    /// part of each preferred tag.
    static QSet<QString> keepSet(const QStringList& preferredLanguages);
    /// Whether a localisation folder's name (without ".lproj") names a kept language.
    static bool isKept(const QString& folderName, const QSet<QString>& keep);
    /// Whether the entry at logical path `logicalPath` (on disk at `path`) is a bundle the
    /// scan may look into.
    static bool isCandidate(const QString& logicalPath, const QString& path,
                            const AppLanguagePrunerEnvironment& environment);
    /// The applications worth pruning, sorted. Blocking; never fails.
    static std::vector<PrunableApp> performScan(const AppLanguagePrunerEnvironment& environment);
    /// Moves the folders of `apps` to the Trash; the bytes of those that went. Blocking.
    static std::int64_t prune(const std::vector<PrunableApp>& apps, platform::TrashService& trash);

signals:
    void changed();

private:
    void startScan(bool clearMessage);

    AppLanguagePrunerEnvironment m_environment;
    bool m_isScanning = false;
    bool m_isPruning = false;
    std::vector<PrunableApp> m_apps;
    QSet<QString> m_selectedAppIDs;
    std::optional<QString> m_actionMessage;
};

} // namespace zelvix
