// The cleanup hub's rules without any screen: the tab and group tables, the navigation of the
// view state, and what the smart-clean and space-hog tabs decide to show.

#include "cleanup/CleanupHubTabs.h"
#include "DiskScanModel.h"
#include "DiskScanViewState.h"
#include "EventWait.h"
#include "ScriptedDiskScan.h"
#include "preferences/Settings.h"
#include "SmartCleanPresenter.h"
#include "SpaceHogsPresenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::category;
using zelvix::test::junk;
using zelvix::test::ScriptedServices;
using zelvix::test::waitUntil;

namespace {

// The tests below switch the shared interface language and mostly leave it switched, so SetUp puts
// English back before a test body starts. Expected texts without an explicit language switch
// before them are therefore the English ones. A test that needs Polish has to ask for it itself.
class CleanupHubPresenterTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
};

// Keeps the order of the span, so comparing the result with a literal list checks the order of the
// tabs as well as their presence.
QStringList tabNames(std::span<const CleanTab> tabs)
{
    QStringList names;
    for (CleanTab tab : tabs)
        names.append(CleanTabs::rawValue(tab));
    return names;
}

// Returns a copy of the first entry with that name. When none matches it returns a
// default-constructed one, so a missing button shows up as a wrong label or an unset flag in the
// caller's expectation rather than as a crash. Button needs a name member and a default
// constructor.
template <typename Button> Button entryFor(const QList<Button>& list, const QString& name)
{
    for (const Button& entry : list) {
        if (entry.name == name)
            return entry;
    }
    return {};
}

} // namespace

// Checks the mapping in both directions: from a group to its ordered tabs, and from a tab's raw
// name back to the group through groupOf. A tab moved to another group has to change in both
// lookups.
TEST_F(CleanupHubPresenterTest, GroupsHoldEveryTabOnceWithTheirFixedLabels)
{
    struct Case
    {
        CleanupGroup group;
        const char* label;
        const char* icon;
        QStringList tabs;
    };
    // The raw labels are Polish even though SetUp chose English, because a raw value is a fixed
    // identifier and not a translated title. They hold non-ASCII letters, hence fromUtf8 in the
    // comparison, while the icon names are plain Latin-1.
    const Case cases[] = {
        {CleanupGroup::cleaning,
         "Czyszczenie",
         "sparkles",
         {"smartClean", "messengers", "clutter", "soundLibrary"}},
        {CleanupGroup::analytics,
         "Duże Dane",
         "magnifyingglass",
         {"spaceHogs", "largeFiles", "duplicates", "similarPhotos", "storageLens"}},
        {CleanupGroup::proTools,
         "Narzędzia Pro",
         "wrench.and.screwdriver",
         {"apfsSnapshots", "diskBenchmark", "devSweeper"}},
    };
    // Lives outside the loop so that a tab listed in two different groups is caught, not just one
    // repeated within a group.
    QSet<QString> seen;
    for (const Case& c : cases) {
        EXPECT_EQ(CleanupGroups::rawValue(c.group), QString::fromUtf8(c.label));
        EXPECT_EQ(CleanupGroups::icon(c.group), QLatin1String(c.icon));
        EXPECT_EQ(tabNames(CleanupGroups::tabs(c.group)), c.tabs);
        for (const QString& tab : c.tabs) {
            EXPECT_FALSE(seen.contains(tab)) << tab.toStdString();
            seen.insert(tab);
            EXPECT_EQ(CleanupGroups::groupOf(*CleanTabs::fromRawValue(tab)), c.group) << tab.toStdString();
        }
    }
    // 4 cleaning, 5 analytics and 3 pro tools tabs make 12, the same number as the rows that the
    // tab table test matches against allCases. A new tab has to be added in both places.
    EXPECT_EQ(seen.size(), 12);
}

