/*
 * Checks when the disk monitor raises an alert, what the alert says and how it goes away. The
 * static functions are tested first with plain numbers: the threshold, the wording and the size of
 * the Trash. The last two tests run a whole monitor on replaced services, so no real disk or Trash
 * is touched. Results reach the test through signals, so it waits for a state instead of reading
 * it straight after a call.
 */
#include "EventWait.h"
#include "TreeFixture.h"

#include "SmartDiskNotificationMonitor.h"

#include "ByteCountFormatter.h"
#include "preferences/Settings.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>

using namespace zelvix;
using zelvix::test::TreeFixture;

namespace {

using zelvix::test::spinFor;
using zelvix::test::waitUntil;

using Evaluation = SmartDiskNotificationMonitor::Evaluation;

// The alert's texts are read in Polish, the product's own wording.
class SmartDiskNotificationMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::polish); }
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
};

// The limit itself raises nothing: 15,000,000,000 free bytes give an empty evaluation, and one
// byte less gives the alert.
TEST_F(SmartDiskNotificationMonitorTest, LowDiskThresholdIsFifteenDecimalGigabytes)
{
    const auto noTrash = [] { return std::int64_t(0); };
    EXPECT_EQ(SmartDiskNotificationMonitor::evaluate(15000000000LL, noTrash), (Evaluation{}));
    const Evaluation low = SmartDiskNotificationMonitor::evaluate(14999999999LL, noTrash);
    EXPECT_EQ(low.alert, SmartDiskAlertKind::lowDiskSpace);
    // 14.999999999 GB rounds to 15.0 at one decimal, so the message can name the very figure that
    // counts as enough.
    EXPECT_EQ(low.message, QStringLiteral("Niski stan dysku: pozostało tylko 15.0 GB wolnego miejsca!"));
    // 3.449999999 GB must round once, straight to 3.4. Rounding to 3.45 first would end at 3.5.
    EXPECT_EQ(SmartDiskNotificationMonitor::lowDiskMessage(3449999999LL),
              QStringLiteral("Niski stan dysku: pozostało tylko 3.4 GB wolnego miejsca!"));
}

