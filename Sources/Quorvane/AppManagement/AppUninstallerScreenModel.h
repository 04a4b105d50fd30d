#pragma once

#include "AppUninstallerRecords.h"
#include "ScanJob.h"
#include "SelectionModel.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelvix {

class AppUninstallerService;
namespace platform {
class FileRevealer;
class NativePath;
}

/// The uninstaller screen's state: the installed applications with their search and order,
/// the selected application's detail with its data, uninstall and reset, and the orphaned
/// data tab. Work on disk goes through the service; results arrive on the main thread. A
/// late result for an application that is no longer selected changes nothing. Main thread.
class AppUninstallerScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY changed)
    /// One map per tab: tab, title, symbol, current.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString filterQuery READ filterQuery WRITE setFilterQuery NOTIFY changed)
    Q_PROPERTY(bool sortBySize READ sortBySize NOTIFY changed)
    Q_PROPERTY(QString sortTitle READ sortTitle NOTIFY changed)
    Q_PROPERTY(QString sortSymbol READ sortSymbol NOTIFY changed)
    /// One map per shown application: id, name, sizeText, icon (a data URL or "").
    Q_PROPERTY(QVariantList appRows READ appRows NOTIFY changed)
    /// "No apps found" instead of the list.
    Q_PROPERTY(bool showsEmptyText READ showsEmptyText NOTIFY changed)

    Q_PROPERTY(bool hasSelectedApp READ hasSelectedApp NOTIFY changed)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY changed)
    Q_PROPERTY(QString selectedSizeText READ selectedSizeText NOTIFY changed)
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY changed)
    /// "Last used: <date>"; "" when nothing tells when.
    Q_PROPERTY(QString selectedLastUseText READ selectedLastUseText NOTIFY changed)
    /// What else goes to the Trash as the application itself (its program folder), home as
    /// "~"; empty for an application we do not remove.
    Q_PROPERTY(QStringList selectedOwnItems READ selectedOwnItems NOTIFY changed)
    /// The selected application's icon as a data URL; "" for the generic one.
    Q_PROPERTY(QString selectedIcon READ selectedIcon NOTIFY changed)
    /// Why Uninstall cannot remove the selected application (installed for every user); "".
    Q_PROPERTY(QString selectedSystemNote READ selectedSystemNote NOTIFY changed)
    /// The command the user would run to remove it; "" when there is none to give.
    Q_PROPERTY(QString selectedRemovalCommand READ selectedRemovalCommand NOTIFY changed)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY changed)
    /// One map per leftover: id, shownPath, sizeText, ticked.
    Q_PROPERTY(QVariantList leftoverRows READ leftoverRows NOTIFY changed)
    Q_PROPERTY(QString leftoversAllOrNoneTitle READ leftoversAllOrNoneTitle NOTIFY changed)
    Q_PROPERTY(bool resetEnabled READ resetEnabled NOTIFY changed)
    Q_PROPERTY(bool uninstallEnabled READ uninstallEnabled NOTIFY changed)
    Q_PROPERTY(bool isUninstalling READ isUninstalling NOTIFY changed)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY changed)
    Q_PROPERTY(bool isConfirmingUninstall READ isConfirmingUninstall NOTIFY changed)
    Q_PROPERTY(bool isConfirmingReset READ isConfirmingReset NOTIFY changed)
    Q_PROPERTY(QString uninstallConfirmTitle READ uninstallConfirmTitle NOTIFY changed)
    Q_PROPERTY(QString uninstallConfirmMessage READ uninstallConfirmMessage NOTIFY changed)
    Q_PROPERTY(QString resetConfirmMessage READ resetConfirmMessage NOTIFY changed)
    /// The screen's result line; empty while there is none.
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)

    /// "scanning", "empty", "results", or "idle" before the first scan.
    Q_PROPERTY(QString orphanedState READ orphanedState NOTIFY changed)
    Q_PROPERTY(QString orphanedTotalText READ orphanedTotalText NOTIFY changed)
    Q_PROPERTY(QString orphanedAllOrNoneTitle READ orphanedAllOrNoneTitle NOTIFY changed)
    /// One map per shown group: id, appName, sizeText, ticked, items (maps of id, shownPath,
    /// sizeText, ticked).
    Q_PROPERTY(QVariantList orphanedGroupRows READ orphanedGroupRows NOTIFY changed)
    Q_PROPERTY(QString orphanedMoveTitle READ orphanedMoveTitle NOTIFY changed)
    Q_PROPERTY(bool orphanedMoveEnabled READ orphanedMoveEnabled NOTIFY changed)
    Q_PROPERTY(bool isCleaningOrphaned READ isCleaningOrphaned NOTIFY changed)
    Q_PROPERTY(bool isConfirmingOrphanedMove READ isConfirmingOrphanedMove NOTIFY changed)
    Q_PROPERTY(QString orphanedConfirmMessage READ orphanedConfirmMessage NOTIFY changed)
    /// The ticked groups' names, one line.
    Q_PROPERTY(QString orphanedConfirmNames READ orphanedConfirmNames NOTIFY changed)