TEST_F(CleanupHubPresenterTest, GroupLabelsFollowTheInterfaceLanguageWhileTheRawValuesStay)
{
    struct Case
    {
        AppLanguage language;
        CleanupGroup group;
        const char* title;
    };
    const Case cases[] = {
        {AppLanguage::english, CleanupGroup::cleaning, "Cleaning"},
        {AppLanguage::english, CleanupGroup::analytics, "Disk Analysis"},
        {AppLanguage::english, CleanupGroup::proTools, "Pro Tools"},
        {AppLanguage::polish, CleanupGroup::analytics, "Duże Dane"},
        {AppLanguage::german, CleanupGroup::proTools, "Pro-Werkzeuge"},
    };
    // One view state lives through all the language switches, so its lists must give the new texts
    // without being rebuilt by the caller. The spies are attached before the first switch, which
    // makes the counts at the end start from zero.
    DiskScanViewState state;
    QSignalSpy buttonChanges(&state, &DiskScanViewState::groupButtonsChanged);
    QSignalSpy menuChanges(&state, &DiskScanViewState::menuSectionsChanged);
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        SCOPED_TRACE(AppLanguages::rawValue(c.language).toStdString());
        EXPECT_EQ(CleanupGroups::title(c.group), QString::fromUtf8(c.title));
        EXPECT_EQ(entryFor(state.groupButtons(), CleanupGroups::caseName(c.group)).label, QString::fromUtf8(c.title));
        // The group's numeric value is used as the index into the sections, so the order of the
        // enum and the order of the menu must stay the same.
        EXPECT_EQ(state.menuSections()[int(c.group)].title, QString::fromUtf8(c.title));
        EXPECT_EQ(CleanupGroups::rawValue(CleanupGroup::analytics), QString::fromUtf8("Duże Dane"));
    }
    // Each setting of the language makes the screen read both lists again.
    EXPECT_EQ(buttonChanges.size(), int(std::size(cases)));
    // Five cases give five signals, although the first three set English while English is already
    // in use. The notification follows the act of setting the language, not a difference in its
    // value, so skipping equal values would break this count.
    EXPECT_EQ(menuChanges.size(), int(std::size(cases)));
}

