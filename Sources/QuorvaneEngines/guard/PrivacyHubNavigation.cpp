/*
 * Keeps section, group and modules overview in step: choosing a section pulls the group after it,
 * choosing a group may pull the section, and either closes the overview.
 */
#include "guard/PrivacyHubNavigation.h"

#include <algorithm>

namespace zelvix {

void PrivacyHubNavigation::syncGroupWithSection()
{
    if (const auto group = PrivacyGroups::groupOf(selectedSection))
        selectedGroup = *group;
}

void PrivacyHubNavigation::selectSection(PrivacySection section)
{
    selectedSection = section;
    // Must follow the assignment above, since it derives the group from selectedSection.
    syncGroupWithSection();
    showModuleHub = false;
}

void PrivacyHubNavigation::chooseGroup(PrivacyGroup group)
{
    selectedGroup = group;
    showModuleHub = false;
    const auto members = PrivacyGroups::sections(group);
    // With dnsIntegrity selected, choosing network keeps it, while choosing system moves to that
    // group's first section, ransomwareEarlyWarning.
    if (!members.empty() && std::find(members.begin(), members.end(), selectedSection) == members.end())
        selectedSection = members.front();
}

void PrivacyHubNavigation::chooseSubSection(PrivacySection section)
{
    selectedSection = section;
    showModuleHub = false;
    // The bar only offers the selected group's own sections; anything else still keeps the
    // group holding the section.
    syncGroupWithSection();
}

void PrivacyHubNavigation::toggleModuleHub()
{
    showModuleHub = !showModuleHub;
}

bool PrivacyHubNavigation::isGroupHighlighted(PrivacyGroup group) const
{
    return !showModuleHub && selectedGroup == group;
}

bool PrivacyHubNavigation::isSectionHighlighted(PrivacySection section) const
{
    return !showModuleHub && selectedSection == section;
}

} // namespace zelvix
