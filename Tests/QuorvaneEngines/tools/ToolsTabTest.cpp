/*
 * Checks which tools a search query and a category chip leave visible, and how the chips are
 * named. A tool is shown when both its category and its keywords match, and the result keeps the
 * order of the tool table. Chips carry two strings: a title in the interface language and a fixed
 * identifier that is turned back into the enum value. The last test changes the shared language
 * setting, so it restores English at its end.
 */
#include "tools/ToolsTab.h"
#include "apps/AppsSubTab.h"
#include "preferences/Settings.h"
#include "ToolsPresenter.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// The sources hold Polish and Cyrillic letters as UTF-8 bytes, so the encoding is named here
// explicitly.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// A query matches as a piece of a tool's keyword text, even in the middle of a word. The rows pin
// side effects of that rule, so a change to the keywords can alter rows that seem unrelated.
TEST(ToolsTabTest, SearchFilterFollowsTheKeywordTable)
{
    struct Case
    {
        const char* query;
        QStringList shown;
    };
    // In the order of the tool table; the loop below collects identifiers in that order and
    // compares whole lists.
    const QStringList all = {"spotlight", "cache",   "actions",   "timemachine", "shredder",  "privacy",
                             "battery",   "network", "keepawake", "extensions",  "loginitems"};
    // A query of blanks shows everything, but once it holds another character its spaces take part
    // in the match: "RAM" finds two tools, " ram" one and "ram  " none.
    const Case cases[] = {
        {"", all},
        {"   ", all},
        {"\t \u00a0", all},                 // tabs and every kind of space are blank
        {"RAM", {"actions", "loginitems"}}, // "programy" holds "ram"
        {"dns", {"actions", "network"}},
        {"quicklook", {"cache", "extensions"}},
        {"pliki", {"shredder", "privacy"}},
        {"doctor", {"spotlight", "network"}},
        {"system", {"extensions"}},
        {" ram", {"actions"}}, // only the actions keywords have a space before "ram"
        {"ram  ", {}},         // the query is not trimmed for matching
        {"SIEĆ", {"network"}}, // Polish capitals are lowered
        {"\n", {}},            // a line break is not white space here
        {"xyz", {}},
    };
    for (const Case& c : cases) {
        QStringList shown;
        for (const ToolsTab::Tool& tool : ToolsTab::tools()) {
            if (ToolsTab::shouldShowTool(tool.identifier, u(c.query)))
                shown.append(tool.identifier);
        }
        EXPECT_EQ(shown, c.shown) << "query: " << c.query;
        // The list function with the category "all" must agree with asking for each tool
        // separately.
        EXPECT_EQ(ToolsTab::presentTools(u(c.query), ToolsCategory::all), c.shown) << "query: " << c.query;
    }
}

// An identifier missing from the keyword table is not filtered out, whatever the query is.
TEST(ToolsTabTest, UnknownIdentifierAlwaysPasses)
{
    EXPECT_TRUE(ToolsTab::shouldShowTool("notATool", "anything"));
    EXPECT_TRUE(ToolsTab::shouldShowTool("notATool", ""));
}

// Both conditions must hold. "pliki" finds the shredder and privacy tools, but neither belongs to
// the system category, so the list is empty. The four categories hold 3 + 3 + 3 + 2 tools, which
// makes up the full list of 11.
TEST(ToolsTabTest, CategoryAndSearchTogether)
{
    EXPECT_EQ(ToolsTab::presentTools("dns", ToolsCategory::hardwareNetwork), QStringList{"network"});
    EXPECT_EQ(ToolsTab::presentTools("", ToolsCategory::hardwareNetwork),
              (QStringList{"battery", "network", "keepawake"}));
    EXPECT_EQ(ToolsTab::presentTools("", ToolsCategory::maintenance),
              (QStringList{"spotlight", "cache", "actions"}));
    EXPECT_EQ(ToolsTab::presentTools("", ToolsCategory::diskPrivacy),
              (QStringList{"timemachine", "shredder", "privacy"}));
    EXPECT_EQ(ToolsTab::presentTools("", ToolsCategory::systemStartup),
              (QStringList{"extensions", "loginitems"}));
    EXPECT_EQ(ToolsTab::presentTools("pliki", ToolsCategory::systemStartup), QStringList{});
    EXPECT_FALSE(ToolsTab::isPresent("battery", "", ToolsCategory::maintenance));
}

