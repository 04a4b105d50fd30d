/*
 * Turns the privacy hub's navigation value into the lists, rows and toggle that QML draws, and
 * carries QML's choices back into it. The reading methods build their items afresh from
 * m_navigation on every call, so no derived list is stored that could fall out of step. The
 * choosing methods pass an action to change(), which emits the one signal named by all the
 * properties, and QML then reads them again.
 */
#include "GuardPrivacyNetworkState.h"

#include "shared/EnumCases.h"
#include "shared/LanguageFollow.h"
#include "texts/Text.h"

#include <algorithm>

namespace zelvix {
namespace {

// The sub-section bar wraps after this many buttons (the system group's seven take two rows).
constexpr std::size_t kButtonsPerRow = 4;

} // namespace

GuardPrivacyNetworkState::GuardPrivacyNetworkState(QObject* parent) : QObject(parent)
{
    // The tabs, menu and overview carry their section titles worded in C++.
    followLanguage(this);
}

// Runs the action on the navigation and announces it only when the value differs afterwards, so
// choosing what is already shown causes no rebuild in QML. The methods below must go through here;
// a direct write to m_navigation would leave QML with old lists.
template <typename Action> void GuardPrivacyNetworkState::change(Action action)
{
    // Must be a copy: a reference would follow the action's changes and always compare equal.
    const PrivacyHubNavigation before = m_navigation;
    action(m_navigation);
    if (!(m_navigation == before))
        emit navigationChanged();
}

QString GuardPrivacyNetworkState::selectedSectionTitle() const
{
    return PrivacySections::rawValue(m_navigation.selectedSection);
}

// The last field, the group's sections, is left empty: the tabs keep it so, while the menu and the
// overview fill it. The section count is taken from the group itself, so it is right in both
// cases.
PrivacyHubGroupItem GuardPrivacyNetworkState::groupItem(PrivacyGroup group) const
{
    return {group, PrivacyGroups::caseName(group), PrivacyGroups::rawValue(group), PrivacyGroups::icon(group),
            int(PrivacyGroups::sections(group).size()), m_navigation.isGroupHighlighted(group), {}};
}

// The caller decides `lit`, because the overview marks sections by another test than the menu and
// the button bar.
PrivacyHubSectionItem GuardPrivacyNetworkState::sectionItem(PrivacySection section, bool lit) const
{
    return PrivacyHubSectionItem{section,
                                 PrivacySections::caseName(section),
                                 PrivacySections::rawValue(section),
                                 PrivacySections::shortTitle(section),
                                 PrivacySections::subtitle(section),
                                 PrivacySections::icon(section),
                                 lit};
}

QList<PrivacyHubGroupItem> GuardPrivacyNetworkState::groupTabs() const
{
    QList<PrivacyHubGroupItem> tabs;
    for (PrivacyGroup group : PrivacyGroups::allCases)
        tabs.append(groupItem(group));
    return tabs;
}

// Fills one row and moves it to the list at four buttons: seven sections give rows of four and
// three, and four sections give a single row.
QList<PrivacyHubSectionRowItem> GuardPrivacyNetworkState::subSectionRows() const
{
    QList<PrivacyHubSectionRowItem> rows;
    PrivacyHubSectionRowItem row;
    for (PrivacySection section : PrivacyGroups::sections(m_navigation.selectedGroup)) {
        row.sections.append(sectionItem(section, m_navigation.isSectionHighlighted(section)));
        if (std::size_t(row.sections.size()) == kButtonsPerRow) {
            rows.append(row);
            // The list holds its own copy by now, so clearing the row only makes room for the next
            // four.
            row.sections.clear();
        }
    }
    // Adds the unfinished last row; when the sections divide evenly by four the row is empty here
    // and must not be added.
    if (!row.sections.isEmpty())
        rows.append(row);
    return rows;
}

QList<PrivacyHubGroupItem> GuardPrivacyNetworkState::menuParts() const
{
    QList<PrivacyHubGroupItem> parts;
    for (PrivacyGroup group : PrivacyGroups::allCases) {
        PrivacyHubGroupItem part = groupItem(group);
        for (PrivacySection section : PrivacyGroups::sections(group))
            part.sections.append(sectionItem(section, m_navigation.isSectionHighlighted(section)));
        parts.append(part);
    }
    return parts;
}

// Built like the menu, but the mark compares with selectedSection directly instead of asking
// isSectionHighlighted().
QList<PrivacyHubGroupItem> GuardPrivacyNetworkState::overviewGroups() const
{
    QList<PrivacyHubGroupItem> groups;
    for (PrivacyGroup group : PrivacyGroups::allCases) {
        PrivacyHubGroupItem block = groupItem(group);
        for (PrivacySection section : PrivacyGroups::sections(group))
            block.sections.append(sectionItem(section, section == m_navigation.selectedSection));
        groups.append(block);
    }
    return groups;
}

PrivacyHubToggleItem GuardPrivacyNetworkState::moduleHubToggle() const
{
    const bool on = m_navigation.showModuleHub;
    PrivacyHubToggleItem toggle;
    toggle.icon = on ? QStringLiteral("square.grid.2x2.fill") : QStringLiteral("square.grid.2x2");
    toggle.helpText = on ? t("guardModuleGridBack"_key) : t("guardModuleGridShow"_key);
    toggle.on = on;
    return toggle;
}

// QML can pass a number outside the enumeration, so it is checked before change() and never
// reaches the navigation or the lookups by section.
void GuardPrivacyNetworkState::selectSection(PrivacySection section)
{
    if (isCase(PrivacySections::allCases, section))
        change([section](PrivacyHubNavigation& n) { n.selectSection(section); });
}

void GuardPrivacyNetworkState::chooseGroup(PrivacyGroup group)
{
    if (isCase(PrivacyGroups::allCases, group))
        change([group](PrivacyHubNavigation& n) { n.chooseGroup(group); });
}

void GuardPrivacyNetworkState::chooseSubSection(PrivacySection section)
{
    if (isCase(PrivacySections::allCases, section))
        change([section](PrivacyHubNavigation& n) { n.chooseSubSection(section); });
}

void GuardPrivacyNetworkState::toggleModuleHub()
{
    change([](PrivacyHubNavigation& n) { n.toggleModuleHub(); });
}

// Goes through change() too, so a sync that alters nothing emits nothing.
void GuardPrivacyNetworkState::syncGroupWithSection()
{
    change([](PrivacyHubNavigation& n) { n.syncGroupWithSection(); });
}

} // namespace zelvix
