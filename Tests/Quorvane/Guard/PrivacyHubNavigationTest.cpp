// The privacy hub's sections, groups and navigation rules, without any screen.

#include "guard/PrivacyHubNavigation.h"
#include "GuardPrivacyNetworkState.h"
#include "guard/PrivacyGroup.h"
#include "guard/PrivacySection.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace zelvix;

namespace {

using S = PrivacySection;
using G = PrivacyGroup;

// Checks the hub's navigation in three layers: the fixed tables of sections and groups, the plain
// navigation value with its rules, and the state object that turns that value into tabs, bar rows,
// menu parts and tiles. The tables come first because the rules lean on them, such as the first
// section of a group being the one a tab opens. The rules are then run from prepared starts, and
// at last the state object is driven through a selection, the overview and invalid numbers.
// Sections and groups are mostly compared by their case names, so a failure prints a readable word
// instead of a number.
QStringList caseNames(std::span<const PrivacySection> sections)
{
    QStringList names;
    for (PrivacySection section : sections)
        names.append(PrivacySections::caseName(section));
    return names;
}

// Sets the fields directly, without going through an action. It can therefore build a start that
// breaks the rule between section and group, which the case for syncGroupWithSection needs.
PrivacyHubNavigation at(S section, G group, bool overview)
{
    PrivacyHubNavigation n;
    n.selectedSection = section;
    n.selectedGroup = group;
    n.showModuleHub = overview;
    return n;
}

} // namespace

// Reads each table forwards and backwards. A raw value or case name that two sections shared, or
// that changed on one side alone, would fail to lead back to its own section.
TEST(PrivacyHubTablesTest, SectionsKeepTheirFixedTitlesAndEachBelongsToOneGroup)
{
    struct Case
    {
        S section;
        // The raw value is the text that fromRawValue reads back, and it can differ from the short
        // title shown on a button, as "Processes & RCE" and "RCE Processes" do.
        const char* rawValue;
        const char* shortTitle;
        const char* icon;
        G group;
    };
    // The rows follow the order of allCases, since the loop compares them by index. A new section
    // needs its row at the same position here.
    const Case cases[] = {
        {S::hardware, "AV Hardware", "AV Hardware", "video.badge.waveform.fill", G::privacy},
        {S::permissions, "TCC Permissions", "Permissions", "hand.raised.fill", G::privacy},
        {S::network, "Network & Ports", "Network & Ports", "network", G::network},
        {S::browserExtensions, "Web Extensions", "Extensions", "puzzlepiece.extension.fill", G::privacy},
        {S::processTree, "Processes & RCE", "RCE Processes", "cpu.fill", G::system},
        {S::dylibAudit, "Dylib Injections", "Dylib", "link.badge.plus", G::system},
        {S::profiles, "MDM Profiles", "MDM Profiles", "folder.badge.gearshape", G::system},
        {S::dnsIntegrity, "DNS & Hosts", "DNS & Hosts", "globe.badge.shield.checkmark", G::network},
        {S::quarantineGatekeeper, "Quarantine", "Downloads", "checkmark.seal.fill", G::system},
        {S::ransomwareEarlyWarning, "Ransomware", "Ransomware", "lock.trianglebadge.exclamationmark.fill",
         G::system},
        {S::usbMountSentry, "USB & Media", "USB", "externaldrive.badge.shield", G::privacy},
        {S::systemExtensions, "Kext & SysExt", "Kext/SysExt", "puzzlepiece.fill", G::system},
        {S::sudoersRoot, "Sudoers & Root", "Sudoers", "key.fill", G::system},
    };
    // Fatal, because the loop below indexes allCases with the row number and would run past its
    // end if the sizes differed.
    ASSERT_EQ(std::size(cases), PrivacySections::allCases.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const QString raw = QString::fromUtf8(c.rawValue);
        SCOPED_TRACE(c.rawValue);
        EXPECT_EQ(PrivacySections::allCases[i], c.section);
        EXPECT_EQ(PrivacySections::rawValue(c.section), raw);
        EXPECT_EQ(PrivacySections::fromRawValue(raw), c.section);
        // Case names are a second key beside raw values: "hardware" here, "AV Hardware" above.
        EXPECT_EQ(PrivacySections::fromCaseName(PrivacySections::caseName(c.section)), c.section);
        EXPECT_EQ(PrivacySections::shortTitle(c.section), QString::fromUtf8(c.shortTitle));
        EXPECT_EQ(PrivacySections::icon(c.section), QLatin1String(c.icon));
        EXPECT_FALSE(PrivacySections::subtitle(c.section).isEmpty());
        EXPECT_EQ(PrivacyGroups::groupOf(c.section), c.group);
        // groupOf and the groups' own lists are two separate answers. Counting the section over
        // every group catches one that was left out (0) or listed twice (2). Which list holds it
        // is settled by the next test.
        int memberships = 0;
        for (G group : PrivacyGroups::allCases)
            memberships +=
                int(caseNames(PrivacyGroups::sections(group)).count(PrivacySections::caseName(c.section)));
        EXPECT_EQ(memberships, 1);
    }
    EXPECT_EQ(PrivacySections::subtitle(S::dnsIntegrity),
              QStringLiteral("DNS servers and the /etc/hosts file"));
}

