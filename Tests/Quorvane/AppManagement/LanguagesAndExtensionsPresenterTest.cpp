// The texts and decisions of the language pruner and extensions screens, and their screen
// state over fixture machines.

#include "apps/AppLanguagePruner.h"
#include "apps/AppLanguagePrunerPresenter.h"
#include "AppLanguagePrunerScreenModel.h"
#include "ByteCountFormatter.h"
#include "EventWait.h"
#include "apps/ExtensionsManagerPresenter.h"
#include "ExtensionsManagerScreenModel.h"
#include "InLanguage.h"
#include "PluginTreeFixture.h"
#include "RowChangeLog.h"
#include "fake/FakeFileRevealer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace P = AppLanguagePrunerPresenter;
namespace E = ExtensionsManagerPresenter;

namespace {

PrunableApp app(const QString& name, qint64 bytes, QStringList kept = {}, int prunable = 3)
{
    PrunableApp made;
    made.id = "/Applications/" + name + ".app";
    made.name = name;
    made.path = made.id;
    made.totalBytes = bytes;
    for (int i = 0; i < prunable; ++i)
        made.prunableLanguages.append(made.id + QString("/Contents/Resources/%1.lproj").arg(i));
    made.keptLanguages = std::move(kept);
    return made;
}

QStringList names(const std::vector<PrunableApp>& apps)
{
    QStringList list;
    for (const PrunableApp& each : apps)
        list.append(each.name);
    return list;
}

ExtensionItem item(const QString& name, ExtensionCategory category)
{
    return {"/Library/" + name, name, "/Library/" + name, category, 10};
}

} // namespace

TEST(LanguagesAndExtensionsPresenterTest, SearchesNamesAndSelectsTheVisible)
{
    const InLanguage polish(AppLanguage::polish);
    const std::vector<PrunableApp> apps{app("Photo Studio", 9'000'000), app("Mail", 2'000'000),
                                        app("Studio One", 1'000'000)};
    const struct
    {
        const char* query;
        QStringList visible;
    } searches[] = {
        {"", {"Photo Studio", "Mail", "Studio One"}},
        {"   ", {"Photo Studio", "Mail", "Studio One"}},
        {"studio", {"Photo Studio", "Studio One"}},
        {"Studio ", {"Studio One"}},
        {"zzz", {}},
    };
    for (const auto& search : searches)
        EXPECT_EQ(names(P::filteredApps(apps, search.query)), search.visible) << search.query;

    const QSet<QString> all{apps[0].id, apps[1].id, apps[2].id};
    const auto studios = P::filteredApps(apps, "studio");
    EXPECT_TRUE(P::allVisibleSelected(studios, all));
    EXPECT_EQ(P::selectVisibleTitle(true), "Odznacz widoczne");
    EXPECT_EQ(P::selectVisibleSymbol(true), "square");
    // Deselects exactly the visible ones; again selects them again.
    EXPECT_EQ(P::toggledVisible(studios, all), QSet<QString>{apps[1].id});
    EXPECT_EQ(P::toggledVisible(studios, {apps[1].id}), all);

    // Nothing visible: the button offers to select and changes nothing.
    const auto none = P::filteredApps(apps, "zzz");
    EXPECT_FALSE(P::allVisibleSelected(none, all));
    EXPECT_EQ(P::selectVisibleTitle(false), "Zaznacz widoczne");
    EXPECT_EQ(P::selectVisibleSymbol(false), "checkmark.square");
    EXPECT_EQ(P::toggledVisible(none, {apps[1].id}), QSet<QString>{apps[1].id});
    EXPECT_EQ(P::foundText(int(none.size())), "Znaleziono: 0 aplikacji");

    // The bottom bar counts hidden selected applications too.
    const P::Selection chosen = P::selection(apps, {apps[0].id, apps[2].id});
    EXPECT_EQ(chosen.count, 2);
    EXPECT_EQ(chosen.bytes, 10'000'000);
    EXPECT_EQ(P::selectedText(chosen.count), QString::fromUtf8("Zaznaczono: 2 programów"));
    EXPECT_EQ(P::recoverableText(chosen.bytes), "Odzyskasz: " + platform::formatByteCount(10'000'000));
    EXPECT_EQ(P::confirmationMessage(chosen), QString::fromUtf8("Zaznaczono: 2 programów\nOdzyskasz: ") +
                                                  platform::formatByteCount(10'000'000));
    EXPECT_TRUE(P::canPrune(chosen, false));
    EXPECT_FALSE(P::canPrune(chosen, true));
    const P::Selection nothing = P::selection(apps, {});
    EXPECT_FALSE(P::canPrune(nothing, false));
    EXPECT_EQ(P::selectedText(nothing.count), QString::fromUtf8("Zaznaczono: 0 programów"));
}

