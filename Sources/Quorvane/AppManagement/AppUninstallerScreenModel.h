#pragma once

#include "AppUninstallerItems.h"
#include "apps/AppUninstallerRecords.h"
#include "RecordListModel.h"
#include "shared/ScanJob.h"
#include "shared/SelectionModel.h"
#include "UninstallerAppDetail.h"
#include "UninstallerOrphans.h"
#include "UninstallerRemoval.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QList>
#include <QtQml/qqmlregistration.h>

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
    QML_ELEMENT
    Q_PROPERTY(zelvix::Uninstaller::Tab currentTab READ tab NOTIFY tabsChanged)
    Q_PROPERTY(QList<zelvix::UninstallerTabItem> tabs READ tabList NOTIFY tabsChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY loadingChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString filterQuery READ filterQuery WRITE setFilterQuery NOTIFY filterQueryChanged)
    Q_PROPERTY(bool sortBySize READ sortBySize NOTIFY sortChanged)
    Q_PROPERTY(QString sortTitle READ sortTitle NOTIFY sortChanged)
    Q_PROPERTY(QString sortSymbol READ sortSymbol NOTIFY sortChanged)
    /// One `UninstallerAppItem` row per shown application.
    Q_PROPERTY(zelvix::RecordListModel* appRows READ appList CONSTANT)
    /// "No apps found" instead of the list.
    Q_PROPERTY(bool showsEmptyText READ showsEmptyText NOTIFY loadingChanged)

    /// The screen's result line; empty while there is none.
    Q_PROPERTY(QString resultText READ resultText NOTIFY resultTextChanged)

    /// The selected application's detail: what it is, where it lies and its leftovers.
    Q_PROPERTY(zelvix::UninstallerAppDetail* detail READ detail CONSTANT)
    /// Uninstalling or resetting the selected application, with their confirmations.
    Q_PROPERTY(zelvix::UninstallerRemoval* removal READ removal CONSTANT)
    /// The orphaned data tab: its groups, their ticks and their move to the Trash.
    Q_PROPERTY(zelvix::UninstallerOrphans* orphaned READ orphaned CONSTANT)

public:
    using Tab = Uninstaller::Tab;
    using OrphanedState = Uninstaller::OrphanedState;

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

    std::vector<UninstallerTabItem> tabs() const;
    QList<UninstallerTabItem> tabList() const;
    bool isBusy() const { return m_isLoading || m_orphanScan.isRunning(); }
    bool isLoading() const { return m_isLoading; }
    QString filterQuery() const { return m_filterQuery; }
    void setFilterQuery(const QString& query);
    bool sortBySize() const { return m_sortBySize; }
    QString sortTitle() const;
    QString sortSymbol() const;
    std::vector<UninstallerAppItem> appRows() const { return m_appRows.rows(); }
    RecordListModel* appList() { return &m_appRows; }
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
    std::vector<UninstallerLeftoverItem> leftoverRows() const { return m_leftoverRows.rows(); }
    RecordListModel* leftoverList() { return &m_leftoverRows; }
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

    OrphanedState orphanedState() const;
    QString orphanedTotalText() const;
    QString orphanedAllOrNoneTitle() const;
    std::vector<OrphanedGroupItem> orphanedGroupRows() const { return m_orphanedGroupRows.rows(); }
    RecordListModel* orphanedGroupList() { return &m_orphanedGroupRows; }
    QString orphanedMoveTitle() const;
    bool orphanedMoveEnabled() const;
    bool isCleaningOrphaned() const { return m_isCleaningOrphaned; }
    bool isConfirmingOrphanedMove() const { return m_isConfirmingOrphanedMove; }
    QString orphanedConfirmMessage() const;
    QString orphanedConfirmNames() const;

    /// The screen is shown: lists the applications unless a listing has arrived.
    Q_INVOKABLE void appear();
    /// "installed" or "orphaned"; the first switch to the orphaned tab starts its scan.
    Q_INVOKABLE void selectTab(zelvix::Uninstaller::Tab tab);
    Q_INVOKABLE void toggleSort();

    Q_INVOKABLE void selectApp(const QString& id);
    void back();
    void toggleLeftover(const QString& id);
    void toggleAllLeftovers();
    void requestUninstall();
    void requestReset();
    /// Closes any confirmation without acting.
    Q_INVOKABLE void cancelConfirmation();
    void confirmUninstall();
    void confirmReset();

    void loadOrphanedLeftovers();
    void toggleOrphanedItem(const QString& id);
    void toggleOrphanedGroup(const QString& groupId);
    void toggleAllOrphaned();
    void requestTrashOrphaned();
    void confirmTrashOrphaned();

    /// Shows the item of a row (by the row's id) in the file manager, or in the desktop's
    /// previewer; never opens it.
    Q_INVOKABLE void reveal(const QString& id);
    Q_INVOKABLE void previewFile(const QString& id);

    UninstallerAppDetail* detail() const { return m_detail; }

    UninstallerRemoval* removal() const { return m_removal; }

    UninstallerOrphans* orphaned() const { return m_orphaned; }

signals:
    void tabsChanged();
    /// The listing or the orphaned scan started or ended.
    void loadingChanged();
    void filterQueryChanged();
    void sortChanged();
    void selectedAppChanged();
    void isRunningChanged();
    /// The leftovers, their ticks or the work on the selected application changed.
    void detailActionsChanged();
    void confirmationChanged();
    void resultTextChanged();
    /// The orphaned groups, their ticks or their move changed.
    void orphansChanged();

private:
    void performUninstall(const InstalledApp& app);
    void performReset(const InstalledApp& app);
    void loadLeftovers(const InstalledApp& app);
    /// The rows brought up to date with the state they show.
    void refreshAppRows();
    void refreshLeftovers();
    void refreshOrphans();
    void setResultText(std::optional<QString> text);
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

    Tab m_currentTab = Tab::Installed;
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
    RecordList<UninstallerAppItem> m_appRows{this};
    RecordList<UninstallerLeftoverItem> m_leftoverRows{this};
    RecordList<OrphanedGroupItem> m_orphanedGroupRows{this};
    UninstallerAppDetail* m_detail;
    UninstallerRemoval* m_removal;
    UninstallerOrphans* m_orphaned;
};

} // namespace zelvix