TEST_F(CleanupHubPresenterTest, TabsHaveTitlesShortTitlesIconsAndScreens)
{
    // title and englishShortTitle are expected in English, shortTitle in Polish. ownScreen says
    // whether the tab's screen must name a source, and bottomPadding is compared exactly.
    struct Case
    {
        CleanTab tab;
        const char* name;
        const char* title;
        const char* shortTitle;
        const char* englishShortTitle;
        const char* icon;
        bool ownScreen;
        double bottomPadding;
    };
    // The rows stand in the order of CleanTabs::allCases, because the loop compares the two by
    // index. This is not the order in which the groups list their tabs.
    const Case cases[] = {
        {CleanTab::smartClean, "smartClean", "Smart Clean", "Smart Clean", "Smart Clean", "sparkles", true, 0},
        {CleanTab::spaceHogs, "spaceHogs", "Where's my disk gone?", "Space Hogs", "Space Hogs", "magnifyingglass", true, 0},
        {CleanTab::largeFiles, "largeFiles", "Large & Old Files", "Duże Pliki", "Large Files",
         "arrow.up.left.and.arrow.down.right", true, 10},
        {CleanTab::duplicates, "duplicates", "Duplicates", "Duplikaty", "Duplicates", "doc.on.doc", true, 10},
        {CleanTab::storageLens, "storageLens", "Space Lens", "Storage Lens", "Storage Lens", "chart.pie.fill", true, 0},
        {CleanTab::devSweeper, "devSweeper", "Dev Projects", "Projekty Dev", "Dev Projects", "curlybraces", true, 0},
        {CleanTab::apfsSnapshots, "apfsSnapshots", "APFS Snapshots", "Migawki APFS", "APFS Snapshots", "clock.arrow.circlepath",
         true, 0},
        {CleanTab::diskBenchmark, "diskBenchmark", "SSD Benchmark", "Benchmark", "Benchmark", "speedometer", true, 0},
        {CleanTab::similarPhotos, "similarPhotos", "Similar Photos", "Zdjęcia", "Photos", "photo.stack.fill", true, 0},
        {CleanTab::messengers, "messengers", "Messengers", "Komunikatory", "Messengers",
         "bubble.left.and.bubble.right.fill", true, 0},
        {CleanTab::soundLibrary, "soundLibrary", "Sound Library", "Dźwięki", "Sounds", "music.note.list", true, 0},
        {CleanTab::clutter, "clutter", "Desktop Clutter", "Biurko", "Desktop", "tray.full.fill", true, 0},
    };
    // A fatal check, since the loop below indexes allCases with the row number and a shorter list
    // would be read past its end.
    ASSERT_EQ(std::size(cases), CleanTabs::allCases.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CleanTabs::allCases[i], c.tab);
        EXPECT_EQ(CleanTabs::rawValue(c.tab), QLatin1String(c.name));
        // The returned optional is compared directly with the tab. A name that fails to parse
        // gives an empty optional, which is unequal to any tab, so the check fails without
        // dereferencing it.
        EXPECT_EQ(CleanTabs::fromRawValue(QLatin1String(c.name)), c.tab);
        EXPECT_EQ(CleanTabs::title(c.tab), QString::fromUtf8(c.title));
        EXPECT_EQ(CleanTabs::shortTitle(c.tab), QString::fromUtf8(c.englishShortTitle));
        // Polish is set for this one check and English comes back right after it, because the
        // title and the short title of the next row are expected in English.
        Settings::shared().setLanguage(AppLanguage::polish);
        EXPECT_EQ(CleanTabs::shortTitle(c.tab), QString::fromUtf8(c.shortTitle));
        Settings::shared().setLanguage(AppLanguage::english);
        EXPECT_EQ(CleanTabs::icon(c.tab), QLatin1String(c.icon));
        EXPECT_EQ(CleanTabs::screen(c.tab).source.isEmpty(), !c.ownScreen);
        EXPECT_EQ(CleanTabs::screen(c.tab).bottomPadding, c.bottomPadding);
    }
    // Short titles and titles follow the language.
    Settings::shared().setLanguage(AppLanguage::polish);
    // This short title reads the same in both languages, so it can't show a translation by itself.
    // The full title checked next does, by differing from its English text.
    EXPECT_EQ(CleanTabs::shortTitle(CleanTab::spaceHogs), QStringLiteral("Space Hogs"));
    EXPECT_NE(CleanTabs::title(CleanTab::spaceHogs), QStringLiteral("Where's my disk gone?"));
    // Parsing accepts an exact raw name and nothing near it: the empty string, another letter
    // case, a qualified enum name, two names joined by a bar and a number are all refused.
    for (const char* bad :
         {"", "SmartClean", "CleanupHub::CleanTab::smartClean", "smartClean|spaceHogs", "0"})
        EXPECT_FALSE(CleanTabs::fromRawValue(QString::fromLatin1(bad)).has_value()) << bad;
}

