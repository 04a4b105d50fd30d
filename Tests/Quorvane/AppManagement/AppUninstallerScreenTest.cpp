// The uninstaller screen offscreen in each of its states, over a model that holds every call.

#include "AppUninstallerScreenModel.h"
#include "EventWait.h"
#include "HeldAppUninstaller.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "preferences/Settings.h"
#include "fake/FakeFileRevealer.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Loads the uninstaller screen from a QML harness and checks which named items it shows as the
// model behind it replies. The application model holds each request, so a test can look at the
// screen while a request is still waiting, then answer it and look again. A request exists once
// the screen action behind it has run, which is why tests act first and reach into the model's
// lists afterwards. After an action or an answer the event loop is settled before items are read.
// Item names in QML are therefore part of what these tests rely on.
QString harness()
{
    return QUrl::fromLocalFile(QStringLiteral(ZELVIX_APP_MANAGEMENT_QML "/UninstallerHarness.qml"))
        .toString();
}

class AppUninstallerScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The QML types are registered and the language is set before the harness is loaded, since
        // loading creates the items that use them.
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        ASSERT_TRUE(checker.loadWithProperties(harness(), {{"testScreen", QVariant::fromValue<QObject*>(&screen)}}))
            << checker.warnings().join('\n').toStdString();
    }

    // V is deduced from the argument, so the caller spells out the type, as in std::int64_t(4096)
    // rather than a plain int. Settling afterwards lets the screen take in the answer before the
    // next check.
    template <typename T, typename V> void answer(T& call, V value)
    {
        call.held.answer(std::move(value));
        QmlLoadChecker::settle();
    }
    QQuickItem* find(const QString& name) const { return QuickItemSearch::findItem(checker.root(), name); }
    // A missing item and a hidden one both give false. EXPECT_FALSE(shown(...)) thus also passes
    // for a name that QML no longer has, so rename items in both places.
    bool shown(const QString& name) const
    {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    // Members are destroyed in reverse order: the checker goes first, so the loaded QML is gone
    // before the screen model it was given, and the screen goes before the revealer and this
    // handle on the model.
    std::shared_ptr<HeldAppUninstaller> model = std::make_shared<HeldAppUninstaller>();
    platform::FakeFileRevealer revealer;
    AppUninstallerScreenModel screen{model, revealer, QStringLiteral("/home/ann")};
    QmlLoadChecker checker;
};

TEST_F(AppUninstallerScreenTest, ASystemApplicationShowsItsRemovalCommand)
{
    InstalledApp vim;
    vim.id = QStringLiteral("/usr/share/applications/vim.desktop");
    vim.name = QStringLiteral("Vim");
    vim.origin = AppOrigin::system;
    vim.packageName = QStringLiteral("vim");
    vim.removalCommand = QStringLiteral("sudo apt remove vim");
    // The listing request is already waiting when SetUp ends; no test has to ask for it.
    answer(model->listings.front(), std::vector<InstalledApp>{vim});
    screen.selectApp(vim.id);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("uninstallerSystemNote"));
    EXPECT_TRUE(shown("uninstallerRemovalCommand"));
    // The button is read through find() without a null check, so it must exist and be disabled,
    // not be left out.
    EXPECT_FALSE(find("uninstallerUninstall")->isEnabled());
    expectNoWarnings();
}

TEST_F(AppUninstallerScreenTest, AUserEntryShowsItsProgramFolderAndLastUse)
{
    InstalledApp mine;
    mine.id = QStringLiteral("/home/ann/.local/share/applications/mine.desktop");
    mine.name = QStringLiteral("Mine");
    mine.origin = AppOrigin::userEntry;
    mine.ownItems = {QStringLiteral("/home/ann/opt/mine")};
    // Copied before lastUse is set below, so this entry has neither a program folder nor a last
    // use. Moving the copy down would give it the time and break the last check.
    InstalledApp bare = mine;
    bare.id = QStringLiteral("/home/ann/.local/share/applications/bare.desktop");
    bare.ownItems.clear();
    mine.lastUse = QDateTime(QDate(2026, 3, 4), QTime(12, 0), Qt::UTC);
    answer(model->listings.front(), std::vector<InstalledApp>{mine, bare});

    screen.selectApp(mine.id);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("uninstallerOwnItems"));
    EXPECT_TRUE(shown("uninstallerLastUse"));
    screen.back();
    screen.selectApp(bare.id);
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown("uninstallerOwnItems"));
    EXPECT_FALSE(shown("uninstallerLastUse"));
    expectNoWarnings();
}

TEST_F(AppUninstallerScreenTest, EveryStateLoadsWithoutWarnings)
{
    // Listing.
    EXPECT_TRUE(shown("uninstallerBusy"));
    // A listing still under way must not pass for an empty one.
    EXPECT_FALSE(shown("uninstallerEmpty"));
    ASSERT_EQ(model->listings.size(), 1U);
    answer(model->listings.front(),
           std::vector<InstalledApp>{{"/Applications/Editor.app", "Editor", "com.example.editor", 5'000'000},
                                     {"/Applications/Tool.app", "Tool", std::nullopt, 10}});
    EXPECT_TRUE(shown("uninstallerApp_Editor"));
    EXPECT_FALSE(shown("uninstallerBusy"));
    expectNoWarnings();

    // Detail, running, with data, then each confirmation.
    screen.selectApp(QStringLiteral("/Applications/Editor.app"));
    QmlLoadChecker::settle();
    // The leftover lookup is still held here, and the screen reads as having no leftovers until it
    // is answered.
    EXPECT_TRUE(shown("uninstallerNoLeftovers"));
    answer(model->leftoverLookups.front(),
           std::vector<AppLeftover>{{"/home/ann/Library/Caches/com.example.editor", 4096}});
    answer(model->runningChecks.front(), true);
    EXPECT_TRUE(shown("uninstallerDetail"));
    EXPECT_TRUE(shown("uninstallerRunning"));
    EXPECT_FALSE(shown("uninstallerInstalled"));
    screen.requestUninstall();
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("uninstallConfirmation"));
    screen.cancelConfirmation();
    screen.requestReset();
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("resetConfirmation"));
    // Confirming is what adds the entry to model->resets that is answered next; before it front()
    // would have nothing to return.
    screen.confirmReset();
    QmlLoadChecker::settle();
    answer(model->resets.front(), std::int64_t(4096));
    EXPECT_TRUE(shown("uninstallerResult"));
    expectNoWarnings();

    // Orphaned data: scanning, results, confirmation, empty.
    screen.back();
    screen.selectTab(Uninstaller::Tab::Orphaned);
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("orphanedScanning"));
    answer(model->orphanScans.front(),
           std::vector<OrphanedAppGroup>{{"gone", "Gone", {{"/home/ann/Library/Caches/com.gone.x", 700}}}});
    EXPECT_TRUE(shown("orphanedResults"));
    // The item is named after the group's id, "gone", not its display name, "Gone".
    EXPECT_TRUE(shown("orphanedGroup_gone"));
    screen.toggleAllOrphaned();
    screen.requestTrashOrphaned();
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown("orphanedConfirmation"));
    screen.confirmTrashOrphaned();
    answer(model->orphanMoves.front(), std::int64_t(700));
    // The answered move starts a second scan, so the waiting one is back(); front() is the scan
    // already answered above.
    answer(model->orphanScans.back(), std::vector<OrphanedAppGroup>{});
    EXPECT_TRUE(shown("orphanedEmpty"));
    expectNoWarnings();
}

} // namespace
