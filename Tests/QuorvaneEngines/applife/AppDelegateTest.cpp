/*
 * Checks how the application delegate starts the services, answers notification responses and
 * repairs an outdated helper, using a fake that logs calls as strings. Start-up makes its calls in
 * a fixed order and returns a future for the helper check, which tests wait on before reading the
 * log. Notification responses and the double-copy handler only queue their work, so the log stays
 * empty until the event loop runs. Tests clear the log after their set-up, so that comparisons see
 * just the calls under test.
 */
#include "applife/AppDelegate.h"
#include "EventWait.h"
#include "RecordingAppServices.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::RecordingAppServices;
using test::waitUntil;

// With no helper plist installed, the repair stops after its first question, so helperPlistExists
// closes the list. Waiting on the future matters: the comparison covers the whole log, including
// that last entry.
TEST(AppDelegate, StartUpRunsEveryStepInOrder)
{
    RecordingAppServices services;
    services.plistInstalled = false;
    AppDelegate delegate(services);
    QFuture<void> repair = delegate.applicationDidFinishLaunching();
    repair.waitForFinished();

    EXPECT_EQ(services.center.delegate(), &delegate);
    ASSERT_EQ(services.center.categories().size(), 1u);
    const NotificationCategory& category = services.center.categories().front();
    EXPECT_EQ(category.identifier, QStringLiteral("HUNG_APP_CATEGORY"));
    ASSERT_EQ(category.actions.size(), 2u);
    EXPECT_EQ(category.actions[0], (NotificationAction{"FORCE_QUIT_ACTION", "Force Quit", true}));
    EXPECT_EQ(category.actions[1], (NotificationAction{"IGNORE_ACTION", "Ignore", false}));

    EXPECT_EQ(services.calls(), (QStringList{
                                    "setDelegate",
                                    "setNotificationCategories",
                                    "createAutoPurgeMonitor",
                                    "startAlertsMonitor",
                                    "startUpdateChecker",
                                    "startSleepWakeCoordinator",
                                    "startClipboardMonitor",
                                    "startMenuBarStatsMonitor",
                                    "setDoubleCopyHandler",
                                    "helperPlistExists",
                                }));
    EXPECT_TRUE(services.center.added().empty()); // no permission prompt, no notification
}

// Each switch holds back just its own monitor. The double-copy handler is registered even with
// clipboard history off.
TEST(AppDelegate, WithClipboardAndStatusTextOffNeitherStarts)
{
    RecordingAppServices services;
    services.clipboardHistory = false;
    services.menuBarStats = false;
    services.plistInstalled = false;
    AppDelegate delegate(services);
    delegate.applicationDidFinishLaunching().waitForFinished();
    const QStringList calls = services.calls();
    EXPECT_FALSE(calls.contains("startClipboardMonitor"));
    EXPECT_FALSE(calls.contains("startMenuBarStatsMonitor"));
    EXPECT_TRUE(calls.contains("setDoubleCopyHandler"));
}

TEST(AppDelegate, DoubleCopyShowsThePanelLaterOnTheMainThread)
{
    RecordingAppServices services;
    services.plistInstalled = false;
    AppDelegate delegate(services);
    delegate.applicationDidFinishLaunching().waitForFinished();
    // Drops the start-up entries, so the later comparison sees the panel call alone.
    services.clear();
    ASSERT_TRUE(services.doubleCopyHandler);
    services.doubleCopyHandler();
    // The handler must return before the panel is shown. The call appears only once waitUntil lets
    // the event loop run.
    EXPECT_TRUE(services.calls().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return services.calls() == QStringList{"showClipboardHistoryPanel"}; }));
}

TEST(AppDelegate, PresentsBannerAndSoundWhileInFront)
{
    RecordingAppServices services;
    AppDelegate delegate(services);
    EXPECT_EQ(delegate.willPresent({}),
              NotificationPresentationOption::banner | NotificationPresentationOption::sound);
}

// Passing nullopt gives a request whose user info names an application but no process. The
// identifier is the same for each pid, so a new request has to take the place of an old one.
NotificationRequest hung(std::optional<qint32> pid)
{
    NotificationRequest request;
    request.identifier = QStringLiteral("hung-1234");
    request.content.categoryIdentifier = QStringLiteral("HUNG_APP_CATEGORY");
    request.content.userInfo = {pid, QStringLiteral("Editor")};
    return request;
}