public:
    enum class Tab { installed, orphaned };

    /// The host's uninstaller and desktop.
    explicit AppUninstallerScreenModel(QObject* parent = nullptr);
    AppUninstallerScreenModel(std::shared_ptr<AppUninstallerService> service,
                              platform::FileRevealer& revealer, QString homeDirectory,
                              QObject* parent = nullptr);
    ~AppUninstallerScreenModel() override;

    // The state of record.
    Tab tab() const { return m_currentTab; }
    const std::vector<InstalledApp>& apps() const { return m_apps; }
    const std::optional<InstalledApp>& selectedApp() const { return m_selectedApp; }
    const std::vector<AppLeftover>& leftovers() const { return m_leftovers; }
    const QSet<QString>& selectedLeftoverIDs() const { return m_selectedLeftovers.ids(); }
    const std::vector<OrphanedAppGroup>& orphanedGroups() const { return m_orphanedGroups; }
    const QSet<QString>& selectedOrphanedItemIDs() const { return m_selectedOrphans.ids(); }
    bool isLoadingOrphaned() const { return m_orphanScan.isRunning(); }
    bool hasScannedOrphaned() const { return m_hasScannedOrphaned; }

    QString currentTab() const;
    QVariantList tabs() const;
    bool isBusy() const { return m_isLoading || m_orphanScan.isRunning(); }
    bool isLoading() const { return m_isLoading; }
    QString filterQuery() const { return m_filterQuery; }
    void setFilterQuery(const QString& query);
    bool sortBySize() const { return m_sortBySize; }
    QString sortTitle() const;
    QString sortSymbol() const;
    QVariantList appRows() const;
    bool showsEmptyText() const { return m_apps.empty() && !m_isLoading; }

    bool hasSelectedApp() const { return m_selectedApp.has_value(); }
    QString selectedName() const;
    QString selectedSizeText() const;
    QString selectedPath() const;
    QString selectedLastUseText() const;
    QStringList selectedOwnItems() const;
    QString selectedIcon() const;
    QString selectedSystemNote() const;
    QString selectedRemovalCommand() const;

    /// Draws an application's icon from its icon name as a data URL (main thread); without
    /// one every application shows the generic icon.
    void setIconSource(std::function<QString(const QString& iconName)> source) { m_iconSource = std::move(source); }
    bool isRunning() const { return m_isRunning; }
    QVariantList leftoverRows() const;
    QString leftoversAllOrNoneTitle() const;
    bool resetEnabled() const;
    bool uninstallEnabled() const;
    bool isUninstalling() const { return m_isUninstalling; }
    bool isResetting() const { return m_isResetting; }
    bool isConfirmingUninstall() const { return m_isConfirmingUninstall; }
    bool isConfirmingReset() const { return m_isConfirmingReset; }
    QString uninstallConfirmTitle() const;
    QString uninstallConfirmMessage() const;
    QString resetConfirmMessage() const;
    QString resultText() const { return m_resultText.value_or(QString()); }

    QString orphanedState() const;
    QString orphanedTotalText() const;
    QString orphanedAllOrNoneTitle() const;
    QVariantList orphanedGroupRows() const;
    QString orphanedMoveTitle() const;
    bool orphanedMoveEnabled() const;
    bool isCleaningOrphaned() const { return m_isCleaningOrphaned; }
    bool isConfirmingOrphanedMove() const { return m_isConfirmingOrphanedMove; }
    QString orphanedConfirmMessage() const;
    QString orphanedConfirmNames() const;

    /// The screen is shown: lists the applications unless a listing has arrived.
    Q_INVOKABLE void appear();
    /// "installed" or "orphaned"; the first switch to the orphaned tab starts its scan.
    Q_INVOKABLE void selectTab(const QString& tab);
    Q_INVOKABLE void toggleSort();

    Q_INVOKABLE void selectApp(const QString& id);
    Q_INVOKABLE void back();
    Q_INVOKABLE void toggleLeftover(const QString& id);
    Q_INVOKABLE void toggleAllLeftovers();
    Q_INVOKABLE void requestUninstall();
    Q_INVOKABLE void requestReset();
    /// Closes any confirmation without acting.
    Q_INVOKABLE void cancelConfirmation();
    Q_INVOKABLE void confirmUninstall();
    Q_INVOKABLE void confirmReset();

    Q_INVOKABLE void loadOrphanedLeftovers();
    Q_INVOKABLE void toggleOrphanedItem(const QString& id);
    Q_INVOKABLE void toggleOrphanedGroup(const QString& groupId);
    Q_INVOKABLE void toggleAllOrphaned();
    Q_INVOKABLE void requestTrashOrphaned();
    Q_INVOKABLE void confirmTrashOrphaned();

    /// Shows the item of a row (by the row's id) in the file manager, or in the desktop's
    /// previewer; never opens it.
    Q_INVOKABLE void reveal(const QString& id);
    Q_INVOKABLE void previewFile(const QString& id);

