/*
 * Checks how the user's list of protected process names is edited: the removal rule by itself,
 * then adding and removing through SettingsViewModel with the stored list compared afterwards.
 * Adding takes the path of the settings screen, from the field's text through its add signal and
 * the view model into the store. The table also pins who does what: the field trims and hands
 * over, while lower-casing and the refusal of duplicates and built-in names come after the
 * hand-over.
 */
#include "settings/ProtectedPatternRules.h"
#include "GuardianAddPatternFieldModel.h"
#include "SettingsViewModel.h"
#include "SpacesAndTabs.h"
#include "TemporarySettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;

TEST(ProtectedPatternRulesTest, RemovingTakesEveryEqualEntryAndKeepsTheOrder)
{
    const QStringList list = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"),
                              QStringLiteral("c")};
    EXPECT_EQ(ProtectedPatternRules::removing(list, QStringLiteral("a")),
              (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    // The comparison respects case, so "A" matches nothing and the list comes back unchanged.
    EXPECT_EQ(ProtectedPatternRules::removing(list, QStringLiteral("A")), list);
}

// The field and the panel's add action together, as the user meets them: what is typed,
// what the store holds afterwards and what stays in the field.
TEST(ProtectedPatternRulesTest, FieldAndAddActionTable)
{
    // The lists are the complete stored list before and after the commit; fieldAfter is the text
    // left in the field.
    struct Case
    {
        const char* name;
        QStringList before;
        QString typed;
        QStringList after;
        QString fieldAfter;
    };
    const QStringList none;
    const QStringList mine = {QStringLiteral("myapp")};
    // With {myapp} stored, " MYAPP" is handed over as "MYAPP", becomes "myapp", is found in the
    // list and is not added again. The field is emptied all the same, because it had something to
    // hand over.
    const Case cases[] = {
        {"built-in after trimming, field emptied", none, QStringLiteral("  Docker "), none, QString()},
        {"stored lower-cased at the end", none, QStringLiteral("MyApp"), mine, QString()},
        {"appended after the others",
         mine,
         QStringLiteral("Server"),
         {QStringLiteral("myapp"), QStringLiteral("server")},
         QString()},
        {"duplicate refused, field emptied", mine, QStringLiteral("myapp"), mine, QString()},
        {"duplicate after lower-casing refused", mine, QStringLiteral(" MYAPP"), mine, QString()},
        {"white space only keeps the field", mine, QStringLiteral("   "), mine, QStringLiteral("   ")},
        {"tabs and wide spaces only keep the field", none, QString::fromUtf8("\t\u3000"), none,
         QString::fromUtf8("\t\u3000")},
        {"built-in outside the sample refused", none, QStringLiteral("npm"), none, QString()},
        {"inner space kept", none, QStringLiteral("my app"), {QStringLiteral("my app")}, QString()},
        {"dots and dashes kept", none, QStringLiteral("My.App-2"), {QStringLiteral("my.app-2")}, QString()},
        {"Unicode lower-casing", none, QString::fromUtf8("ŻÓŁW"), {QString::fromUtf8("żółw")}, QString()},
        {"a line break is not white space",
         none,
         QStringLiteral("Edge\n"),
         {QStringLiteral("edge\n")},
         QString()},
    };
    for (const Case& c : cases) {
        // Each row gets its own store, view model and field, so no entry or typed text carries
        // over to the next.
        test::TemporarySettings store;
        store.settings().setProtectedProcessNames(c.before);
        SettingsViewModel viewModel(store.settings(), SettingsScreenServices{});
        GuardianAddPatternFieldModel field;
        QObject::connect(&field, &GuardianAddPatternFieldModel::add, &viewModel,
                         &SettingsViewModel::addProtectedPattern);
        QSignalSpy handedOver(&field, &GuardianAddPatternFieldModel::add);

        field.setInputText(c.typed);
        // Committing is possible exactly when trimming leaves something. For the rows of white
        // space, commit() below therefore sends nothing and leaves the text alone.
        EXPECT_EQ(field.canCommit(), !platform::SpacesAndTabs::trimmed(c.typed).isEmpty()) << c.name;
        field.commit();

        EXPECT_EQ(store.settings().protectedProcessNames(), c.after) << c.name;
        // Compares the stored value too, so a change held only in memory would fail.
        EXPECT_EQ(store.stored(QStringLiteral("protectedProcessNames")).toStringList(), c.after) << c.name;
        EXPECT_EQ(field.inputText(), c.fieldAfter) << c.name;
        // The field hands over the trimmed text, not lower-cased; white space never reaches it.
        if (platform::SpacesAndTabs::trimmed(c.typed).isEmpty()) {
            EXPECT_TRUE(handedOver.isEmpty()) << c.name;
        } else {
            // An ASSERT, because reading the first entry below needs the signal to have been sent.
            ASSERT_EQ(handedOver.size(), 1) << c.name;
            EXPECT_EQ(handedOver.at(0).at(0).toString(), platform::SpacesAndTabs::trimmed(c.typed)) << c.name;
        }
    }
}

TEST(ProtectedPatternRulesTest, RemoveActionStoresTheShorterList)
{
    test::TemporarySettings store;
    store.settings().setProtectedProcessNames({QStringLiteral("myapp"), QStringLiteral("agent")});
    SettingsViewModel viewModel(store.settings(), SettingsScreenServices{});
    viewModel.removeProtectedPattern(QStringLiteral("myapp"));
    EXPECT_EQ(store.stored(QStringLiteral("protectedProcessNames")).toStringList(),
              QStringList{QStringLiteral("agent")});
    // Taking out the last entry leaves an empty list.
    viewModel.removeProtectedPattern(QStringLiteral("agent"));
    EXPECT_TRUE(store.settings().protectedProcessNames().isEmpty());
}