// Follows one view state through a single sequence, so the steps depend on each other: each
// expectation holds for the tab and group that the calls before it left behind.
TEST_F(CleanupHubPresenterTest, GroupsTabsAndTheMenuMoveTogether)
{
    DiskScanViewState state;
    EXPECT_EQ(state.currentTab(), CleanTab::smartClean);
    EXPECT_EQ(state.selectedGroup(), CleanupGroup::cleaning);

    // The analytics group on smart clean picks its first tab; cleaning again picks smart clean,
    // not the tab used before.
    state.chooseTab(CleanTab::messengers);
    state.chooseGroup(CleanupGroup::analytics);
    EXPECT_EQ(state.currentTab(), CleanTab::spaceHogs);
    state.chooseGroup(CleanupGroup::cleaning);
    EXPECT_EQ(state.currentTab(), CleanTab::smartClean);

    // The menu's sound library while the pro tools are shown: the group follows, the check
    // mark is on it alone.
    state.chooseGroup(CleanupGroup::proTools);
    // Choosing a group lands on the first tab of its list, here apfsSnapshots. Reordering a
    // group's tabs therefore changes where its button leads.
    EXPECT_EQ(state.currentTab(), CleanTab::apfsSnapshots);
    state.selectTab(CleanTab::soundLibrary);
    EXPECT_EQ(state.currentTab(), CleanTab::soundLibrary);
    EXPECT_EQ(state.selectedGroup(), CleanupGroup::cleaning);
    // Counted over the sections of all groups, so a mark left behind in the pro tools section
    // after the jump to cleaning would be noticed.
    int checked = 0;
    for (const CleanupMenuSection& section : state.menuSections()) {
        for (const CleanupMenuItem& item : section.items) {
            if (item.checked) {
                ++checked;
                EXPECT_EQ(item.name, QStringLiteral("soundLibrary"));
            }
        }
    }
    EXPECT_EQ(checked, 1);

    // The selected group again changes nothing.
    QSignalSpy tabChanges(&state, &DiskScanViewState::currentTabChanged);
    // Both spies start only here, so the moves made above do not count and zero signals really
    // means that the calls below did nothing.
    QSignalSpy groupChanges(&state, &DiskScanViewState::selectedGroupChanged);
    state.chooseGroup(CleanupGroup::cleaning);
    // Numbers that name no group or tab, as QML could pass them.
    state.chooseGroup(static_cast<CleanupGroup>(99));
    // A value outside the enum can still arrive through a cast, so it must be ignored before it is
    // used to look up a group or a title.
    state.selectTab(static_cast<CleanTab>(99));
    state.chooseTab(static_cast<CleanTab>(-1));
    // Still the sound library: choosing the group that is already selected does not jump to its
    // first tab, which would have been smart clean.
    EXPECT_EQ(state.currentTab(), CleanTab::soundLibrary);
    EXPECT_EQ(tabChanges.size(), 0);
    EXPECT_EQ(groupChanges.size(), 0);

    // A tab set directly leaves the group until the next showing re-aligns it.
    state.setCurrentTab(CleanTab::diskBenchmark);
    // diskBenchmark belongs to the pro tools, yet the group still says cleaning. Code that sets
    // the tab this way can't rely on the two agreeing until shown() has run.
    EXPECT_EQ(state.selectedGroup(), CleanupGroup::cleaning);
    state.shown();
    // shown() derives the group from the tab and not the other way round, so a tab chosen from
    // outside survives the screen being opened.
    EXPECT_EQ(state.selectedGroup(), CleanupGroup::proTools);
}

TEST_F(CleanupHubPresenterTest, ButtonListsCarryCountsAndSelection)
{
    Settings::shared().setLanguage(AppLanguage::polish);
    DiskScanViewState state;
    const QList<CleanupGroupButton> groups = state.groupButtons();
    ASSERT_EQ(groups.size(), 3);
    QStringList counts;
    for (const CleanupGroupButton& group : groups)
        counts.append(QString::number(group.tabCount));
    // The counts are gathered as text so that one comparison covers all three and a failure prints
    // the whole list. The order is cleaning, analytics, pro tools.
    EXPECT_EQ(counts, (QStringList{"4", "5", "3"}));
    EXPECT_TRUE(entryFor(groups, QStringLiteral("cleaning")).selected);
    EXPECT_EQ(entryFor(groups, QStringLiteral("analytics")).label, QStringLiteral("Duże Dane"));
    EXPECT_EQ(entryFor(groups, QStringLiteral("analytics")).group, CleanupGroup::analytics);

    const QList<CleanupTabButton> tabs = state.tabButtons();
    // The tab buttons cover the selected group alone: 4 for cleaning out of the 12 tabs. The menu
    // below, in contrast, has a section for each of the three groups.
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_TRUE(entryFor(tabs, QStringLiteral("smartClean")).selected);
    EXPECT_EQ(entryFor(tabs, QStringLiteral("soundLibrary")).shortTitle, QStringLiteral("Dźwięki"));
    EXPECT_EQ(state.menuSections().size(), 3);

    // The tab buttons are read again in a new language.
    QSignalSpy tabButtonChanges(&state, &DiskScanViewState::tabButtonsChanged);
    Settings::shared().setLanguage(AppLanguage::english);
    // The spy was attached after the state was built in Polish, so the one signal comes from the
    // switch to English.
    EXPECT_EQ(tabButtonChanges.size(), 1);
    EXPECT_EQ(entryFor(state.tabButtons(), QStringLiteral("soundLibrary")).shortTitle, QStringLiteral("Sounds"));
}

