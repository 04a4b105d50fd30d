#pragma once

#include "guard/PrivacyGroup.h"
#include "guard/PrivacySection.h"

namespace zelvix {

/// The Guard privacy hub's navigation: the section shown, the group whose tab is lit and
/// whether the modules overview covers the section. Every action leaves the group holding
/// the section. A plain value; the hub's QML state wraps one.
struct PrivacyHubNavigation
{
    PrivacySection selectedSection = PrivacySection::hardware;
    PrivacyGroup selectedGroup = PrivacyGroup::privacy;
    bool showModuleHub = false;

    /// The group becomes the first, in group order, that holds the section; none leaves it.
    void syncGroupWithSection();
    /// The quick menu's entries and the overview's tiles: the section, its group, overview closed.
    void selectSection(PrivacySection section);
    /// A group tab: the group, overview closed, and the group's first section unless the
    /// selected one is already among its own.
    void chooseGroup(PrivacyGroup group);
    /// A button of the sub-section bar, whose sections all belong to the selected group.
    void chooseSubSection(PrivacySection section);
    /// The overview toggle: opens or closes the overview, section and group kept.
    void toggleModuleHub();

    /// Lit while the overview is closed.
    bool isGroupHighlighted(PrivacyGroup group) const;
    /// Lit (the bar's button, the menu's check mark) while the overview is closed.
    bool isSectionHighlighted(PrivacySection section) const;

    friend bool operator==(const PrivacyHubNavigation&, const PrivacyHubNavigation&) = default;
};

} // namespace zelvix