signals:
    void changed();

private:
    void performUninstall(const InstalledApp& app);
    void performReset(const InstalledApp& app);
    void loadLeftovers(const InstalledApp& app);
    bool isStillSelected(const QString& id) const { return m_selectedApp && m_selectedApp->id == id; }
    std::vector<AppLeftover> tickedLeftovers() const;
    static std::vector<QString> idsOf(const std::vector<AppLeftover>& items);

    QString iconOf(const InstalledApp& app) const;
    /// The bytes of the listed item (a leftover, an orphan or the selected application) with
    /// this id; absent for any other id.
    std::optional<platform::NativePath> listedLocation(const QString& id) const;

    std::shared_ptr<AppUninstallerService> m_service;
    std::function<QString(const QString& iconName)> m_iconSource;
    /// Icon name → data URL, drawn once.
    mutable QHash<QString, QString> m_icons;
    platform::FileRevealer* m_revealer;
    QString m_homeDirectory;

    Tab m_currentTab = Tab::installed;
    std::vector<InstalledApp> m_apps;
    bool m_isLoading = true;
    bool m_isListing = false;
    std::optional<InstalledApp> m_selectedApp;
    std::vector<AppLeftover> m_leftovers;
    SelectionModel m_selectedLeftovers;
    bool m_isRunning = false;
    bool m_isConfirmingUninstall = false;
    bool m_isConfirmingReset = false;
    bool m_isUninstalling = false;
    bool m_isResetting = false;
    std::optional<QString> m_resultText;
    QString m_filterQuery;
    bool m_sortBySize = true;
    std::vector<OrphanedAppGroup> m_orphanedGroups;
    SelectionModel m_selectedOrphans;
    /// A move's rescan may overlap one the tab started: the last to finish decides.
    ScanJob m_orphanScan{this, {}, ScanJob::Overlap::lastFinishDecides};
    bool m_hasScannedOrphaned = false;
    bool m_isCleaningOrphaned = false;
    bool m_isConfirmingOrphanedMove = false;
    QString m_orphanedFilterQuery;
};

} // namespace zelvix