TEST_F(CleanupHubPresenterTest, TheRefreshButtonHidesWhileAnythingRuns)
{
    // The last column is true only when the three before it are all false. Each activity is tried
    // alone and then all together, so leaving any one of them out of the condition fails a row.
    const bool cases[][4] = {
        // junk scanning, hog scanning, hog cleaning, shows refresh
        {false, false, false, true}, {true, false, false, false}, {false, true, false, false},
        {false, false, true, false}, {true, true, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskScanViewState::showsRefresh(c[0], c[1], c[2]), c[3]) << c[0] << c[1] << c[2];
}

TEST_F(CleanupHubPresenterTest, SmartCleanContentPercentCountsAndOverflow)
{
    using namespace SmartCleanPresenter;
    EXPECT_EQ(content(true, 0), Content::scanning);
    // One delivered category is enough to show results while the scan still runs. The scanning
    // view is for a running scan with nothing found yet, the empty view for a finished one.
    EXPECT_EQ(content(true, 1), Content::results);
    EXPECT_EQ(content(false, 3), Content::results);
    EXPECT_EQ(content(false, 0), Content::empty);

    // Percentages are cut off, not rounded: 0.999 gives 99% and 1/17, about 5.88%, gives 5%. So
    // 100% can't appear before the work is complete.
    const std::pair<double, const char*> percents[] = {
        {0, "0%"}, {0.5, "50%"}, {0.999, "99%"}, {1.0 / 17, "5%"}, {1, "100%"}};
    for (const auto& [progress, text] : percents)
        EXPECT_EQ(percentText(progress), QLatin1String(text)) << progress;

    EXPECT_EQ(itemCountText(0), QStringLiteral("0 items"));
    EXPECT_EQ(itemCountText(1), QStringLiteral("1 item"));
    EXPECT_EQ(itemCountText(2), QStringLiteral("2 items"));
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(itemCountText(1), QStringLiteral("1 element"));
    // The overflow line follows the language.
    EXPECT_EQ(overflowText(13), QStringLiteral("+ 1 więcej..."));

    // Up to 12 rows are shown and the overflow line counts the rest: 13 - 12 = 1 and 50,000 - 12 =
    // 49,988. At exactly 12 the line is empty, not "+ 0 more...".
    const std::tuple<qsizetype, int, const char*, const char*> limits[] = {
        {0, 0, "", ""},
        {12, 12, "", ""},
        {13, 12, "+ 1 więcej...", "+ 1 more..."},
        {50'000, 12, "+ 49988 więcej...", "+ 49988 more..."}};
    for (const auto& [count, rows, overflow, englishOverflow] : limits) {
        Settings::shared().setLanguage(AppLanguage::polish);
        EXPECT_EQ(visibleItemCount(count), rows) << count;
        EXPECT_EQ(overflowText(count), QString::fromUtf8(overflow)) << count;
        Settings::shared().setLanguage(AppLanguage::english);
        EXPECT_EQ(overflowText(count), QString::fromUtf8(englishOverflow)) << count;
    }
}

TEST_F(CleanupHubPresenterTest, ACategoryRowCopiesOnlyItsFirstRows)
{
    // A long list makes the split visible: the row carries totals over all items but copies of
    // just the first few, so what the screen receives doesn't grow with the size of the category.
    std::vector<DiskScanItem> items;
    for (int i = 0; i < 50'000; ++i)
        items.push_back(DiskScanItem::atPath(QStringLiteral("/h/Library/Caches/c%1").arg(i), 2));
    // An empty display name falls back to the name read from the path.
    items[0] = DiskScanItem::atPath(QStringLiteral("/h/Library/Caches/com.spotify.client"), 5, QString());
    // Polish is in use only while the row is built. The overflow line is stored as finished text,
    // so it still reads Polish below after English is back, whereas the title is kept as a key. A
    // row has to be rebuilt to follow a language change.
    Settings::shared().setLanguage(AppLanguage::polish);
    const SmartCleanCategoryRow row =
        SmartCleanPresenter::categoryRow(category("caches", true, std::move(items)));
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(row.itemCount, 50'000);
    // The total covers all items, not the 12 shown: 5 bytes for the replaced first item plus 2 for
    // each of the other 49,999, which is 100,003.
    EXPECT_EQ(row.sizeBytes, 5 + 2 * 49'999);
    const QList<CleanupItemRow>& shown = row.items;
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown[0].label, QStringLiteral("Spotify"));
    EXPECT_EQ(shown[11].path, QStringLiteral("/h/Library/Caches/c11"));
    EXPECT_EQ(row.overflowText, QStringLiteral("+ 49988 więcej..."));
    EXPECT_EQ(row.titleKey, QStringLiteral("categoryCaches"));
}

TEST_F(CleanupHubPresenterTest, DeleteAreaProgressAndMarks)
{
    using namespace SmartCleanPresenter;
    // The first flag is a running deletion, the second an open confirmation. A running deletion
    // wins when both are set, so the confirm buttons can't stay on screen while items are being
    // removed.
    EXPECT_EQ(deleteArea(false, false), DeleteArea::row);
    EXPECT_EQ(deleteArea(false, true), DeleteArea::confirmation);
    EXPECT_EQ(deleteArea(true, false), DeleteArea::progress);
    EXPECT_EQ(deleteArea(true, true), DeleteArea::progress);

    EXPECT_FALSE(canDelete(0));
    EXPECT_TRUE(canDelete(1));

    EXPECT_EQ(progressFraction(0, 0), 0.0);
    // A total of zero gives 0.0 whatever the done count is, which keeps the division from
    // producing infinity or not-a-number for the progress bar.
    EXPECT_EQ(progressFraction(5, 0), 0.0);
    EXPECT_EQ(progressFraction(3, 4), 0.75);
    EXPECT_EQ(progressText(0, 0, 0), QStringLiteral("Deleted 0 of 0 · freed Zero KB"));
    // Sizes use decimal units: 1,500,000 bytes read as 1.5 MB.
    EXPECT_EQ(progressText(3, 7, 1'500'000), QStringLiteral("Deleted 3 of 7 · freed 1.5 MB"));

    const std::tuple<CategorySelectionState, const char*, bool> marks[] = {
        {CategorySelectionState::all, "checkmark.square.fill", true},
        {CategorySelectionState::partial, "minus.square.fill", true},
        {CategorySelectionState::none, "square", false},
    };
    for (const auto& [state, symbol, accent] : marks) {
        const SelectionMark mark = selectionMark(state);
        EXPECT_EQ(mark.symbol, QLatin1String(symbol));
        EXPECT_EQ(mark.accent, accent);
    }
    EXPECT_EQ(itemMark(true), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(itemMark(false), QStringLiteral("circle"));
}

// A plain TEST without the fixture, so SetUp does not run here and the language may be whatever
// was set last. That is why the test saves it first and puts it back at the end.
TEST(CleanupHubPresenterFateTest, EachFateHasItsTextInEnglishAndPolish)
{
    using Fate = JunkRemoval::Fate;
    struct Case
    {
        AppLanguage language;
        Fate fate;
        const char* text;
    };
    const Case cases[] = {
        {AppLanguage::english, Fate::movedToTrash, "moved to the Trash"},
        {AppLanguage::english, Fate::removedForGood, "removed for good"},
        {AppLanguage::english, Fate::movedToTrashOrRemoved,
         "moved to the Trash, or removed for good where the Trash refuses"},
        {AppLanguage::polish, Fate::movedToTrash, "do Kosza"},
        {AppLanguage::polish, Fate::removedForGood, "usunięte trwale"},
        {AppLanguage::polish, Fate::movedToTrashOrRemoved, "do Kosza, a gdy Kosz odmówi – usunięte trwale"},
    };
    const AppLanguage before = Settings::shared().language();
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        EXPECT_EQ(SmartCleanPresenter::fateText(c.fate), QString::fromUtf8(c.text)) << c.text;
    }
    Settings::shared().setLanguage(before);
}

TEST_F(CleanupHubPresenterTest, TheConfirmationNamesWhatGoesAndWhatIsEmptiedForGood)
{
    // Declared before the model, so it is destroyed after it and outlives the services handed
    // over.
    ScriptedServices fake;
    DiskScanItem homeTrash = DiskScanItem::atPath(QStringLiteral("/h/.local/share/Trash"), 400,
                                                  QStringLiteral("Kosz systemowy"), true);
    DiskScanItem volumeTrash = DiskScanItem::atPath(QStringLiteral("/media/u/USB/.Trash-1000"), 90,
                                                    QStringLiteral("Kosz dysku USB"), true);
    fake.categories = {
        category("caches", true, {junk("/h/.cache/a", 100), junk("/h/.cache/b", 50)}),
        category("installers", false, {junk("/h/Downloads/x.dmg", 7)}, "categoryInstallers"_key),
        category("trash", false, {homeTrash, volumeTrash}, "categoryTrash"_key),
    };
    DiskScanModel model(fake.services());
    model.startScanIfNeeded(true);
    // The scan finishes asynchronously, so the test waits for it. The check is fatal because the
    // lines below index the delivered categories, 0 for the caches and 2 for the trash, in the
    // order scripted above.
    ASSERT_TRUE(waitUntil([&] { return !model.isScanning(); }));
    const DiskScanCategory& caches = model.categories()[0];
    const DiskScanCategory& trash = model.categories()[2];

    // No Trash item selected: the category lines only, no red line.
    model.toggleItemSelection(caches.items[1], caches);
    // The confirmation is a snapshot of the selection at this moment, so it is built anew after
    // later toggles.
    auto confirmation = SmartCleanPresenter::deleteConfirmation(model);
    using Line = SmartCleanPresenter::DeleteConfirmation::Line;
    // Both cache items start out selected, and toggling the 50-byte one off leaves 100. The
    // installers and the trash have nothing selected and so get no line, rather than a line with
    // zero.
    EXPECT_EQ(confirmation.categories, (std::vector<Line>{{"categoryCaches"_key, 100}}));
    EXPECT_TRUE(confirmation.trashLabels.isEmpty());
    EXPECT_EQ(SmartCleanPresenter::emptiedForGoodText(confirmation.trashLabels), QString());
    // Everything moves to the Trash: the message may say the Trash keeps it.
    EXPECT_EQ(
        SmartCleanPresenter::confirmationMessage(confirmation, 100),
        QStringLiteral(
            "Items will be moved to the Trash (not permanently deleted). You'll free about 100 bytes."));

    // One Trash item of two: its label alone, in the red line.
    model.toggleItemSelection(volumeTrash, trash);
    confirmation = SmartCleanPresenter::deleteConfirmation(model);
    // The trash line sums the selected item alone, 90 of 490 bytes, and carries its own fate. The
    // 190 passed to the message below is 100 + 90.
    EXPECT_EQ(confirmation.categories,
              (std::vector<Line>{{"categoryCaches"_key, 100},
                                 {"categoryTrash"_key, 90, JunkRemoval::Fate::removedForGood}}));
    EXPECT_EQ(confirmation.trashLabels, QStringList{QStringLiteral("Kosz dysku USB")});
    EXPECT_EQ(SmartCleanPresenter::emptiedForGoodText(confirmation.trashLabels),
              QStringLiteral("Emptied for good, not moved to the Trash: Kosz dysku USB"));
    // Not all of it goes to the Trash: no line says it does, each says its own fate.
    EXPECT_EQ(SmartCleanPresenter::confirmationMessage(confirmation, 190),
              QStringLiteral("You'll free about 190 bytes."));
    // One of two trash items is selected here. The first toggle clears this partial selection and
    // the second selects everything, which is why both labels appear below.
    model.toggleCategorySelection(trash);
    model.toggleCategorySelection(trash);
    confirmation = SmartCleanPresenter::deleteConfirmation(model);
    // The language changes after the confirmation was built. The sentence is translated when its
    // text is asked for, while the labels are the items' own names and stay as they are.
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(SmartCleanPresenter::emptiedForGoodText(confirmation.trashLabels),
              QStringLiteral("Opróżnione trwale, bez przenoszenia do Kosza: Kosz systemowy, Kosz dysku USB"));
}

TEST_F(CleanupHubPresenterTest, ZoneCardsListFourItemsIdleAndAskBeforeEveryDestructiveAction)
{
    using namespace SpaceHogsPresenter;
    // Without the second flag the list is capped at four, so 7 items show 4 and 3 show 3. With it
    // the whole list is shown.
    EXPECT_EQ(shownItemCount(7, false), 4);
    EXPECT_EQ(shownItemCount(3, false), 3);
    EXPECT_EQ(shownItemCount(7, true), 7);
    EXPECT_EQ(shownItemCount(0, true), 0);
    EXPECT_FALSE(showsTotalBanner(0));
    EXPECT_TRUE(showsTotalBanner(1));

    const auto names = [](const ZoneOffer& offer, bool confirming) {
        QStringList result;
        for (const ZoneButtonSpec& spec : zoneButtons(offer, confirming))
            result.append(rawValue(spec.button));
        return result;
    };
    // The four flags offer, in order, reveal, clean, prune and empty trash, as the expected
    // buttons below show. Swapping two of them would still compile.
    const ZoneOffer tableZone{true, true, false, false};
    const ZoneOffer snapshots{false, false, true, false};
    const ZoneOffer trash{true, false, false, true};
    EXPECT_EQ(names(tableZone, false), (QStringList{"reveal", "clean"}));
    // Confirming replaces the destructive button with a cancel and confirm pair, and reveal keeps
    // its place in front. The index 2 used for the style checks below is therefore the confirm
    // button.
    EXPECT_EQ(names(tableZone, true), (QStringList{"reveal", "cancel", "confirmClean"}));
    EXPECT_EQ(names(snapshots, false), (QStringList{"prune"}));
    EXPECT_EQ(names(snapshots, true), (QStringList{"cancel", "confirmPrune"}));
    EXPECT_EQ(names(trash, false), (QStringList{"reveal", "emptyTrash"}));
    EXPECT_EQ(names(trash, true), (QStringList{"reveal", "cancel", "confirmEmptyTrash"}));
    // A zone that offers nothing to destroy never shows a cancel button.
    EXPECT_EQ(names(ZoneOffer{true, false, false, false}, true), QStringList{"reveal"});

    // The looks: the accent pill, the Trash's red pill, and the red pills that act.
    const auto idle = zoneButtons(trash, false);
    EXPECT_EQ(idle[1].style, (PillStyle{PillKind::Red, 11, 0.16, 0.4}));
    EXPECT_EQ(zoneButtons(tableZone, false)[1].style, (PillStyle{PillKind::Accent, 11, 0.2, 0.5}));
    EXPECT_EQ(zoneButtons(tableZone, true)[2].style, (PillStyle{PillKind::Red, 10.5, 0.2, 0.5}));
    EXPECT_EQ(zoneButtons(tableZone, true)[2].titleKey, QStringLiteral("spaceHogsZoneClean"));
    for (ZoneButton button : {ZoneButton::clean, ZoneButton::prune, ZoneButton::emptyTrash})
        EXPECT_TRUE(asksForConfirmation(button));
    // The confirming button must not ask again, or the action behind it could not be reached.
    for (ZoneButton button : {ZoneButton::reveal, ZoneButton::cancel, ZoneButton::confirmClean})
        EXPECT_FALSE(asksForConfirmation(button));
}