// The order inside a group is its own and not that of allCases: usbMountSentry is eleventh there
// but third in the privacy group. The first entry matters most, because choosing another group's
// tab opens it.
TEST(PrivacyHubTablesTest, GroupsListTheirSectionsInTheirOwnOrder)
{
    EXPECT_EQ(caseNames(PrivacyGroups::sections(G::privacy)),
              (QStringList{"hardware", "permissions", "usbMountSentry", "browserExtensions"}));
    EXPECT_EQ(caseNames(PrivacyGroups::sections(G::network)), (QStringList{"network", "dnsIntegrity"}));
    EXPECT_EQ(caseNames(PrivacyGroups::sections(G::system)),
              (QStringList{"ransomwareEarlyWarning", "quarantineGatekeeper", "systemExtensions",
                           "sudoersRoot", "profiles", "processTree", "dylibAudit"}));
    EXPECT_EQ(PrivacyGroups::rawValue(G::privacy), QStringLiteral("Privacy"));
    EXPECT_EQ(PrivacyGroups::rawValue(G::system), QStringLiteral("System & Kernel"));
    EXPECT_EQ(PrivacyGroups::icon(G::system), QStringLiteral("lock.shield.fill"));

    // The network group's title and the network section's raw value are one text, but they
    // stay two things: each enumeration reads back only its own case.
    const QString shared = QStringLiteral("Network & Ports");
    EXPECT_EQ(PrivacyGroups::fromRawValue(shared), G::network);
    EXPECT_EQ(PrivacySections::fromRawValue(shared), S::network);
    // Reading back is exact: wrong case, a space at either end, an escaped ampersand and the empty
    // string all give no value. "privacy" fails too, being a case name and not the raw value
    // "Privacy".
    for (const char* bad : {"", "sieć & porty", "Sieć &amp; Porty", " Privacy", "privacy", "AV Hardware "}) {
        EXPECT_FALSE(PrivacyGroups::fromRawValue(QString::fromUtf8(bad)).has_value()) << bad;
        EXPECT_FALSE(PrivacySections::fromRawValue(QString::fromUtf8(bad)).has_value()) << bad;
    }
    // The reverse holds as well: a raw value is not accepted where a case name is expected.
    EXPECT_FALSE(PrivacySections::fromCaseName(QStringLiteral("AV Hardware")).has_value());
}

