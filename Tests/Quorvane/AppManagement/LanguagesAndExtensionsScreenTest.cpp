// The language pruner and extensions screens offscreen in each of their states, over fixture
// machines, failing on any QML warning.

#include "apps/AppLanguagePruner.h"
#include "AppLanguagePrunerScreenModel.h"
#include "EventWait.h"
#include "apps/ExtensionsManager.h"
#include "ExtensionsManagerScreenModel.h"
#include "InLanguage.h"
#include "PluginTreeFixture.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "fake/FakeFileRevealer.h"

#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

class LanguagesAndExtensionsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
    }
    bool load(const char* harness, QObject* screen)
    {
        const bool loaded =
            checker.loadWithProperties(QUrl::fromLocalFile(QString(ZELVIX_APP_MANAGEMENT_QML "/") + harness).toString(),
                         {{"testScreen", QVariant::fromValue(screen)}});
        EXPECT_TRUE(loaded) << checker.warnings().join('\n').toStdString();
        return loaded;
    }
    QQuickItem* find(const QString& name) const { return QuickItemSearch::findItem(checker.root(), name); }
    bool shown(const QString& name) const
    {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    PluginTreeFixture tree;
    // Made by each test; declared before the checker, so the screen goes before its state.
    std::unique_ptr<AppLanguagePruner> pruner;
    std::unique_ptr<AppLanguagePrunerScreenModel> prunerScreen;
    std::unique_ptr<ExtensionsManager> manager;
    platform::FakeFileRevealer revealer;
    std::unique_ptr<ExtensionsManagerScreenModel> extensionsScreen;
    QmlLoadChecker checker;
};

} // namespace

TEST_F(LanguagesAndExtensionsScreenTest, LanguagePrunerShowsEveryState)
{
    const InLanguage polish(AppLanguage::polish);
    PluginTreeFixture::appWithLanguages(tree.system("Applications"), "Photo Studio.app",
                                        {{"en", 10}, {"fr", 300'000}, {"ja", 300'000}, {"ko", 300'000}});
    PluginTreeFixture::appWithLanguages(tree.system("Applications"), "Mail.app",
                                        {{"fr", 300'000}, {"ja", 300'000}, {"ko", 300'000}});
    pruner = std::make_unique<AppLanguagePruner>(tree.prunerEnvironment());
    prunerScreen = std::make_unique<AppLanguagePrunerScreenModel>(*pruner);
    AppLanguagePrunerScreenModel& screen = *prunerScreen;
    tree.scanGate.close();
    ASSERT_TRUE(load("LanguagePrunerHarness.qml", &screen));
    // Showing the screen scans.
    EXPECT_TRUE(pruner->isScanning());
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("prunerScanning"));
    EXPECT_FALSE(shown("prunerRefresh"));
    tree.scanGate.open();
    ASSERT_TRUE(waitUntil([&] { return !pruner->isScanning(); }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("prunerResults"));
    EXPECT_TRUE(shown("prunerRow_1"));
    EXPECT_TRUE(shown("prunerRefresh"));
    EXPECT_EQ(find("prunerFoundText")->property("text").toString(), "Znaleziono: 2 aplikacji");

    screen.setSearchQuery("zzz");
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown("prunerRow_0"));
    EXPECT_EQ(find("prunerSelectedText")->property("text").toString(),
              QString::fromUtf8("Zaznaczono: 2 programów"));
    screen.setSearchQuery("");

    screen.requestPrune();
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("prunerConfirmation"));
    tree.gate.close();
    screen.confirmPrune();
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown("prunerConfirmation"));
    EXPECT_FALSE(find("prunerButton")->isEnabled());
    EXPECT_FALSE(shown("prunerRefresh"));
    tree.gate.open();
    ASSERT_TRUE(waitUntil([&] { return !pruner->isPruning() && !pruner->isScanning(); }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("prunerEmpty"));
    expectNoWarnings();
}

TEST_F(LanguagesAndExtensionsScreenTest, ExtensionsScreenShowsEveryState)
{
    PluginTreeFixture::sparseFile(
        tree.system("Library/Audio/Plug-Ins/VST3/Strings with a very long plug-in name.vst3/"
                    "Contents/x86_64-linux/strings.so"),
        184'000'000);
    PluginTreeFixture::sparseFile(tree.home("Library/Audio/Plug-Ins/CLAP/Granular.clap"), 12'000);
    manager = std::make_unique<ExtensionsManager>(tree.extensionsEnvironment());
    extensionsScreen = std::make_unique<ExtensionsManagerScreenModel>(*manager, revealer);
    ExtensionsManagerScreenModel& screen = *extensionsScreen;
    // Showing the screen scans.
    ASSERT_TRUE(load("ExtensionsHarness.qml", &screen));
    ASSERT_TRUE(waitUntil([&] { return !manager->isScanning(); }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("extensionsRow_1"));
    // The result of a scan arrives only through the event loop, so this is the scanning state.
    screen.refresh();
    EXPECT_TRUE(shown("extensionsScanning"));
    EXPECT_FALSE(shown("extensionsRefresh"));
    EXPECT_FALSE(shown("extensionsList"));
    ASSERT_TRUE(waitUntil([&] { return !manager->isScanning(); }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("extensionsPill_mailPlugin"));
    EXPECT_TRUE(shown("extensionsRefresh"));

    screen.setSelectedCategory(ExtensionCategory::mailPlugin);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("extensionsEmpty"));
    screen.setSelectedCategory(ExtensionCategory::audioPlugin);

    // A pill hands its category back to the screen, which lists it.
    click(find("extensionsPill_quickLook"));
    EXPECT_EQ(screen.selectedCategory(), ExtensionCategory::quickLook);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("extensionsEmpty"));
    EXPECT_TRUE(find("extensionsPill_quickLook")->property("selected").toBool());
    click(find("extensionsPill_audioPlugin"));
    EXPECT_EQ(screen.selectedCategory(), ExtensionCategory::audioPlugin);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("extensionsRow_1"));

    tree.refusingTrash.refuseAll = true;
    screen.askToTrash(screen.rows().front().id);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("extensionsConfirmation"));
    screen.confirmTrash();
    ASSERT_TRUE(waitUntil([&] { return !manager->isRemoving(); }));
    QmlLoadChecker::settle();
    ASSERT_TRUE(shown("extensionsResultLine"));
    const QColor failure = find("extensionsResultLine")->property("color").value<QColor>();
    EXPECT_GT(failure.red(), failure.green()) << "a failure shows red";

    tree.refusingTrash.refuseAll = false;
    screen.askToTrash(screen.rows().front().id);
    screen.confirmTrash();
    ASSERT_TRUE(waitUntil([&] { return !manager->isRemoving() && !manager->isScanning(); }));
    QmlLoadChecker::settle();
    ASSERT_TRUE(shown("extensionsResultLine"));
    const QColor success = find("extensionsResultLine")->property("color").value<QColor>();
    EXPECT_GT(success.green(), success.red()) << "a success shows green";
    EXPECT_TRUE(shown("extensionsRow_0"));
    EXPECT_FALSE(shown("extensionsRow_1"));
    expectNoWarnings();
}