TEST(LanguagesAndExtensionsPresenterTest, LanguageTextNamesUpToThreeKeptFolders)
{
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(P::languageText(app("A", 1, {}, 4)), QString::fromUtf8("4 zbędnych języków (zachowano: )"));
    EXPECT_EQ(P::languageText(app("A", 1, {"Base", "en"}, 12)),
              QString::fromUtf8("12 zbędnych języków (zachowano: Base, en)"));
    EXPECT_EQ(P::languageText(app("A", 1, {"Base", "en", "pl", "de"})),
              QString::fromUtf8("3 zbędnych języków (zachowano: Base, en, pl)"));
    EXPECT_EQ(P::state(true, true), P::State::scanning);
    EXPECT_EQ(P::state(false, true), P::State::results);
    EXPECT_EQ(P::state(false, false), P::State::empty);
}

TEST(LanguagesAndExtensionsPresenterTest, CategoryPillsCountEveryItem)
{
    const InLanguage polish(AppLanguage::polish);
    const std::vector<ExtensionItem> items{item("A", ExtensionCategory::audioPlugin),
                                           item("B", ExtensionCategory::mailPlugin),
                                           item("C", ExtensionCategory::audioPlugin)};
    const struct
    {
        ExtensionCategory category;
        const char* title;
        const char* symbol;
    } pills[] = {
        {ExtensionCategory::audioPlugin, "Audio (2)", "waveform"},
        {ExtensionCategory::finderService, "Usługi (0)", "filemenu.and.selection"},
        {ExtensionCategory::quickLook, "QuickLook (0)", "eye.circle"},
        {ExtensionCategory::spotlight, "Spotlight (0)", "magnifyingglass.circle"},
        {ExtensionCategory::preferencePane, "Preferencje (0)", "switch.2"},
        {ExtensionCategory::mailPlugin, "Mail (1)", "envelope.fill"},
    };
    for (std::size_t i = 0; i < std::size(pills); ++i) {
        EXPECT_EQ(ExtensionCategories::allCases[i], pills[i].category);
        EXPECT_EQ(E::pillTitle(pills[i].category, items), QString::fromUtf8(pills[i].title));
        EXPECT_EQ(E::symbol(pills[i].category), pills[i].symbol);
        EXPECT_EQ(ExtensionCategories::fromRawValue(ExtensionCategories::rawValue(pills[i].category)),
                  pills[i].category);
    }
    EXPECT_EQ(E::itemsOf(items, ExtensionCategory::audioPlugin).size(), 2u);
    EXPECT_EQ(E::content(true, items), E::Content::scanning);
    EXPECT_EQ(E::content(false, items), E::Content::list);
    EXPECT_EQ(E::content(false, {}), E::Content::empty);
    EXPECT_EQ(E::confirmationMessage("Synth"),
              QString::fromUtf8("Czy na pewno chcesz przenieść wtyczkę 'Synth' do Kosza?"));
}

