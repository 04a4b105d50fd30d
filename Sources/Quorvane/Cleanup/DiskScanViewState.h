#pragma once

#include "CleanupHubButtons.h"
#include "cleanup/CleanupHubTabs.h"
#include "DiskScanItemActions.h"
#include "DiskHogInspector.h"
#include "DiskScanModel.h"
#include "SmartCleanCategoryRows.h"
#include "SpaceHogsPresenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

namespace platform {
class FileRevealer;
}

/// The cleanup hub's view state and actions (QML type `DiskScanViewState`, made by
/// DiskScanView.qml and living as long as that view): the current tab and group, the open
/// smart-clean categories and the space-hog zone awaiting confirmation. It calls the two
/// models the view hands it (either may be null) and reveals and previews files. Nothing is
/// stored. Main thread.
///
/// QML passes tabs, groups and zone buttons as their enumerations; the lists it draws hold
/// typed values (see each property). The rows that act on files reach the zone awaiting
/// confirmation and their buttons through `actions`.
class DiskScanViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelvix::DiskScanModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(zelvix::DiskHogInspector* hogInspector READ hogInspector WRITE setHogInspector NOTIFY
                   hogInspectorChanged)
    Q_PROPERTY(
        zelvix::CleanupHub::CleanTab currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QString currentTabName READ currentTabName NOTIFY currentTabChanged)
    Q_PROPERTY(zelvix::CleanupHub::CleanupGroup selectedGroup READ selectedGroup NOTIFY selectedGroupChanged)
    Q_PROPERTY(QString selectedGroupName READ selectedGroupName NOTIFY selectedGroupChanged)
    /// Identifiers of the open smart-clean categories, in the order they were opened.
    Q_PROPERTY(QStringList expandedCategoryIDs READ expandedCategoryIDs NOTIFY expandedCategoryIDsChanged)
    /// The space-hog zone awaiting confirmation and the file buttons of the rows.
    Q_PROPERTY(zelvix::DiskScanItemActions* actions READ actions CONSTANT)
    /// The group buttons, in display order; their labels follow the interface language.
    Q_PROPERTY(QList<zelvix::CleanupGroupButton> groupButtons READ groupButtons NOTIFY groupButtonsChanged)
    /// The selected group's tab buttons.
    Q_PROPERTY(QList<zelvix::CleanupTabButton> tabButtons READ tabButtons NOTIFY tabButtonsChanged)
    /// The menu of every tool, one section per group.
    Q_PROPERTY(QList<zelvix::CleanupMenuSection> menuSections READ menuSections NOTIFY menuSectionsChanged)
    /// The current tab's screen ("qrc:" URL).
    Q_PROPERTY(QString screenSource READ screenSource NOTIFY currentTabChanged)
    Q_PROPERTY(double screenBottomPadding READ screenBottomPadding NOTIFY currentTabChanged)
    /// False while the junk scan, the space-hog scan or a space-hog action runs.
    Q_PROPERTY(bool showsRefresh READ showsRefresh NOTIFY showsRefreshChanged)
    /// The model's categories as the list draws them, each with its selection and opening.
    Q_PROPERTY(zelvix::RecordListModel* categoryRows READ categoryRows CONSTANT)
    /// Counts the model's selection changes: bindings that ask the model about the selection
    /// read it, so they are evaluated again on every change without copying the selection.
    Q_PROPERTY(int selectionRevision READ selectionRevision NOTIFY selectionRevisionChanged)

