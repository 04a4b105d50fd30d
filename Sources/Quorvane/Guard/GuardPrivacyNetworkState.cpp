#include "GuardPrivacyNetworkState.h"

#include "Text.h"

#include <algorithm>

namespace zelvix {
namespace {

// The sub-section bar wraps after this many buttons (the system group's seven take two rows).
constexpr std::size_t kButtonsPerRow = 4;

// QML hands an enumeration over as a plain number, which may be no case at all.
template <typename Cases, typename Value> bool isCase(const Cases& cases, Value value)
{
    return std::find(cases.begin(), cases.end(), value) != cases.end();
}

} // namespace

GuardPrivacyNetworkState::GuardPrivacyNetworkState(QObject* parent) : QObject(parent) {}

template <typename Action> void GuardPrivacyNetworkState::change(Action action)
{
    const PrivacyHubNavigation before = m_navigation;
    action(m_navigation);
    if (!(m_navigation == before))
        emit navigationChanged();
}

QString GuardPrivacyNetworkState::selectedSectionTitle() const
{
    return PrivacySections::rawValue(m_navigation.selectedSection);
}

PrivacyHubGroupItem GuardPrivacyNetworkState::groupItem(PrivacyGroup group) const
{
    return {group, PrivacyGroups::caseName(group), PrivacyGroups::rawValue(group), PrivacyGroups::icon(group),
            int(PrivacyGroups::sections(group).size()), m_navigation.isGroupHighlighted(group), {}};
}

QVariant GuardPrivacyNetworkState::sectionItem(PrivacySection section, bool lit) const
{
    return QVariant::fromValue(PrivacyHubSectionItem{section, PrivacySections::caseName(section),
                                                     PrivacySections::rawValue(section),
                                                     PrivacySections::shortTitle(section),
                                                     PrivacySections::subtitle(section),
                                                     PrivacySections::icon(section), lit});
}

QVariantList GuardPrivacyNetworkState::groupTabs() const
{
    QVariantList tabs;
    for (PrivacyGroup group : PrivacyGroups::allCases)
        tabs.append(QVariant::fromValue(groupItem(group)));
    return tabs;
}

QVariantList GuardPrivacyNetworkState::subSectionRows() const
{
    QVariantList rows;
    QVariantList row;
    for (PrivacySection section : PrivacyGroups::sections(m_navigation.selectedGroup)) {
        row.append(sectionItem(section, m_navigation.isSectionHighlighted(section)));
        if (std::size_t(row.size()) == kButtonsPerRow) {
            rows.append(QVariant(row));
            row.clear();
        }
    }
    if (!row.isEmpty())
        rows.append(QVariant(row));
    return rows;
}

QVariantList GuardPrivacyNetworkState::menuParts() const
{
    QVariantList parts;
    for (PrivacyGroup group : PrivacyGroups::allCases) {
        PrivacyHubGroupItem part = groupItem(group);
        for (PrivacySection section : PrivacyGroups::sections(group))
            part.sections.append(sectionItem(section, m_navigation.isSectionHighlighted(section)));
        parts.append(QVariant::fromValue(part));
    }
    return parts;
}

QVariantList GuardPrivacyNetworkState::overviewGroups() const
{
    QVariantList groups;
    for (PrivacyGroup group : PrivacyGroups::allCases) {
        PrivacyHubGroupItem block = groupItem(group);
        for (PrivacySection section : PrivacyGroups::sections(group))
            block.sections.append(sectionItem(section, section == m_navigation.selectedSection));
        groups.append(QVariant::fromValue(block));
    }
    return groups;
}

PrivacyHubToggleItem GuardPrivacyNetworkState::moduleHubToggle() const
{
    const bool on = m_navigation.showModuleHub;
    PrivacyHubToggleItem toggle;
    toggle.icon = on ? QStringLiteral("square.grid.2x2.fill") : QStringLiteral("square.grid.2x2");
    toggle.helpText = on ? t(LocalizedKey::guardModuleGridBack) : t(LocalizedKey::guardModuleGridShow);
    toggle.on = on;
    return toggle;
}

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

void GuardPrivacyNetworkState::syncGroupWithSection()
{
    change([](PrivacyHubNavigation& n) { n.syncGroupWithSection(); });
}

} // namespace zelvix
