/*
 * Checks how snapshots are listed, classified, dated and deleted, with a fake runner giving
 * scripted answers in place of diskutil and tmutil. Each test queues the exit code and output a
 * tool should give, calls the manager, then compares the returned items or outcome, and in places
 * the recorded command lines. Answers are used up as calls consume them, and a tool with no answer
 * queued behaves as one that cannot start. Formatted dates and error texts depend on the shared
 * language setting, so a test that compares them sets the language first.
 */
#include "cleanup/APFSSnapshotsManager.h"
#include "InLanguage.h"
#include "preferences/Settings.h"

#include "fake/FakeToolRunner.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;

namespace {

const QString kDiskutil = APFSSnapshotsManager::apfsTool;
const QString kTmutil = APFSSnapshotsManager::timeMachineTool;
// The listing test queues its answers under these full argument lists, while the test of
// unreadable output queues by tool alone.
const QStringList kListApfs = {"apfs", "listSnapshots", "-plist", "/"};
const QStringList kListTm = {"listlocalsnapshots", "/"};

// The stamp reads as year, month, day, then hours, minutes and seconds run together:
// 2025-03-07-142200 is 7 March 2025, 14:22:00.
const QByteArray kTmName = "com.apple.TimeMachine.2025-03-07-142200.local";
const QByteArray kOlderTmName = "com.apple.TimeMachine.2025-03-01-090000.local";

// Captured from "diskutil apfs listSnapshots -plist /": one Time Machine snapshot, one update
// snapshot without a stamp and two nameless entries.
QByteArray apfsListing()
{
    // Entries are out of date order on purpose, with the undated update first. The XID 9000000000
    // does not fit in 32 bits, and the last entry gives Purgeable as a string instead of a
    // boolean.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://127.0.0.1/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>Snapshots</key><array>"
           "<dict><key>SnapshotName</key><string>com.apple.os.update-ABCDEF</string>"
           "<key>SnapshotUUID</key><string>UUID-UPDATE</string>"
           "<key>SnapshotXID</key><integer>77</integer><key>Purgeable</key><false/></dict>"
           "<dict><key>SnapshotName</key><string>" +
           kTmName +
           "</string><key>SnapshotUUID</key><string>UUID-TM</string>"
           "<key>SnapshotXID</key><integer>9000000000</integer><key>Purgeable</key><true/></dict>"
           "<dict><key>SnapshotUUID</key><string>UUID-A</string></dict>"
           "<dict><key>SnapshotUUID</key><string>UUID-B</string><key>Purgeable</key><string>yes</string></"
           "dict>"
           "</array></dict></plist>\n";
}

QByteArray tmListing()
{
    // Mixes one name the APFS listing also has with a heading, a blank line, padding, a carriage
    // return, a repeated name and a stamped line with a foreign prefix. Only the older Time
    // Machine name should add an item.
    return "Snapshots for disk /:\n" + kTmName + "\n\n  " + kOlderTmName + "  \r\n" + kOlderTmName +
           "\nsomething.else.2025-01-01-000000\n";
}

TEST(APFSSnapshotsManagerTest, ListingMergesBothSourcesNewestFirstWithUndatedLast)
{
    const test::InLanguage polish(AppLanguage::polish);
    FakeToolRunner runner;
    runner.enqueue(kDiskutil, kListApfs, FakeToolRunner::exited(0, apfsListing()));
    runner.enqueue(kTmutil, kListTm, FakeToolRunner::exited(0, tmListing()));

    const auto items = APFSSnapshotsManager::listSnapshots("/", runner);
    // Four APFS entries plus the one snapshot only tmutil reports make five; the heading, the
    // blank line and the foreign name add none.
    ASSERT_EQ(items.size(), 5u);

    // The snapshot both tools know appears once, as its APFS entry.
    EXPECT_EQ(items[0].id, "UUID-TM");
    EXPECT_EQ(items[0].name, QString::fromUtf8(kTmName));
    // A 32-bit field would cut this value, so it guards the width of xid.
    EXPECT_EQ(items[0].xid, 9000000000);
    EXPECT_TRUE(items[0].isPurgeable);
    EXPECT_EQ(items[0].type, APFSSnapshotType::timeMachine);
    // The stamp is taken as local time, since this QDateTime constructor uses the local zone.
    EXPECT_EQ(items[0].creationDate, QDateTime(QDate(2025, 3, 7), QTime(14, 22)));

    // Only Time Machine knows this one, and it was listed twice.
    EXPECT_EQ(items[1].id, QString::fromUtf8(kOlderTmName));
    EXPECT_EQ(items[1].name, items[1].id);
    // tmutil prints names only, so the item's id falls back to its name and the two APFS fields
    // stay unset, not empty or zero.
    EXPECT_EQ(items[1].uuid, std::nullopt);
    EXPECT_EQ(items[1].xid, std::nullopt);
    EXPECT_TRUE(items[1].isPurgeable);

    // Undated ones last, in listing order; nameless entries are both kept.
    EXPECT_EQ(items[2].id, "UUID-UPDATE");
    EXPECT_EQ(items[2].type, APFSSnapshotType::systemUpdate);
    EXPECT_FALSE(items[2].isPurgeable);
    EXPECT_EQ(items[2].dateFormatted(), "Nieznana data");
    // Both nameless entries have an empty name, so merging by name alone would collapse them;
    // their UUIDs keep them apart.
    EXPECT_EQ(items[3].id, "UUID-A");
    EXPECT_EQ(items[3].name, "");
    EXPECT_EQ(items[3].type, APFSSnapshotType::other);
    EXPECT_EQ(items[4].id, "UUID-B");
    EXPECT_FALSE(items[4].isPurgeable); // a text is not a flag
    for (const auto& item : items)
        EXPECT_EQ(item.targetDisk, "/");

    // Both tools ran with both streams in one pipe.
    ASSERT_EQ(runner.requests().size(), 2u);
    for (const auto& request : runner.requests())
        EXPECT_TRUE(request.mergeOutput);
}

TEST(APFSSnapshotsManagerTest, UnreadableListingsGiveNothing)
{
    struct Case
    {
        const char* what;
        QByteArray apfs;
        QByteArray tm;
    };
    // The length counts 22 characters of prefix plus two bytes that cannot occur in valid UTF-8.
    const QByteArray notUtf8("com.apple.TimeMachine.\xff\xfe", 24);
    const Case cases[] = {
        {"error text", "Error: -69808 not an APFS volume\n", "Unable to list\n"},
        {"empty", "", ""},
        {"top level array", "<plist version=\"1.0\"><array><string>x</string></array></plist>", notUtf8},
        {"snapshots not an array",
         "<plist version=\"1.0\"><dict><key>Snapshots</key><string>x</string></dict></plist>", "\n\n"},
        {"an element not a dictionary",
         "<plist version=\"1.0\"><dict><key>Snapshots</key><array><dict/><string>x</string></array></dict>"
         "</plist>",
         "Snapshots for disk /:\n"},
        {"OpenStep text", "{ Snapshots = ( { SnapshotName = x; } ); }", "com.apple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeToolRunner runner;
        // Both tools exit with 1 as well as printing text that holds no usable listing. The result
        // must be an empty list, not an error or a half-filled item.
        runner.enqueue(kDiskutil, FakeToolRunner::exited(1, c.apfs));
        runner.enqueue(kTmutil, FakeToolRunner::exited(1, c.tm));
        EXPECT_TRUE(APFSSnapshotsManager::listSnapshots("/", runner).empty());
    }
    // Neither tool exists here.
    FakeToolRunner absent;
    EXPECT_TRUE(APFSSnapshotsManager::listSnapshots("/", absent).empty());
}

TEST(APFSSnapshotsManagerTest, NamesAreClassifiedAndDatedCaseSensitively)
{
    // Lower-case "timemachine" does not match, so the name falls to other although its stamp is
    // well formed.
    EXPECT_EQ(APFSSnapshotTypes::classify("com.apple.timemachine.2025-03-07-142200"),
              APFSSnapshotType::other);
    // This name holds both markers, and Time Machine wins; the leading "x." shows the marker need
    // not start the name.
    EXPECT_EQ(APFSSnapshotTypes::classify("x.TimeMachine.com.apple.os.update"),
              APFSSnapshotType::timeMachine);
    EXPECT_EQ(APFSSnapshotTypes::fromRawValue("systemUpdate"), APFSSnapshotType::systemUpdate);
    EXPECT_EQ(APFSSnapshotTypes::fromRawValue("SystemUpdate"), std::nullopt);

    EXPECT_EQ(APFSSnapshotsManager::parseDateFromName("com.apple.TimeMachine.2025-03-07-142200.local"),
              QDateTime(QDate(2025, 3, 7), QTime(14, 22)));
    EXPECT_EQ(APFSSnapshotsManager::parseDateFromName("com.apple.os.update-ABC"), std::nullopt);
    // The piece has the shape of a stamp, but there is no month 13, so no date is given instead of
    // one rolled over into the next year.
    EXPECT_EQ(APFSSnapshotsManager::parseDateFromName("a.2025-13-07-142200"), std::nullopt);

    Settings::shared().setLanguage(AppLanguage::polish);
    APFSSnapshotItem item;
    EXPECT_EQ(item.dateFormatted(), "Nieznana data");
    item.creationDate = QDateTime(QDate(2025, 3, 7), QTime(14, 22));
    EXPECT_EQ(item.dateFormatted(), "7 mar 2025, 14:22");

    // The same moment on an English screen, in the United States' order and clock.
    Settings::shared().setLanguage(AppLanguage::english);
    // The item is unchanged since the Polish check; the text differs because the language is read
    // when the date is formatted, not when it is stored.
    const QString english = item.dateFormatted();
    // Only both ends are compared, because locale data may put an ordinary or a narrow no-break
    // space before PM.
    EXPECT_TRUE(english.startsWith(QStringLiteral("Mar 7, 2025, 2:22"))) << english.toStdString();
    EXPECT_TRUE(english.endsWith(QStringLiteral("PM"))) << english.toStdString();
}

APFSSnapshotItem snapshot(const QString& name, std::optional<QString> uuid)
{
    // The id is the UUID when there is one, otherwise the name. It is read from item.uuid because
    // the parameter has already been moved from; a UUID that is present but empty still counts and
    // gives an empty id.
    APFSSnapshotItem item;
    item.name = name;
    item.uuid = std::move(uuid);
    item.id = item.uuid.value_or(name);
    item.targetDisk = "/";
    return item;
}

TEST(APFSSnapshotsManagerTest, DeletionPicksItsToolAndFallsThrough)
{
    const test::InLanguage polish(AppLanguage::polish);
    const QString stamped = "com.apple.TimeMachine.2025-03-07-142200.local";
    const QStringList byUuid = {"apfs", "deleteSnapshot", "/", "-uuid", "U1"};
    const QString failed = "Nie udało się usunąć migawki APFS";
    struct Case
    {
        const char* what;
        APFSSnapshotItem item;
        std::vector<std::pair<QString, platform::ToolResult>> answers;
        std::vector<QStringList> expectedRuns;
        bool succeeded;
        QString error;
    };
    // The stamp is the fourth dot-separated piece of the name, and tmutil is given that piece
    // alone. A name with only three pieces has no stamp to pass, so it goes straight to diskutil.
    const QStringList tmDelete = {kTmutil, "deletelocalsnapshots", "2025-03-07-142200"};
    const QStringList apfsDelete = QStringList{kDiskutil} + byUuid;
    // tmutil is tried first for a stamped name, and diskutil follows if it fails and a UUID is
    // there. A diskutil that cannot start reports the launch error, while a refusal gives the
    // general message. With no UUID to fall back on, an absent tmutil also ends in the general
    // message.
    const Case cases[] = {
        {"stamped Time Machine name",
         snapshot(stamped, "U1"),
         {{kTmutil, FakeToolRunner::exited(0)}},
         {tmDelete},
         true,
         {}},
        {"failing tmutil falls through",
         snapshot(stamped, "U1"),
         {{kTmutil, FakeToolRunner::exited(1)}, {kDiskutil, FakeToolRunner::exited(0)}},
         {tmDelete, apfsDelete},
         true,
         {}},
        {"three pieces go to the UUID",
         snapshot("com.apple.TimeMachine", "U1"),
         {{kDiskutil, FakeToolRunner::exited(0)}},
         {apfsDelete},
         true,
         {}},
        {"diskutil cannot start",
         snapshot("other", "U1"),
         {},
         {apfsDelete},
         false,
         "No such file or directory"},
        {"diskutil refuses",
         snapshot("other", "U1"),
         {{kDiskutil, FakeToolRunner::exited(1)}},
         {apfsDelete},
         false,
         failed},
        {"empty UUID never reaches diskutil", snapshot("other", QString("")), {}, {}, false, failed},
        {"no UUID, tmutil absent", snapshot(stamped, std::nullopt), {}, {tmDelete}, false, failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeToolRunner runner;
        for (const auto& [tool, result] : c.answers)
            runner.enqueue(tool, result);
        const auto outcome = APFSSnapshotsManager::deleteSnapshot(c.item, runner);
        EXPECT_EQ(outcome.succeeded, c.succeeded);
        EXPECT_EQ(outcome.error, c.error);
        // Comparing the whole list checks the order of the attempts and that no further command
        // ran; a command that could not start is still recorded.
        EXPECT_EQ(runner.commandLines(), c.expectedRuns);
    }
}

TEST(APFSSnapshotsManagerTest, DeleteAllCountsReportedDeletionsAndAToolThatDidNotStart)
{
    FakeToolRunner runner;
    // Only the two "Deleted local snapshot" lines count; the similar "Deleting local snapshots"
    // heading must not, or the result would be 3.
    runner.enqueue(kTmutil, {"deletelocalsnapshots", "/"},
                   FakeToolRunner::exited(0, "Deleting local snapshots for /\n"
                                             "Deleted local snapshot '2025-03-07-142200'\n"
                                             "Deleted local snapshot '2025-03-01-090000'\n"));
    runner.enqueue(kTmutil, FakeToolRunner::exited(0, "Deleting local snapshots for /\n"));
    const auto two = APFSSnapshotsManager::deleteAllTimeMachineSnapshots(runner);
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(two.launchError, "");
    const auto none = APFSSnapshotsManager::deleteAllTimeMachineSnapshots(runner);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.launchError, "");

    // Both queued answers are spent, so this third call finds no tool. The count is 0 as in the
    // call before, and only launchError tells the two apart.
    const auto absent = APFSSnapshotsManager::deleteAllTimeMachineSnapshots(runner);
    EXPECT_EQ(absent.count, 0);
    EXPECT_EQ(absent.launchError, "No such file or directory");
}

} // namespace