public:
    explicit DiskScanViewState(QObject* parent = nullptr);

    DiskScanModel* model() const { return m_model; }
    void setModel(DiskScanModel* model);
    DiskHogInspector* hogInspector() const { return m_hogInspector; }
    void setHogInspector(DiskHogInspector* inspector);
    /// The revealer of files; the desktop's unless a test gives another (never owned).
    void setRevealer(platform::FileRevealer* revealer) { m_revealer = revealer; }

    CleanTab currentTab() const { return m_currentTab; }
    /// Makes `tab` current, leaving the group as it is.
    void setCurrentTab(CleanTab tab);
    QString currentTabName() const;
    CleanupGroup selectedGroup() const { return m_selectedGroup; }
    QString selectedGroupName() const;
    QStringList expandedCategoryIDs() const { return m_expandedCategoryIDs; }
    std::optional<QString> confirmingCleanZoneID() const { return m_confirmingCleanZoneID; }
    QString confirmingCleanZoneIDShown() const { return m_confirmingCleanZoneID.value_or(QString()); }
    QList<CleanupGroupButton> groupButtons() const;
    QList<CleanupTabButton> tabButtons() const;
    QList<CleanupMenuSection> menuSections() const;
    QString screenSource() const;
    double screenBottomPadding() const;
    bool showsRefresh() const;
    /// The refresh button shows only while nothing runs that a forced rescan would overlap.
    static bool showsRefresh(bool junkScanning, bool hogScanning, bool hogCleaning);
    SmartCleanCategoryRows* categoryRows() const { return m_categoryRows; }
    int selectionRevision() const { return m_selectionRevision; }
    DiskScanItemActions* actions() const { return m_actions; }

    /// The hub came on screen: the junk scan unless one has run, a space-hog scan unless one
    /// runs, and the group follows the tab.
    Q_INVOKABLE void shown();
    /// The refresh button: a forced junk scan, then a space-hog scan.
    Q_INVOKABLE void refresh();

    /// A group button: the group, and its first tab when the current one is not among its own.
    /// A value that names no group does nothing.
    Q_INVOKABLE void chooseGroup(zelvix::CleanupHub::CleanupGroup group);
    /// A tab button of the shown group; a value that names no tab does nothing.
    Q_INVOKABLE void chooseTab(zelvix::CleanupHub::CleanTab tab);
    /// A menu item: the tab, and the group that holds it.
    Q_INVOKABLE void selectTab(zelvix::CleanupHub::CleanTab tab);
    /// Points the group at the first group holding the current tab; none leaves it.
    Q_INVOKABLE void syncGroupWithCurrentTab();

    /// A category's chevron: opens it, or closes it when open.
    Q_INVOKABLE void toggleExpanded(const QString& categoryId);

    /// A zone card's button: the reveal button shows the zone's folder; a destructive pill
    /// only makes the zone the confirming one; cancel clears that; a red pill clears it and
    /// then acts. Unknown zones and buttons do nothing.
    void zoneAction(const QString& zoneId, zelvix::SpaceHogsPresenter::ZoneButton button);

    /// An item row's folder button, by the row's `id`: the file manager is handed the
    /// listed item's own bytes. Unknown ids do nothing.
    void revealItem(const QString& itemId);
    /// An item row's eye button: the desktop's quick preview, if it has one.
    void previewItem(const QString& itemId);

signals:
    void modelChanged();
    void hogInspectorChanged();
    void currentTabChanged();
    void selectedGroupChanged();
    void tabButtonsChanged();
    void groupButtonsChanged();
    void menuSectionsChanged();
    void expandedCategoryIDsChanged();
    void confirmingCleanZoneIDChanged();
    void showsRefreshChanged();
    void selectionRevisionChanged();

private:
    void setSelectedGroup(CleanupGroup group);
    void setConfirmingCleanZoneID(std::optional<QString> zoneId);
    /// Brings the rows up to the model's categories, selection and the open categories.
    void updateCategoryRows();
    platform::FileRevealer& revealer() const;
    /// The listed item with `itemId`, among the scan's categories and the zones' items.
    const DiskScanItem* itemWithID(const QString& itemId) const;

    QPointer<DiskScanModel> m_model;
    QPointer<DiskHogInspector> m_hogInspector;
    platform::FileRevealer* m_revealer = nullptr;

    CleanTab m_currentTab = CleanTab::smartClean;
    CleanupGroup m_selectedGroup = CleanupGroup::cleaning;
    QStringList m_expandedCategoryIDs;
    std::optional<QString> m_confirmingCleanZoneID;
    SmartCleanCategoryRows* m_categoryRows;
    DiskScanItemActions* m_actions;
    int m_selectionRevision = 0;
};

} // namespace zelvix