// Each row is a start, one action and the full expected end, so an action that changes a field it
// should leave alone fails too.
TEST(PrivacyHubNavigationTest, EveryActionFromEveryKindOfStartLeavesTheGroupHoldingTheSection)
{
    using Action = std::function<void(PrivacyHubNavigation&)>;
    struct Case
    {
        const char* what;
        PrivacyHubNavigation start;
        Action action;
        PrivacyHubNavigation end;
    };
    // Choosing a group keeps the section if the group already holds it and otherwise takes the
    // group's first one: from usbMountSentry the privacy tab stays put, while the system tab moves
    // from network to ransomwareEarlyWarning. Selecting a section works the other way round and
    // brings its group along. The bar action is tried within one group, since the bar lists just
    // the sections of the group shown. The last row starts with browserExtensions under the system
    // group, a mismatch that syncGroupWithSection has to repair.
    const Case cases[] = {
        {"tab of another group picks its first section", at(S::hardware, G::privacy, false),
         [](auto& n) { n.chooseGroup(G::network); }, at(S::network, G::network, false)},
        {"then the system tab shows ransomware", at(S::network, G::network, false),
         [](auto& n) { n.chooseGroup(G::system); }, at(S::ransomwareEarlyWarning, G::system, false)},
        {"the own tab keeps the section", at(S::usbMountSentry, G::privacy, false),
         [](auto& n) { n.chooseGroup(G::privacy); }, at(S::usbMountSentry, G::privacy, false)},
        {"the own tab closes the overview", at(S::usbMountSentry, G::privacy, true),
         [](auto& n) { n.chooseGroup(G::privacy); }, at(S::usbMountSentry, G::privacy, false)},
        {"another tab closes the overview", at(S::profiles, G::system, true),
         [](auto& n) { n.chooseGroup(G::privacy); }, at(S::hardware, G::privacy, false)},
        {"the menu moves the group", at(S::hardware, G::privacy, false),
         [](auto& n) { n.selectSection(S::processTree); }, at(S::processTree, G::system, false)},
        {"the menu closes the overview", at(S::hardware, G::privacy, true),
         [](auto& n) { n.selectSection(S::dnsIntegrity); }, at(S::dnsIntegrity, G::network, false)},
        {"a tile of the section shown closes the overview", at(S::permissions, G::privacy, true),
         [](auto& n) { n.selectSection(S::permissions); }, at(S::permissions, G::privacy, false)},
        {"a tile of the system group", at(S::hardware, G::privacy, true),
         [](auto& n) { n.selectSection(S::systemExtensions); }, at(S::systemExtensions, G::system, false)},
        {"a bar button keeps the group", at(S::ransomwareEarlyWarning, G::system, false),
         [](auto& n) { n.chooseSubSection(S::dylibAudit); }, at(S::dylibAudit, G::system, false)},
        {"the toggle opens, keeping section and group", at(S::sudoersRoot, G::system, false),
         [](auto& n) { n.toggleModuleHub(); }, at(S::sudoersRoot, G::system, true)},
        {"the toggle closes on the section shown before", at(S::sudoersRoot, G::system, true),
         [](auto& n) { n.toggleModuleHub(); }, at(S::sudoersRoot, G::system, false)},
        {"coming into view puts the group right", at(S::browserExtensions, G::system, false),
         [](auto& n) { n.syncGroupWithSection(); }, at(S::browserExtensions, G::privacy, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The action works on a copy, so rows do not influence each other even where one starts at
        // the state another ends in.
        PrivacyHubNavigation n = c.start;
        c.action(n);
        EXPECT_EQ(PrivacySections::caseName(n.selectedSection),
                  PrivacySections::caseName(c.end.selectedSection));
        EXPECT_EQ(PrivacyGroups::caseName(n.selectedGroup), PrivacyGroups::caseName(c.end.selectedGroup));
        EXPECT_EQ(n.showModuleHub, c.end.showModuleHub);
        // The rule behind all the rows, checked apart from the expected end: a wrong pair typed
        // into the table would still be caught here.
        EXPECT_EQ(PrivacyGroups::groupOf(n.selectedSection), n.selectedGroup);
    }
}

TEST(PrivacyHubNavigationTest, NothingIsLitWhileTheOverviewShows)
{
    PrivacyHubNavigation n;
    // A new navigation value starts on the first section of the privacy group with the overview
    // closed.
    EXPECT_EQ(n, at(S::hardware, G::privacy, false));
    EXPECT_TRUE(n.isGroupHighlighted(G::privacy));
    EXPECT_TRUE(n.isSectionHighlighted(S::hardware));
    // The toggle keeps the section and the group, so the highlight questions must look at the
    // overview flag as well and not just compare the selection.
    n.toggleModuleHub();
    for (G group : PrivacyGroups::allCases)
        EXPECT_FALSE(n.isGroupHighlighted(group));
    for (S section : PrivacySections::allCases)
        EXPECT_FALSE(n.isSectionHighlighted(section));
}

TEST(PrivacyHubNavigationTest, TheStateDrawsTabsBarMenuOverviewAndToggle)
{
    GuardPrivacyNetworkState state;
    // Listens from the start, so the first count below includes anything announced before the
    // selection.
    QSignalSpy changed(&state, &GuardPrivacyNetworkState::navigationChanged);
    QStringList counts;
    for (const PrivacyHubGroupItem& tab : state.groupTabs())
        counts.append(tab.title + "=" + QString::number(tab.count));
    // 4, 2 and 7 add up to the thirteen sections, each counted once.
    EXPECT_EQ(counts, (QStringList{QString::fromUtf8("Privacy=4"), QString::fromUtf8("Network & Ports=2"),
                                   QString::fromUtf8("System & Kernel=7")}));
    // Four sections fit in one row of the bar.
    const QList<PrivacyHubSectionRowItem> firstRows = state.subSectionRows();
    ASSERT_EQ(firstRows.size(), 1);
    QStringList bar;
    // A star marks the selected button, so one comparison covers the order, the titles and the
    // selection.
    for (const PrivacyHubSectionItem& button : firstRows.first().sections)
        bar.append(button.shortTitle + (button.selected ? "*" : ""));
    EXPECT_EQ(bar, (QStringList{QString::fromUtf8("AV Hardware*"), "Permissions", "USB", "Extensions"}));

    // The quick menu puts "Processes & RCE" in the system part; choosing it lights "RCE Processes"
    // in the second row of the system bar.
    const QList<PrivacyHubGroupItem> parts = state.menuParts();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[2].sections[5].title, QStringLiteral("Processes & RCE"));
    state.selectSection(PrivacySection::processTree);
    // The section and the group both change in this step, but they are announced once, so a
    // listener does not see a section beside the wrong group.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(PrivacyGroups::caseName(state.selectedGroup()), QStringLiteral("system"));
    const QList<PrivacyHubSectionRowItem> rows = state.subSectionRows();
    // The system group's seven sections split into rows of 4 and 3. processTree is at index 5 of
    // the group, which is row 1, position 5 - 4 = 1.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].sections.size(), 4);
    const PrivacyHubSectionItem lit = rows[1].sections[1];
    EXPECT_EQ(lit.shortTitle, QStringLiteral("RCE Processes"));
    EXPECT_TRUE(lit.selected);
    // The earlier list still marks the hardware section: the items are a snapshot, and a reader
    // has to ask for a new list after each change, as the next line does.
    EXPECT_TRUE(parts[0].sections[0].selected);
    EXPECT_TRUE(state.menuParts()[2].sections[5].selected);

    // The overview: thirteen tiles, 4, 2 and 7, only the shown section's outlined; no tab,
    // button or entry lit; the toggle in its on state.
    EXPECT_EQ(state.moduleHubToggle().helpText, QStringLiteral("Show all modules in a grid"));
    state.toggleModuleHub();
    EXPECT_EQ(state.moduleHubToggle().icon, QStringLiteral("square.grid.2x2.fill"));
    EXPECT_EQ(state.moduleHubToggle().helpText, QStringLiteral("Back to the selected module"));
    QList<int> tiles;
    QStringList outlined;
    for (const PrivacyHubGroupItem& group : state.overviewGroups()) {
        tiles.append(int(group.sections.size()));
        for (const PrivacyHubSectionItem& tile : group.sections) {
            // On tiles the selection keeps its mark while the overview is open, unlike on tabs,
            // bar buttons and menu entries. It shows which section the toggle will go back to.
            if (tile.selected)
                outlined.append(tile.title);
        }
    }
    EXPECT_EQ(tiles, (QList<int>{4, 2, 7}));
    EXPECT_EQ(outlined, QStringList{QStringLiteral("Processes & RCE")});
    for (const PrivacyHubGroupItem& tab : state.groupTabs())
        EXPECT_FALSE(tab.selected);
    for (const PrivacyHubGroupItem& part : state.menuParts()) {
        for (const PrivacyHubSectionItem& item : part.sections)
            EXPECT_FALSE(item.selected);
    }

    // A name can no longer miss (QML hands over the enumerations), but QML can still hand over
    // a number that is no case: it changes nothing.
    const int before = int(changed.size());
    // With thirteen sections counted from 0 the last number is 12, so 13 is the nearest miss
    // above; -1 and 99 try below the range and far beyond it.
    state.selectSection(static_cast<PrivacySection>(13));
    state.chooseGroup(static_cast<PrivacyGroup>(-1));
    state.chooseSubSection(static_cast<PrivacySection>(99));
    // Even a change of the overview would be announced, so an unchanged count together with the
    // same section shows that the numbers were refused before anything was set.
    EXPECT_EQ(changed.size(), before);
    EXPECT_EQ(state.selectedSection(), PrivacySection::processTree);
}
