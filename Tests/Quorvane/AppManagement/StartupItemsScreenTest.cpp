// The startup items screen offscreen in each of its states, over services that hold each call.

#include "HeldStartupServices.h"
#include "helperlink/PrivilegedActionError.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "preferences/Settings.h"
#include "fake/FakeFileRevealer.h"

#include <QFile>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Loads the harness around a real screen model whose service calls stay pending until a test
// answers or fails them. A test therefore acts on the model, answers the held call, lets the QML
// settle and then looks items up by object name.
class StartupItemsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        // The types must be registered before this load. A failed ASSERT in SetUp also keeps the
        // test body from running on a missing root.
        ASSERT_TRUE(checker.loadWithProperties(QUrl::fromLocalFile(ZELVIX_APP_MANAGEMENT_QML "/StartupItemsHarness.qml").toString(),
                                 {{"testScreen", QVariant::fromValue<QObject*>(&screen)}}))
            << checker.warnings().join('\n').toStdString();
    }
    // False means either that no such item exists or that it is hidden, by itself or through a
    // parent, so a negative check accepts both.
    bool shown(const QString& name) const
    {
        QQuickItem* item = QuickItemSearch::findItem(checker.root(), name);
        return item && item->isVisible();
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    // Order matters: the screen is built from the held services and the revealer, and the checker
    // comes last so that its QML is destroyed before the model it points to.
    HeldStartupServices held;
    platform::FakeFileRevealer revealer;
    StartupItemsScreenModel screen{held.services(revealer)};
    QmlLoadChecker checker;
};

TEST_F(StartupItemsScreenTest, EveryStateLoadsWithoutWarnings)
{
    // Showing the screen reads both lists.
    ASSERT_EQ(held.listLoginItems.pending(), 1);
    EXPECT_TRUE(shown("loginItemsState"));

    // The second entry has an empty path, so the list is also loaded with an item that has no
    // file.
    held.listLoginItems.answer(std::vector<LoginItemEntry>{{"/Applications/Mail.app", "Mail", "/Applications/Mail.app"},
                                                           {"Helper", "Helper", ""}});
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("loginItemRow_0"));
    EXPECT_TRUE(shown("startupCountPill"));

    // Matches neither "Mail" nor "Helper", so the state item returns although the list itself is
    // loaded.
    screen.setFilterQuery("zzz");
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("loginItemsState"));
    screen.setFilterQuery("");

    // A new load is needed for there to be a held call to fail. The rows of the earlier answer
    // must give way to the prompt.
    screen.loadLoginItems();
    held.listLoginItems.fail(PrivilegedActionError::notAuthorized());
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("grantPrompt"));
    EXPECT_FALSE(shown("loginItemRow_0"));

    screen.loadLoginItems();
    held.listLoginItems.fail(PrivilegedActionError::scriptFailed("Boom"));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("loginItemsError"));

    // The agents' read has been pending since the screen was shown, so this tab opens in its
    // loading state.
    screen.setCurrentTab(StartupItems::Tab::LaunchAgents);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("launchAgentsState")) << "loading";
    EXPECT_TRUE(shown("agentFilter_orphaned"));
    // Only "com.run" carries a number as its third argument, and only it may offer the stop
    // button.
    held.listAgents.answer(std::vector<LaunchAgentItem>{launchAgent("com.gone", true, std::nullopt),
                                                        launchAgent("com.run", false, 123),
                                                        launchAgent("com.idle", false, std::nullopt)});
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown("launchAgentsState"));
    EXPECT_TRUE(shown("agentStop_com.run"));
    EXPECT_FALSE(shown("agentStop_com.idle"));

    screen.removeLaunchAgent(launchAgent("com.idle", false, std::nullopt).id);
    // A refused Trash must lead to a question, not straight to a permanent delete; the test
    // answers no.
    held.removeAgent.answer(LaunchAgentManager::Removal::trashRefused);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("deletePermanentlyQuestion"));
    screen.answerDeleteQuestion(false);
    held.listAgents.answer(std::vector<LaunchAgentItem>{});
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("launchAgentsState")) << "empty";
    // Checked last, so it covers the warnings of every state passed through above.
    expectNoWarnings();
}

TEST_F(StartupItemsScreenTest, AnAgentsLabelKeepsItsRoomBeforeItsStateTag)
{
    screen.setCurrentTab(StartupItems::Tab::LaunchAgents);
    // Each pass answers the read left pending by the one before: the first comes from showing the
    // screen, the later ones from the load at the loop's end.
    for (AppLanguage language : AppLanguages::allCases) {
        SCOPED_TRACE(int(language));
        Settings::shared().setLanguage(language);
        held.listAgents.answer(
            std::vector<LaunchAgentItem>{launchAgent("com.retired.updater.agent", true, std::nullopt),
                                         launchAgent("com.example.sync.helper", false, 4182)});
        QmlLoadChecker::settle();
        for (const char* label : {"com.retired.updater.agent", "com.example.sync.helper"}) {
            SCOPED_TRACE(label);
            QQuickItem* row = QuickItemSearch::findItem(checker.root(), QStringLiteral("agentRow_") + label);
            ASSERT_NE(row, nullptr);
            // Searched within the row, because both rows hold items with these names.
            QQuickItem* title = QuickItemSearch::findItem(row, "agentTitle");
            QQuickItem* tag = QuickItemSearch::findItem(row, "agentStateTag");
            EXPECT_FALSE(title->property("truncated").toBool());
            QQuickItem* state = QuickItemSearch::findItem(row, "agentStateText");
            EXPECT_FALSE(state->property("truncated").toBool()) << state->property("text").toString().toStdString();
            EXPECT_GT(tag->width(), 0);
            // Maps the tag's right edge into the row's coordinates: a tag 60 wide at x 300 ends at
            // 360 and just fits a row 360 wide. The width check above keeps an empty tag from
            // passing.
            EXPECT_LE(tag->mapToItem(row, QPointF(tag->width(), 0)).x(), row->width());
        }
        screen.loadLaunchAgents();
    }
    // The settings are shared by the whole process, so the last language of the loop would
    // otherwise stay set.
    Settings::shared().setLanguage(AppLanguage::english);
    expectNoWarnings();
}

TEST_F(StartupItemsScreenTest, EverySymbolIsBundled)
{
    for (const char* symbol : {"app", "app.badge", "arrow.clockwise", "arrow.up.forward.app", "bolt.circle.fill",
                               "checkmark.circle", "exclamationmark.triangle.fill", "eye", "folder", "gearshape",
                               "gearshape.2", "hand.raised.fill", "magnifyingglass", "plus", "stop.circle", "trash",
                               "xmark.circle.fill"}) {
        // The ":/" prefix looks in the compiled-in resources, so "app.badge" needs
        // ":/zelvix/symbols/app.badge.svg" in the binary.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/zelvix/symbols/%1.svg").arg(QLatin1String(symbol)))) << symbol;
    }
}

} // namespace