TEST(LanguagesAndExtensionsPresenterTest, PruneAsksFirstAndCancellingChangesNothing)
{
    const InLanguage polish(AppLanguage::polish);
    PluginTreeFixture tree;
    const QString bundle = PluginTreeFixture::appWithLanguages(
        tree.system("Applications"), "Editor.app", {{"fr", 300'000}, {"ja", 300'000}, {"ko", 300'000}});
    AppLanguagePruner pruner(tree.prunerEnvironment());
    AppLanguagePrunerScreenModel screen(pruner);
    EXPECT_EQ(screen.state(), AppLanguagePrunerScreenModel::State::Empty);
    screen.appear();
    EXPECT_EQ(screen.state(), AppLanguagePrunerScreenModel::State::Scanning);
    EXPECT_FALSE(screen.showsRefresh());
    ASSERT_TRUE(waitUntil([&] { return screen.state() == AppLanguagePrunerScreenModel::State::Results; }));
    EXPECT_TRUE(screen.canPrune());

    screen.requestPrune();
    ASSERT_TRUE(screen.isConfirmingPrune());
    EXPECT_EQ(screen.confirmationMessage(),
              QString::fromUtf8("Zaznaczono: 1 programów\nOdzyskasz: ") + platform::formatByteCount(900'000));
    screen.cancelPrune();
    EXPECT_FALSE(screen.isConfirmingPrune());
    EXPECT_FALSE(pruner.isPruning());
    spinFor(std::chrono::milliseconds(30));
    EXPECT_TRUE(tree.trashed().isEmpty());

    // A list is there: showing the screen again starts nothing.
    screen.appear();
    EXPECT_FALSE(pruner.isScanning());

    // Nothing selected: nothing to ask about. The row changes in place.
    RowChangeLog rows(*screen.rowList());
    screen.toggleVisible();
    EXPECT_EQ(rows.log, QStringList{"~0..0 selected"});
    EXPECT_FALSE(screen.canPrune());
    screen.requestPrune();
    EXPECT_FALSE(screen.isConfirmingPrune());
    screen.toggleVisible();

    screen.requestPrune();
    screen.confirmPrune();
    EXPECT_TRUE(pruner.isPruning());
    ASSERT_TRUE(waitUntil([&] { return !pruner.isPruning() && !pruner.isScanning(); }));
    EXPECT_EQ(tree.trashed().size(), 3);
    EXPECT_EQ(screen.state(), AppLanguagePrunerScreenModel::State::Empty);
    EXPECT_FALSE(PluginTreeFixture::present(bundle + "/Contents/Resources/fr.lproj"));
}

TEST(LanguagesAndExtensionsPresenterTest, ExtensionsScreenKeepsCountsWhileScanningAndAsksBeforeMoving)
{
    const InLanguage polish(AppLanguage::polish);
    PluginTreeFixture tree;
    PluginTreeFixture::sparseFile(tree.system("Library/Audio/Plug-Ins/VST/Synth.vst"), 500);
    PluginTreeFixture::sparseFile(tree.home("Library/QuickLook/Peek.qlgenerator"), 50);
    ExtensionsManager manager(tree.extensionsEnvironment());
    platform::FakeFileRevealer revealer;
    ExtensionsManagerScreenModel screen(manager, revealer);
    screen.appear();
    ASSERT_TRUE(waitUntil([&] { return !manager.isScanning(); }));
    EXPECT_EQ(screen.content(), ExtensionsManagerScreenModel::Content::List);
    EXPECT_EQ(screen.pills().front().title, "Audio (1)");

    screen.setSelectedCategory(ExtensionCategory::spotlight);
    EXPECT_EQ(screen.content(), ExtensionsManagerScreenModel::Content::Empty);
    screen.setSelectedCategory(ExtensionCategory::quickLook);
    ASSERT_EQ(screen.rows().size(), 1u);
    const QString id = screen.rows().front().id;

    screen.reveal(id);
    EXPECT_EQ(revealer.revealed, QStringList{tree.home("Library/QuickLook/Peek.qlgenerator")});

    screen.askToTrash(id);
    ASSERT_TRUE(screen.showConfirmTrash());
    EXPECT_EQ(screen.confirmationMessage(),
              QString::fromUtf8("Czy na pewno chcesz przenieść wtyczkę 'Peek' do Kosza?"));
    screen.cancelTrash();
    EXPECT_FALSE(screen.showConfirmTrash());
    EXPECT_FALSE(manager.isRemoving());

    // The result only comes back through the event loop, so the scan is still running here.
    screen.refresh();
    EXPECT_EQ(screen.content(), ExtensionsManagerScreenModel::Content::Scanning);
    EXPECT_EQ(screen.pills().at(2).title, "QuickLook (1)")
        << "the last counts stay";
    EXPECT_EQ(screen.selectedCategory(), ExtensionCategory::quickLook);
    ASSERT_TRUE(waitUntil([&] { return !manager.isScanning(); }));

    screen.askToTrash(id);
    screen.confirmTrash();
    ASSERT_TRUE(waitUntil([&] { return !manager.isRemoving() && !manager.isScanning(); }));
    EXPECT_EQ(screen.actionMessage(), "Przeniesiono do Kosza: Peek");
    EXPECT_FALSE(screen.actionIsError());
    EXPECT_EQ(screen.content(), ExtensionsManagerScreenModel::Content::Empty);
    EXPECT_EQ(screen.selectedCategory(), ExtensionCategory::quickLook);
}

// QML sets the category through the property as the enumeration's number; a number that is no
// category changes nothing.
TEST(LanguagesAndExtensionsPresenterTest, TheCategoryPropertyTakesOnlyACategory)
{
    PluginTreeFixture tree;
    ExtensionsManager manager(tree.extensionsEnvironment());
    platform::FakeFileRevealer revealer;
    ExtensionsManagerScreenModel screen(manager, revealer);
    QSignalSpy changed(&screen, &ExtensionsManagerScreenModel::selectedCategoryChanged);
    EXPECT_TRUE(screen.setProperty("selectedCategory", QVariant::fromValue(ExtensionCategory::mailPlugin)));
    EXPECT_EQ(screen.selectedCategory(), ExtensionCategory::mailPlugin);
    for (const int number : {-1, 6, 99}) {
        screen.setProperty("selectedCategory", number);
        EXPECT_EQ(screen.property("selectedCategory").value<ExtensionCategory>(), ExtensionCategory::mailPlugin)
            << number;
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(screen.pills().back().selected);
}