TEST(AppDelegate, ForceQuitAndIgnoreReachTheAlertsMonitorThenTheDashboard)
{
    RecordingAppServices services;
    AppDelegate delegate(services);
    // Setting the delegate is itself logged, hence the clear straight after it.
    services.center.setDelegate(&delegate);
    services.clear();

    services.center.add(hung(1234));
    EXPECT_TRUE(services.center.respond(QStringLiteral("hung-1234"), QStringLiteral("FORCE_QUIT_ACTION")));
    EXPECT_TRUE(services.calls().isEmpty()); // the handler returned before the work ran
    ASSERT_TRUE(waitUntil([&] { return services.calls().size() == 2; }));
    EXPECT_EQ(services.calls(),
              (QStringList{"forceQuitHungPID 1234", "dashboardQuitUnresponsiveProcess 1234"}));

    // Empties the call log only. The notification stays in the fake centre, so the same identifier
    // can be answered a second time.
    services.clear();
    EXPECT_TRUE(services.center.respond(QStringLiteral("hung-1234"), QStringLiteral("IGNORE_ACTION")));
    ASSERT_TRUE(waitUntil([&] { return services.calls().size() == 2; }));
    EXPECT_EQ(services.calls(),
              (QStringList{"ignoreHungPID 1234", "dashboardIgnoreUnresponsiveProcess 1234"}));
}

TEST(AppDelegate, ResponsesWithoutAPidOrWithOtherActionsDoNothing)
{
    RecordingAppServices services;
    AppDelegate delegate(services);
    services.center.setDelegate(&delegate);
    services.clear();
    // One case lacks the pid and two carry a pid with an action that is neither force quit nor
    // ignore. Either condition alone is enough to do nothing.
    const std::vector<std::pair<std::optional<qint32>, QString>> cases = {
        {std::nullopt, QStringLiteral("FORCE_QUIT_ACTION")},
        {1234, QStringLiteral("default")},
        {1234, QStringLiteral("SOMETHING_ELSE")},
    };
    for (const auto& [pid, action] : cases) {
        // Removes the previous case's request, which has the same identifier.
        services.center.clear();
        services.center.add(hung(pid));
        EXPECT_TRUE(services.center.respond(QStringLiteral("hung-1234"), action)); // completion still called
    }
    // Real responses are handled later on the event loop, so it has to run for a while before an
    // empty log means anything.
    test::spinFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(services.calls().isEmpty());
}

struct HealCase
{
    const char* name;
    bool plistInstalled;
    QString version;
    bool bundleHasHelper;
    // The complete call log in order, so an extra call fails the case as much as a lacking one.
    QStringList expected;
};

// The steps form a chain that ends at the first answer that leaves nothing to do: no plist,
// version "4" that is not stale, or no helper in the bundle. Only version "3" with a bundled
// helper passes all three and reaches the one reinstall.
TEST(AppDelegate, StaleDaemonRepair)
{
    const std::vector<HealCase> cases = {
        {"not installed: never asked", false, "3", true, {"helperPlistExists"}},
        {"current version: nothing", true, "4", true, {"helperPlistExists", "isHelperStale"}},
        {"older version: one re-install",
         true,
         "3",
         true,
         {"helperPlistExists", "isHelperStale", "embeddedHelperResources",
          "reinstallHelper /app/Helper/com.zelvix.helper"}},
        {"bundle without daemon: nothing",
         true,
         "3",
         false,
         {"helperPlistExists", "isHelperStale", "embeddedHelperResources"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAppServices services;
        services.plistInstalled = c.plistInstalled;
        services.installedVersion = c.version;
        services.bundleHasHelper = c.bundleHasHelper;
        // Called directly rather than through start-up, so no delegate is needed and the log is
        // complete when it returns.
        AppDelegate::healHelperIfStale(services);
        EXPECT_EQ(services.calls(), c.expected);
    }
}

TEST(AppDelegate, ReleasesTheNotificationCentreWhenItGoes)
{
    RecordingAppServices services;
    {
        // The inner scope ends the delegate while the services still live. Its destructor must
        // take itself out of the centre, which would otherwise keep a dangling pointer.
        AppDelegate delegate(services);
        services.plistInstalled = false;
        delegate.applicationDidFinishLaunching().waitForFinished();
    }
    EXPECT_EQ(services.center.delegate(), nullptr);
}

} // namespace
} // namespace zelvix
