#pragma once

#include "PrivacyHubGroupItem.h"
#include "guard/PrivacyHubNavigation.h"
#include "PrivacyHubSectionItem.h"
#include "PrivacyHubSectionRowItem.h"
#include "PrivacyHubToggleItem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The Guard privacy hub's navigation state for QML (type `GuardPrivacyNetworkState`, made
/// by GuardPrivacyNetworkView.qml and living as long as that view, so every visit starts
/// afresh on "Sprzęt AV"). QML names sections and groups by their enumerations
/// (`PrivacySections.PrivacySection`, `PrivacyGroups.PrivacyGroup`); a number that is no case
/// does nothing. Main thread.
class GuardPrivacyNetworkState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The shown section.
    Q_PROPERTY(zelvix::PrivacySections::PrivacySection selectedSection READ selectedSection NOTIFY navigationChanged)
    /// The group holding it.
    Q_PROPERTY(zelvix::PrivacyGroups::PrivacyGroup selectedGroup READ selectedGroup NOTIFY navigationChanged)
    /// True while the modules overview takes the section's place.
    Q_PROPERTY(bool showModuleHub READ showModuleHub NOTIFY navigationChanged)
    /// The shown section's raw value ("Sieć & Porty"), for the sections still to come.
    Q_PROPERTY(QString selectedSectionTitle READ selectedSectionTitle NOTIFY navigationChanged)
    /// The group tabs (groups without their sections), in group order.
    Q_PROPERTY(QList<zelvix::PrivacyHubGroupItem> groupTabs READ groupTabs NOTIFY navigationChanged)
    /// The selected group's sections in rows of at most four, the shown section lit.
    Q_PROPERTY(QList<zelvix::PrivacyHubSectionRowItem> subSectionRows READ subSectionRows NOTIFY navigationChanged)
    /// The quick menu: each group with its sections, the shown one lit.
    Q_PROPERTY(QList<zelvix::PrivacyHubGroupItem> menuParts READ menuParts NOTIFY navigationChanged)
    /// The overview: each group with its sections, the shown one outlined.
    Q_PROPERTY(QList<zelvix::PrivacyHubGroupItem> overviewGroups READ overviewGroups NOTIFY navigationChanged)
    /// The overview toggle.
    Q_PROPERTY(zelvix::PrivacyHubToggleItem moduleHubToggle READ moduleHubToggle NOTIFY navigationChanged)

public:
    explicit GuardPrivacyNetworkState(QObject* parent = nullptr);

    const PrivacyHubNavigation& navigation() const { return m_navigation; }

    PrivacySection selectedSection() const { return m_navigation.selectedSection; }
    PrivacyGroup selectedGroup() const { return m_navigation.selectedGroup; }
    bool showModuleHub() const { return m_navigation.showModuleHub; }
    QString selectedSectionTitle() const;
    QList<PrivacyHubGroupItem> groupTabs() const;
    QList<PrivacyHubSectionRowItem> subSectionRows() const;
    QList<PrivacyHubGroupItem> menuParts() const;
    QList<PrivacyHubGroupItem> overviewGroups() const;
    PrivacyHubToggleItem moduleHubToggle() const;

    /// A quick-menu entry or an overview tile.
    Q_INVOKABLE void selectSection(zelvix::PrivacySections::PrivacySection section);
    /// A group tab.
    Q_INVOKABLE void chooseGroup(zelvix::PrivacyGroups::PrivacyGroup group);
    /// A button of the sub-section bar.
    Q_INVOKABLE void chooseSubSection(zelvix::PrivacySections::PrivacySection section);
    Q_INVOKABLE void toggleModuleHub();
    /// The hub came into view (after its two refreshes); not animated.
    Q_INVOKABLE void syncGroupWithSection();

signals:
    void navigationChanged();

private:
    template <typename Action> void change(Action action);
    PrivacyHubGroupItem groupItem(PrivacyGroup group) const;
    PrivacyHubSectionItem sectionItem(PrivacySection section, bool lit) const;

    PrivacyHubNavigation m_navigation;
};

} // namespace zelvix