// The Polish names are identifiers as well as words, so they must convert to the enum value and
// back without change.
TEST(ToolsTabTest, ChipRawValuesAndSymbols)
{
    // Both lists follow the order of allCases, because the loop pairs them by index.
    const QStringList raw = {u("Wszystkie"), u("Konserwacja"), u("Dysk & Pliki"), u("Sprzęt & Sieć"),
                             u("System")};
    const QStringList symbols = {"square.grid.2x2", "sparkles", "internaldrive", "network", "gearshape.2"};
    for (std::size_t i = 0; i < ToolsCategories::allCases.size(); ++i) {
        const ToolsCategory category = ToolsCategories::allCases[i];
        EXPECT_EQ(ToolsCategories::rawValue(category), raw[qsizetype(i)]);
        EXPECT_EQ(ToolsCategories::symbol(category), symbols[qsizetype(i)]);
        EXPECT_EQ(ToolsCategories::fromRawValue(raw[qsizetype(i)]), category);
    }
    // Conversion is exact: neither a lower-case first letter nor a trailing space, as in the
    // sub-tab check below, is accepted.
    EXPECT_FALSE(ToolsCategories::fromRawValue("wszystkie").has_value());

    const QStringList subTabs = {u("Deinstalator"), u("Języki aplikacji"), u("Projekty Dev")};
    for (std::size_t i = 0; i < AppsSubTabs::allCases.size(); ++i)
        EXPECT_EQ(AppsSubTabs::fromRawValue(subTabs[qsizetype(i)]), AppsSubTabs::allCases[i]);
    EXPECT_FALSE(AppsSubTabs::fromRawValue("Deinstalator ").has_value());
    EXPECT_EQ(AppsSubTabs::symbol(AppsSubTab::languages), "globe");
}

// Switches the language under one living presenter and checks that the titles follow while the
// identifiers stay.
TEST(ToolsTabTest, ChipsShowTitlesInTheInterfaceLanguageAndKeepTheirIdentifiers)
{
    struct Case
    {
        AppLanguage language;
        QStringList categories;
        QStringList subTabs;
    };
    // The Polish row at index 1 has a second use: its titles equal the identifiers, and the checks
    // in the loop refer to it by that index, so it must keep its place.
    const Case cases[] = {
        {AppLanguage::english,
         {"All", "Maintenance", "Disk & Files", "Hardware & Network", "System"},
         {"Uninstaller", "App Languages", "Dev Projects"}},
        {AppLanguage::polish,
         {u("Wszystkie"), u("Konserwacja"), u("Dysk & Pliki"), u("Sprzęt & Sieć"), u("System")},
         {u("Deinstalator"), u("Języki aplikacji"), u("Projekty Dev")}},
        {AppLanguage::russian,
         {u("Все"), u("Обслуживание"), u("Диск и файлы"), u("Железо и сеть"), u("Система")},
         {u("Удаление"), u("Языки приложений"), u("Dev-проекты")}},
    };
    ToolsPresenter presenter;
    int chipChanges = 0;
    // Connected before the first switch, so that each of the three language settings is counted.
    QObject::connect(&presenter, &ToolsPresenter::chipsChanged, [&] { ++chipChanges; });
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        SCOPED_TRACE(AppLanguages::rawValue(c.language).toStdString());
        QStringList categories, categoryNames, subTabs, subTabIDs;
        for (const ToolsCategoryChip& chip : presenter.toolsCategories()) {
            categories.append(chip.title);
            categoryNames.append(chip.name);
            // The name, not the translated title, is what must lead back to the chip's category.
            EXPECT_EQ(ToolsCategories::fromRawValue(chip.name), chip.category);
        }
        for (const AppsSubTabChip& chip : presenter.appsSubTabs()) {
            subTabs.append(chip.title);
            subTabIDs.append(chip.name);
            EXPECT_EQ(AppsSubTabs::fromRawValue(chip.name), chip.subTab);
        }
        EXPECT_EQ(categories, c.categories);
        EXPECT_EQ(subTabs, c.subTabs);
        // The identifiers the window keeps are the same in every language.
        EXPECT_EQ(categoryNames, cases[1].categories);
        EXPECT_EQ(subTabIDs, cases[1].subTabs);
    }
    // One notification for each language setting, three in all; more would mean repeated updates
    // and fewer would leave old titles on screen.
    EXPECT_EQ(chipChanges, int(std::size(cases)));
    // This test has no fixture to restore the shared setting. The checks above are EXPECTs, which
    // don't leave the test, so this line is reached even after a failed one.
    Settings::shared().setLanguage(AppLanguage::english);
}
