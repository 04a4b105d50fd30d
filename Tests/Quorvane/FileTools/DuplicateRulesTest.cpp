/*
 * Checks the small rules behind the duplicate finder without touching the disk: the kind of a file
 * by its name, the file a keep rule spares, and the short form of a path under the home folder.
 * Most cases sit in tables of input and expected result, and each failure prints the input or
 * result it belongs to. Groups are built by hand from a path and a year. The title checks change
 * the language shared by the whole process and end by setting English again.
 */
#include "file-tools/DuplicateAutoSelectRule.h"
#include "FileCategory.h"
#include "file-tools/HomeAbbreviation.h"
#include "texts/LocalizedKey.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

TEST(FileCategoryTest, ClassifiesByTheLastExtensionInAnyCase)
{
    // The edge cases are names where a dot does not start an extension: a leading dot, a dot at
    // the very end and a dot in a folder's name all give other. With several extensions the last
    // one decides, so a.tar.gz goes by gz and x.txt.download by download.
    const struct
    {
        const char* name;
        FileCategory expected;
    } cases[] = {
        {"/u/a/IMG.JPG", FileCategory::images}, {"clip.Mp4", FileCategory::video},
        {"README", FileCategory::other},        {"/u/a/.hidden", FileCategory::other},
        {"a.tar.gz", FileCategory::archives},   {"x.txt.download", FileCategory::incomplete},
        {"stream.ts", FileCategory::video},     {"slides.key", FileCategory::documents},
        {"setup.pkg", FileCategory::archives},  {"disk.dmg", FileCategory::archives},
        {"art.psd", FileCategory::documents},   {"scene.blend", FileCategory::documents},
        {"name.", FileCategory::other},         {"/u/dir.jpg/file", FileCategory::other},
        {"data.xyz", FileCategory::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileCategories::from(QString::fromUtf8(c.name)), c.expected) << c.name;
}

TEST(FileCategoryTest, OffersEveryKindInOrderWithTitlesAndSymbols)
{
    ASSERT_EQ(FileCategories::allCases.front(), FileCategory::all);
    EXPECT_EQ(FileCategories::rawValue(FileCategory::incomplete), "incomplete");
    EXPECT_EQ(FileCategories::symbol(FileCategory::incomplete), "arrow.down.to.line.circle");
    EXPECT_EQ(FileCategories::titleKey(FileCategory::all), "fileCategoryAll"_key);
    // Each kind must survive the trip to its raw value and back, so two kinds sharing a raw value
    // would fail here.
    for (FileCategory category : FileCategories::allCases)
        EXPECT_EQ(FileCategories::fromRawValue(FileCategories::rawValue(category)), category);
    // Raw values are matched with their exact case, unlike file extensions.
    EXPECT_EQ(FileCategories::fromRawValue("All"), std::nullopt);
}

// Leaves the size unset, since the rules tested here go by path and date.
DuplicateFile dated(const char* path, std::optional<int> year)
{
    DuplicateFile file;
    file.id = QString::fromUtf8(path);
    // Counts 365 days to a year and skips leap days, so 2020 becomes 18,250 days and falls in late
    // December 2019. That is enough here, as only the order of the dates matters.
    if (year)
        file.modifiedDate = DuplicateFile::Date(std::chrono::hours(24 * 365 * (*year - 1970)));
    return file;
}

// Finds the file a rule keeps by elimination, as the one that is missing from the selected copies.
QString kept(DuplicateAutoSelectRule rule, const DuplicateGroup& group)
{
    const auto copies = DuplicateAutoSelectRules::selectCopies(rule, group);
    // Exactly one file must be left over. Without this check, a rule that spared two files could
    // pass whenever the first of them was the expected one.
    EXPECT_EQ(copies.size() + 1, group.files.size());
    for (const DuplicateFile& file : group.files) {
        if (std::none_of(copies.begin(), copies.end(),
                         [&](const DuplicateFile& c) { return c.id == file.id; }))
            return file.id;
    }
    // Reached when a rule selects all the files. The empty id matches no expected path, so the
    // case fails.
    return {};
}

TEST(DuplicateAutoSelectRuleTest, KeepsTheFileEachRuleNames)
{
    using R = DuplicateAutoSelectRule;
    // The oldest file is not first, so a rule that simply keeps the first file fails. The undated
    // one is never kept while dated ones exist, whichever way the rule sorts.
    const DuplicateGroup mixed{
        "g", {dated("/n/2020", 2020), dated("/n/2019", 2019), dated("/n/none", std::nullopt)}};
    // With no dates to compare, both date rules fall back to the first file.
    const DuplicateGroup undated{"g", {dated("/n/first", std::nullopt), dated("/n/second", std::nullopt)}};
    const DuplicateGroup desktopThenDocs{"g", {dated("/h/Desktop/a", 2019), dated("/h/Documents/a", 2020)}};
    // Two files qualify and the first in the group is kept, although the second is older and the
    // one outside is older still.
    const DuplicateGroup twoDocs{
        "g", {dated("/h/x", 2018), dated("/h/Documents/a", 2020), dated("/h/Dokumenty/b", 2019)}};
    const DuplicateGroup polish{"g", {dated("/h/x", 2018), dated("/h/Dokumenty/b", 2019)}};
    // The folder's name is matched with its case, so documents does not count and the oldest file,
    // /h/x, is kept instead.
    const DuplicateGroup lowerCase{"g", {dated("/h/documents/a", 2020), dated("/h/x", 2019)}};

    const struct
    {
        R rule;
        // A reference, so the groups above must stay alive as long as the table.
        const DuplicateGroup& group;
        const char* kept;
    } cases[] = {
        {R::keepOldest, mixed, "/n/2019"},
        {R::keepNewest, mixed, "/n/2020"},
        {R::keepOldest, undated, "/n/first"},
        {R::keepNewest, undated, "/n/first"},
        {R::keepInDocuments, desktopThenDocs, "/h/Documents/a"},
        {R::keepInDocuments, twoDocs, "/h/Documents/a"},
        {R::keepInDocuments, polish, "/h/Dokumenty/b"},
        {R::keepInDocuments, lowerCase, "/h/x"},
        {R::keepInDocuments, mixed, "/n/2019"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kept(c.rule, c.group), QString::fromUtf8(c.kept)) << c.kept;

    // A lone file is never offered for removal, whatever the rule.
    const DuplicateGroup single{"g", {dated("/n/only", 2020)}};
    for (R rule : DuplicateAutoSelectRules::allCases)
        EXPECT_TRUE(DuplicateAutoSelectRules::selectCopies(rule, single).empty());
}

TEST(DuplicateAutoSelectRuleTest, NamesAndTitles)
{
    using R = DuplicateAutoSelectRule;
    EXPECT_EQ(DuplicateAutoSelectRules::fromRawValue("keepInDocuments"), R::keepInDocuments);
    EXPECT_EQ(DuplicateAutoSelectRules::fromRawValue("KeepOldest"), std::nullopt);
    // The checks from here on use EXPECT, which carries on after a failure, so the language is set
    // back at the end even then.
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(DuplicateAutoSelectRules::title(R::keepOldest),
              QStringLiteral("Zachowaj najstarszy (Oryginał)"));
    EXPECT_EQ(DuplicateAutoSelectRules::title(R::keepNewest), QStringLiteral("Zachowaj najnowszy"));
    EXPECT_EQ(DuplicateAutoSelectRules::title(R::keepInDocuments), QStringLiteral("Priorytet: Dokumenty"));
    // The titles follow the interface language; the raw values stay as they are stored.
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(DuplicateAutoSelectRules::title(R::keepOldest), QStringLiteral("Keep oldest (original)"));
    EXPECT_EQ(DuplicateAutoSelectRules::title(R::keepNewest), QStringLiteral("Keep newest"));
    Settings::shared().setLanguage(AppLanguage::french);
    // French puts a no-break space before the colon, written as an escape because it looks like an
    // ordinary space.
    EXPECT_EQ(DuplicateAutoSelectRules::title(R::keepInDocuments), QString::fromUtf8("Priorité\u00a0: Documents"));
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(DuplicateAutoSelectRules::fromRawValue("keepInDocuments"), R::keepInDocuments);
}

TEST(HomeAbbreviationTest, ReplacesOnlyALeadingHomeFolder)
{
    // The home folder must end at a path separator, so /u/alice is not taken for /u/al. The home
    // folder itself stays as it is, a slash at its end makes no difference, and a second
    // occurrence further along the path is kept.
    const struct
    {
        const char* path;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/u/al/x", "/u/al", "~/x"},
        {"/u/alice/x", "/u/al", "/u/alice/x"},
        {"/u/al", "/u/al", "/u/al"},
        {"/data/u/al/x", "/u/al", "/data/u/al/x"},
        {"/u/al/u/al/x", "/u/al/", "~/u/al/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(abbreviatingHome(QString::fromUtf8(c.path), QString::fromUtf8(c.home)),
                  QString::fromUtf8(c.shown))
            << c.path;
}

} // namespace