TEST_F(SmartDiskNotificationMonitorTest, MessagesUseAPointUnderAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = previous ? previous : "C";
    // Where this locale is not installed the call changes nothing, and only the Qt default below
    // puts the message to the test.
    std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // 12.345678901 GB shows as 12.3, where Polish number rules would write 12,3.
    EXPECT_EQ(SmartDiskNotificationMonitor::lowDiskMessage(12345678901LL),
              QStringLiteral("Niski stan dysku: pozostało tylko 12.3 GB wolnego miejsca!"));
    // Both locales are process-wide, so they are put back for the tests that follow.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// The Trash limit is strict as well: exactly 5,000,000,000 bytes raise nothing, and one byte more
// does, although both amounts read as 5 GB.
TEST_F(SmartDiskNotificationMonitorTest, HeavyTrashIsMoreThanFiveGigabytesAndLowDiskWins)
{
    const auto available = std::optional<std::int64_t>(500000000000LL);
    EXPECT_EQ(SmartDiskNotificationMonitor::evaluate(available, [] { return std::int64_t(5000000000LL); }),
              (Evaluation{}));
    const Evaluation heavy =
        SmartDiskNotificationMonitor::evaluate(available, [] { return std::int64_t(5000000001LL); });
    EXPECT_EQ(heavy.alert, SmartDiskAlertKind::heavyTrash);
    EXPECT_EQ(heavy.message, QStringLiteral("Kosz systemowy zajmuje 5 GB. Zalecane opróżnienie."));
    EXPECT_EQ(heavy.message, QStringLiteral("Kosz systemowy zajmuje ") +
                                 platform::formatByteCount(5000000001LL) +
                                 QStringLiteral(". Zalecane opróżnienie."));

    // A failed disk query skips the free-space test.
    EXPECT_EQ(
        SmartDiskNotificationMonitor::evaluate(std::nullopt, [] { return std::int64_t(6000000000LL); }).alert,
        SmartDiskAlertKind::heavyTrash);

    bool measured = false;
    // Both conditions hold here, with 1000 bytes free and 9 GB in the Trash. Low disk space is
    // decided first and the Trash callback is never called, which spares the walk through its
    // files.
    const Evaluation both = SmartDiskNotificationMonitor::evaluate(1000LL, [&] {
        measured = true;
        return std::int64_t(9000000000LL);
    });
    EXPECT_EQ(both.alert, SmartDiskAlertKind::lowDiskSpace);
    EXPECT_FALSE(measured);
}

// Only photo.jpg and the file inside the application bundle count, 100 + 50 = 150. A hidden folder
// hides all it contains, so .secret/inside adds nothing even though its own name is not hidden. A
// missing folder measures 0.
TEST_F(SmartDiskNotificationMonitorTest, TrashSizeLeavesHiddenEntriesOut)
{
    TreeFixture tree;
    tree.makeFile(QStringLiteral("files/photo.jpg"), 100);
    tree.makeFile(QStringLiteral("files/.hidden"), 1000);
    tree.makeFile(QStringLiteral("files/.secret/inside"), 1000);
    tree.makeFile(QStringLiteral("files/Editor.app/Contents/MacOS/Editor"), 50);
    EXPECT_EQ(SmartDiskNotificationMonitor::calculateTrashSize(tree.path(QStringLiteral("files"))), 150);
    EXPECT_EQ(SmartDiskNotificationMonitor::calculateTrashSize(tree.path(QStringLiteral("missing"))), 0);
}

TEST_F(SmartDiskNotificationMonitorTest, ChecksPublishOnTheMainThreadUntilDismissed)
{
    // These values are atomic so that the services can be called from another thread while the
    // test changes them.
    std::atomic<std::int64_t> available = 1000000000LL;
    std::atomic<std::int64_t> trash = 0;
    std::atomic<int> emptied = 0;
    int sounds = 0;
    SmartDiskNotificationMonitor::Services services;
    services.availableBytes = [&](const QString& volume) -> std::optional<std::int64_t> {
        EXPECT_EQ(volume, QStringLiteral("/"));
        return available.load();
    };
    services.trashSizeBytes = [&] { return trash.load(); };
    services.emptyTrash = [&] { ++emptied; };
    services.playRemovalSound = [&] { ++sounds; };
    // With an hour between periodic checks, only the check at start and those the test asks for
    // can run.
    services.interval = std::chrono::hours(1);

    SmartDiskNotificationMonitor monitor(services);
    int finished = 0;
    QObject::connect(&monitor, &SmartDiskNotificationMonitor::checkFinished, [&] { ++finished; });
    // The test has not called checkStatus yet, so this alert comes from the check that a new
    // monitor makes by itself.
    ASSERT_TRUE(waitUntil([&] { return monitor.activeAlert().has_value(); }));
    EXPECT_TRUE(monitor.property("hasActiveAlert").toBool());
    EXPECT_EQ(monitor.property("activeAlert").value<SmartDiskAlertKind>(), SmartDiskAlertKind::lowDiskSpace);
    EXPECT_EQ(monitor.alertMessage(),
              QStringLiteral("Niski stan dysku: pozostało tylko 1.0 GB wolnego miejsca!"));

    // 100 GB free is above the limit and 6 GB of Trash is above its own, so the next check must
    // replace one kind of alert with the other.
    available = 100000000000LL;
    trash = 6000000000LL;
    const int before = finished;
    monitor.checkStatus();
    ASSERT_TRUE(waitUntil([&] { return finished > before; }));
    EXPECT_EQ(monitor.activeAlert(), SmartDiskAlertKind::heavyTrash);

    // Clearing keeps the last message.
    trash = 0;
    monitor.checkStatus();
    ASSERT_TRUE(waitUntil([&] { return !monitor.activeAlert().has_value(); }));
    EXPECT_FALSE(monitor.property("hasActiveAlert").toBool());
    EXPECT_TRUE(monitor.alertMessage().startsWith(QLatin1String("Kosz systemowy zajmuje ")));

    // After a dismissal neither checks nor emptying raise anything again.
    monitor.dismissForSession();
    EXPECT_TRUE(monitor.isDismissedForSession());
    // Ten free bytes would raise the low disk alert at once if the session had not been dismissed.
    available = 10LL;
    monitor.checkStatus();
    bool done = false;
    QObject::connect(&monitor, &SmartDiskNotificationMonitor::trashEmptied, [&] { done = true; });
    // Dismissal silences alerts only: the Trash is still emptied once and the sound still plays
    // once.
    monitor.emptyTrash();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(emptied.load(), 1);
    EXPECT_EQ(sounds, 1);
    // Gives late results time to arrive, since the absence of an alert cannot be waited for.
    spinFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(monitor.activeAlert().has_value());
}

TEST_F(SmartDiskNotificationMonitorTest, AnUnemptiedTrashRaisesTheAlertAgainAtOnce)
{
    SmartDiskNotificationMonitor::Services services;
    // Without a free-space figure the disk test is skipped, so only the 7 GB of Trash can raise an
    // alert.
    services.availableBytes = [](const QString&) -> std::optional<std::int64_t> { return std::nullopt; };
    services.trashSizeBytes = [] { return std::int64_t(7000000000LL); };
    services.emptyTrash = [] {}; // nothing could be removed
    services.interval = std::chrono::hours(1);
    SmartDiskNotificationMonitor monitor(services);
    ASSERT_TRUE(waitUntil([&] { return monitor.activeAlert() == SmartDiskAlertKind::heavyTrash; }));
    bool cleared = false;
    // Records the moment without an alert. Waiting for heavyTrash alone would succeed at once on
    // the old alert and prove nothing about the new one.
    QObject::connect(&monitor, &SmartDiskNotificationMonitor::activeAlertChanged, [&] {
        if (!monitor.activeAlert())
            cleared = true;
    });
    monitor.emptyTrash();
    // The next periodic check is an hour away, so the alert can only return through the check that
    // follows emptying.
    ASSERT_TRUE(waitUntil([&] { return cleared && monitor.activeAlert() == SmartDiskAlertKind::heavyTrash; }));
}

} // namespace
