#pragma once

#include "apps/ExtensionItem.h"
#include "HostPaths.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
}

/// What the extensions manager reads and changes the host through.
struct ExtensionsManagerEnvironment
{
    platform::HostPaths paths;
    platform::TrashService* trash = nullptr;
    std::function<void()> playTrashSound;

    /// This user's folders, Trash and sound.
    static ExtensionsManagerEnvironment host();
};

/// The plug-ins other software installed into the fixed plug-in folders of the system's and
/// the user's library (audio plug-ins, services and workflows, Quick Look generators,
/// Spotlight importers, preference panes, Mail bundles), each measured, and one moved to the
/// Trash on request. Nothing is kept between scans. Main thread; the work runs on the thread
/// pool.
class ExtensionsManager : public QObject
{
    Q_OBJECT

public:
    explicit ExtensionsManager(ExtensionsManagerEnvironment environment, QObject* parent = nullptr);

    /// The process-wide manager over this host, made on first use and never released.
    static ExtensionsManager& shared();

    bool isScanning() const { return m_isScanning; }
    bool isRemoving() const { return m_isRemoving; }
    /// The last finished scan's items, largest first.
    const std::vector<ExtensionItem>& items() const { return m_items; }
    /// The result line of the last removal.
    const std::optional<QString>& actionMessage() const { return m_actionMessage; }
    /// Whether the result line tells of a failure.
    bool actionFailed() const { return m_actionFailed; }

    /// Starts a scan unless one runs; clears the result line.
    void scan();
    /// Moves the item to the Trash unless a removal runs. Success plays the trash sound,
    /// rescans and reports "Przeniesiono do Kosza: <name>"; a refusal leaves the item and the
    /// list as they are and reports "Błąd: Brak uprawnień do usunięcia <name>".
    void trashItem(const ExtensionItem& item);

    /// The nineteen (category, folder) pairs in scan order; system folders are logical
    /// ("/Library/..."), the user's are under the home folder.
    static std::vector<std::pair<ExtensionCategory, QString>> folderTable(const platform::HostPaths& paths);
    /// The lower-case extensions that count, whatever the folder.
    static const QStringList& allowedExtensions();
    /// Every item of the plug-in folders, largest first. Blocking; never fails.
    static std::vector<ExtensionItem> performScan(const platform::HostPaths& paths);

signals:
    void changed();

private:
    ExtensionsManagerEnvironment m_environment;
    bool m_isScanning = false;
    bool m_isRemoving = false;
    std::vector<ExtensionItem> m_items;
    std::optional<QString> m_actionMessage;
    bool m_actionFailed = false;
};

} // namespace zelvix
