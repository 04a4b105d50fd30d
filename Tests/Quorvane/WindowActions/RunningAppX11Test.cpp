#include "AutoPurgeMonitor.h"
#include "DashboardViewModel.h"
#include "EventWait.h"
#include "MenuBarView.h"
#include "PermissionsManager.h"
#include "QmlLoadChecker.h"
#include "QuorvaneApp.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

using zelvix::test::waitUntil;

} // namespace

// The application as the user runs it, on an X server of the test's own: its window over its
// own dashboard state and the host's maintenance catalogue, in a home folder of the test's
// own. The test asks the dashboard state to empty the Trash, as the row would.
TEST(RunningAppX11Test, MaintenanceActionSpinsWhileBusyThenShowsItsResult)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    // 1.5 MB in the Trash.
    const QString junk = home.filePath("junk.bin");
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1500000, 'x'));
    }
    ASSERT_TRUE(QFile::moveToTrash(junk));
    Settings::shared().setLanguage(AppLanguage::english);
    Settings::shared().setHasSeenWelcomeScreen(true);
    Settings::shared().setHasCompletedOnboarding(true);

    QmlLoadChecker warnings; // records what Qt prints while the application runs
    ZelvixApp app;
    app.show();
    QQuickView* popup = app.popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(waitUntil([&] { return popup->isExposed(); }));
    auto* viewModel = qobject_cast<DashboardViewModel*>(
        popup->rootObject()->property("viewModel").value<QObject*>());
    ASSERT_NE(viewModel, nullptr);
    auto* menuBar = popup->rootObject()->findChild<MenuBarView*>();
    ASSERT_NE(menuBar, nullptr);
    // Without a tray the window opens before the start-up sequence has made these services;
    // they reach the open window's typed properties as they come.
    EXPECT_EQ(popup->rootObject()->property("autoPurgeMonitor").value<QObject*>(), &AutoPurgeMonitor::shared());
    EXPECT_EQ(menuBar->permissions(), &PermissionsManager::shared());
    menuBar->setShowsDetails(true);
    QmlLoadChecker::settle(300);

    QQuickItem* row = findItem(popup->rootObject(), QStringLiteral("actionRow_emptyTrash"));
    ASSERT_NE(row, nullptr);
    QQuickItem* spinner = findItem(row, QStringLiteral("spinner"));
    QQuickItem* result = findItem(popup->rootObject(), QStringLiteral("actionResult"));
    QQuickItem* resultText = findItem(popup->rootObject(), QStringLiteral("actionResultText"));
    EXPECT_FALSE(shown(spinner));
    EXPECT_FALSE(shown(result));

    viewModel->emptyTrash();
    EXPECT_TRUE(viewModel->runningActions().contains(DashboardViewModel::ActionKey::emptyTrash));
    EXPECT_TRUE(shown(spinner));
    EXPECT_FALSE(shown(findItem(row, QStringLiteral("chevron"))));
    // A frame is drawn while the job runs.
    EXPECT_FALSE(popup->grabWindow().isNull());

    ASSERT_TRUE(waitUntil([&] { return !shown(spinner); }));
    EXPECT_TRUE(shown(findItem(row, QStringLiteral("chevron"))));
    ASSERT_TRUE(waitUntil([&] { return shown(result); }));
    EXPECT_EQ(resultText->property("text").toString(), "Trash emptied, reclaimed 1.5 MB.");
    EXPECT_EQ(
        findItem(popup->rootObject(), QStringLiteral("actionResultSymbol"))->property("name").toString(),
        "checkmark.circle.fill");
    EXPECT_TRUE(QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files").isEmpty());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join('\n').toStdString();
}
