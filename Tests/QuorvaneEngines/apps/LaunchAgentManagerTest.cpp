// The launchd services over a fixture root: property lists in XML and binary form, a Trash that
// may refuse, and either no launchd (this system) or the Mac's launchctl faked, fed with
// captured `launchctl list` output.

#include "BinaryPropertyList.h"
#include "FileFixture.h"
#include "apps/LaunchAgentManager.h"
#include "RefusingTrash.h"
#include "fake/FakeToolRunner.h"
#include "linux/FreedesktopTrash.h"
#include "macos/MacLaunchctl.h"
#include "texts/Text.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zelvix;
using platform::FakeToolRunner;

namespace {

// A fixed id handed to MacLaunchctl, so the expected domain is gui/501 whoever runs the tests.
constexpr unsigned userId = 501;

QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A null label leaves the Label key out, while an empty but non-null one would still write it. The
// program part is raw XML of keys and values, so callers can join several keys or pass none of the
// usual ones.
QByteArray agent(const QByteArray& label, const QByteArray& program)
{
    QByteArray body = "<dict>";
    if (!label.isNull())
        body += "<key>Label</key><string>" + label + "</string>";
    body += program + "</dict>";
    return plist(body);
}

QByteArray programKey(const QByteArray& path)
{
    return "<key>Program</key><string>" + path + "</string>";
}

// The second argument is there to show that only the first one is taken as the program.
QByteArray argumentsKey(const QByteArray& first)
{
    return "<key>ProgramArguments</key><array><string>" + first + "</string><string>--flag</string></array>";
}

// The header and rows as `launchctl list` prints them.
const QByteArray listOutput = "PID\tStatus\tLabel\n"
                              "123\t0\tcom.example.running\n"
                              "-\t0\tcom.example.idle\n"
                              "-\t78\tcom.example.gone\n";

// Holds one manager with the faked launchctl and one without, over the same folders and trash. The
// members depend on each other in the order they are declared: mac refers to runner, trash wraps
// realTrash, and both managers use what stands above them. Moving one up would hand out a
// reference to an object not yet built.
class LaunchAgentManagerTest : public ::testing::Test
{
protected:
    // These three give paths relative to the fixture's folder, for files.write and files.path.
    // They must match the root and home folders that paths is built from, or the manager would
    // look elsewhere.
    QString userAgents(const QString& file) const { return QStringLiteral("home/Library/LaunchAgents/") + file; }
    QString systemAgents(const QString& file) const { return QStringLiteral("root/Library/LaunchAgents/") + file; }
    QString daemons(const QString& file) const { return QStringLiteral("root/Library/LaunchDaemons/") + file; }
    std::vector<QString> titles(const std::vector<LaunchAgentItem>& items) const
    {
        std::vector<QString> result;
        for (const LaunchAgentItem& item : items)
            result.push_back(item.title());
        return result;
    }

    test::FileFixture files;
    platform::HostPaths paths{files.path(QStringLiteral("root")), files.path(QStringLiteral("home"))};
    FakeToolRunner runner;
    const MacLaunchctl mac{runner, userId};
    platform::FreedesktopTrash realTrash{files.path(QStringLiteral("home/.local/share/Trash"))};
    // Passes on to the real trash except for the paths a test puts into its refused set.
    test::RefusingTrash trash{realTrash};
    LaunchAgentManager manager{&mac, paths, trash};
    // This system's: no launchd.
    LaunchAgentManager withoutLaunchd{nullptr, paths, trash};
};

// Fourteen files and one folder are written, and nine items come back. Left out are the hidden
// file, the one with another suffix, the plist whose top level is an array, the damaged one, the
// folder with a plist name and the oversized file. None of these makes the listing fail as a
// whole.
TEST_F(LaunchAgentManagerTest, ReadsEachListOfTheThreeFolders)
{
    const QString gone = files.write(userAgents("com.example.gone.plist"),
                                     agent("com.example.gone", argumentsKey("/nonexistent/Example.app/helper")));
    // Has no Label key: the item's label stays empty and its title comes from the file name.
    files.write(userAgents("nolabel.plist"), agent(QByteArray(), programKey("/bin/sh")));
    files.write(userAgents("both.plist"), agent("Both", programKey("/bin/sh") + argumentsKey("/nonexistent/x")));
    files.write(userAgents("bare.plist"), agent("bare", programKey("sh")));
    files.write(userAgents("bare-missing.plist"), agent("bare missing", programKey("zelvix-no-such-tool")));
    files.write(userAgents("empty-program.plist"), agent("empty program", programKey("")));
    files.write(userAgents("empty-arguments.plist"),
                agent("empty arguments", "<key>ProgramArguments</key><array/>"));
    files.write(userAgents(".hidden.plist"), agent("hidden", programKey("/bin/sh")));
    files.write(userAgents("notes.txt"), agent("notes", programKey("/bin/sh")));
    files.write(userAgents("array.plist"), plist("<array><string>x</string></array>"));
    files.write(userAgents("damaged.plist"), "<plist><dict>");
    QDir().mkpath(files.path(userAgents("folder.plist")));
    // The padding alone is as long as the limit, so the XML around it pushes the file over.
    files.write(userAgents("huge.plist"),
                agent("huge", "<key>Padding</key><string>" + QByteArray(LaunchAgentManager::maxPropertyListBytes, 'x') +
                                  "</string>"));
    // Tests two things at once: the suffix is matched without regard to case, and the binary form
    // is read like the XML one.
    const QString upper = files.write(systemAgents("com.example.running.PLIST"),
                                      test::binaryPropertyList(agent("com.example.running", programKey("/bin/sh"))));
    files.write(daemons("com.example.idle.plist"), agent("com.example.idle", programKey("/bin/sh")));
    runner.enqueue(MacLaunchctl::launchctlPath(), {"list"}, FakeToolRunner::exited(0, listOutput));

    const std::vector<LaunchAgentItem> items = manager.listAll();

    // Orphaned items come first, then the running one, then the rest. Within a group the titles
    // are sorted without regard to case, which puts "Both" between "bare" and "com.example.idle".
    EXPECT_EQ(titles(items), (std::vector<QString>{"bare missing", "com.example.gone", "com.example.running", "bare",
                                                   "Both", "com.example.idle", "empty arguments", "empty program",
                                                   "nolabel"}));
    ASSERT_EQ(items.size(), 9u);
    const LaunchAgentItem& orphan = items[1];
    EXPECT_EQ(orphan.id, gone);
    EXPECT_EQ(orphan.name, QStringLiteral("com.example.gone"));
    EXPECT_EQ(orphan.programPath, QStringLiteral("/nonexistent/Example.app/helper"));
    EXPECT_TRUE(orphan.isOrphaned);
    EXPECT_FALSE(orphan.isRunning);
    EXPECT_EQ(orphan.scope, LaunchScope::userAgents);
    EXPECT_EQ(orphan.sizeBytes, QFileInfo(gone).size());

    const LaunchAgentItem& running = items[2];
    EXPECT_EQ(running.plistPath, upper);
    EXPECT_EQ(running.scope, LaunchScope::systemAgents);
    EXPECT_TRUE(running.isRunning);
    // Taken from the first row of the list output, matched by label. The idle service has a row
    // too, but with a dash for its pid, so it does not count as running.
    EXPECT_EQ(running.activePid, 123);
    EXPECT_FALSE(items[3].isOrphaned) << "a bare name on the search path";
    EXPECT_EQ(items[4].programPath, QStringLiteral("/bin/sh")) << "Program beats ProgramArguments";
    EXPECT_EQ(items[5].scope, LaunchScope::systemDaemons);
    EXPECT_FALSE(items[5].isRunning);
    // An empty argument array gives no program at all, whereas an empty Program string gives a
    // path that is present but empty. Neither makes the item orphaned.
    EXPECT_EQ(items[6].programPath, std::nullopt);
    EXPECT_EQ(items[7].programPath, QString());
    EXPECT_FALSE(items[7].isOrphaned);
    EXPECT_EQ(items[8].label, QString());
    // One call to launchctl serves all three folders; it is not asked again for each item.
    EXPECT_EQ(runner.commandLines(), (std::vector<QStringList>{{MacLaunchctl::launchctlPath(), "list"}}));
}

TEST_F(LaunchAgentManagerTest, ReadsTheRunningTable)
{
    struct Case
    {
        QByteArray output;
        RunningServices expected;
    };
    // The first line is dropped as a header whatever it holds. Signed pids are read, but 12x, an
    // empty field, "1 2" and 2147483648, one above the largest 32-bit int, drop the row. The last
    // row for a label wins: 5 then 6 gives 6, and 5 then a dash removes the entry. Only the first
    // two tabs split a row, so a label may contain tabs, while spaces around it are trimmed. A
    // label that is not valid UTF-8 drops the row.
    const std::vector<Case> cases = {
        {"", {}},
        {"123\t0\tcom.header.is.skipped\n", {}},
        {listOutput, {{"com.example.running", 123}}},
        {"PID\tStatus\tLabel\n+12\t0\t com.plus \n-7\t0\tcom.minus\n", {{"com.plus", 12}, {"com.minus", -7}}},
        {"PID\tStatus\tLabel\n12x\t0\tjunk\n\t0\tempty\n2147483648\t0\toverflow\n1 2\t0\tspaced\n", {}},
        {"PID\tStatus\tLabel\n5\t0\tcom.twice\n6\t0\tcom.twice\n", {{"com.twice", 6}}},
        {"PID\tStatus\tLabel\n5\t0\tcom.stopped\n-\t0\tcom.stopped\n", {}},
        {"PID\tStatus\tLabel\n5\t0\ttabs\tin label\n9\tno third field\n", {{"tabs\tin label", 5}}},
        {"PID\tStatus\tLabel\n5\t0\tcom.\xff\xfe\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MacLaunchctl::parseRunningServices(c.output), c.expected) << c.output.toStdString();

    // Where launchctl cannot run nothing runs.
    EXPECT_TRUE(manager.queryRunningServices().empty());
}

TEST_F(LaunchAgentManagerTest, StopsThroughTheUsersGuiDomain)
{
    LaunchAgentItem item;
    item.label = QStringLiteral("com.example.running");
    const QString launchctl = MacLaunchctl::launchctlPath();

    // The answers are used up in order: the bootout fails, so the older stop command is tried, and
    // its success makes the whole stop succeed without an exception.
    runner.enqueue(launchctl, FakeToolRunner::exited(3, {}, "Boot-out failed: 3: No such process\n"));
    runner.enqueue(launchctl, FakeToolRunner::exited(0));
    EXPECT_NO_THROW(manager.stop(item));
    EXPECT_EQ(runner.commandLines(),
              (std::vector<QStringList>{{launchctl, "bootout", "gui/501/com.example.running"},
                                        {launchctl, "stop", "com.example.running"}}));

    runner.enqueue(launchctl, FakeToolRunner::exited(3, {}, "Boot-out failed\n"));
    // When both commands fail, the message comes from the second one, with its line end trimmed.
    runner.enqueue(launchctl, FakeToolRunner::exited(113, {}, "Could not find service\n"));
    // Caught by hand because the text is checked as well; the added failure covers the case that
    // nothing is thrown.
    try {
        manager.stop(item);
        ADD_FAILURE() << "a stop that failed twice succeeded";
    } catch (const LaunchAgentError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Could not find service"));
    }
    // Absent here: the runner's own reason.
    EXPECT_THROW(manager.stop(item), LaunchAgentError);

    // An item without a label gives launchctl nothing to stop, so the call returns quietly. The
    // unchanged count shows that no command was run.
    const auto before = runner.commandLines().size();
    item.label.clear();
    EXPECT_NO_THROW(manager.stop(item));
    EXPECT_EQ(runner.commandLines().size(), before);
}

TEST_F(LaunchAgentManagerTest, RemovesToTheTrashOrOnlyOnRequest)
{
    LaunchAgentItem trashed;
    // The space in the name shows that the path reaches launchctl as a single argument.
    trashed.plistPath = files.write(userAgents("a b.plist"), agent("a", programKey("/bin/sh")));
    LaunchAgentItem refused;
    refused.plistPath = files.write(userAgents("kept.plist"), agent("k", programKey("/bin/sh")));
    trash.refused.insert(refused.plistPath);
    const QString launchctl = MacLaunchctl::launchctlPath();

    // No launchctl answers are queued, so both unload commands fail, and the file must go to the
    // trash all the same.
    EXPECT_EQ(manager.remove(trashed), LaunchAgentManager::Removal::trashed);
    EXPECT_FALSE(QFileInfo::exists(trashed.plistPath));
    // Unlike a stop, a removal addresses the service by its plist path, so it works for an item
    // whose label is empty, as here.
    EXPECT_EQ(runner.commandLines(), (std::vector<QStringList>{{launchctl, "bootout", "gui/501", trashed.plistPath},
                                                                {launchctl, "unload", trashed.plistPath}}));

    // A refusal is reported as a result, not thrown, and leaves the file in place. Nothing is
    // deleted for good until the caller asks for it in a separate call.
    EXPECT_EQ(manager.remove(refused), LaunchAgentManager::Removal::trashRefused);
    EXPECT_TRUE(QFileInfo::exists(refused.plistPath));
    LaunchAgentManager::deletePermanently(refused);
    EXPECT_FALSE(QFileInfo::exists(refused.plistPath));
    // The file is already gone, and deleting it again is an error rather than a silent success.
    EXPECT_THROW(LaunchAgentManager::deletePermanently(refused), LaunchAgentError);
}

TEST_F(LaunchAgentManagerTest, PermanentDeletionNeverFollowsALinkOrEntersAFolder)
{
    const QString target = files.write(QStringLiteral("elsewhere/precious.plist"), "keep");
    LaunchAgentItem link;
    link.plistPath = files.path(userAgents("link.plist"));
    // QFile::link does not create folders, so the one that holds the link has to exist first.
    QDir().mkpath(QFileInfo(link.plistPath).path());
    ASSERT_TRUE(QFile::link(target, link.plistPath));
    LaunchAgentItem folder;
    folder.plistPath = files.path(userAgents("folder.plist"));
    files.write(userAgents("folder.plist/inside"), "keep");

    // Takes away the link itself; the file it points to keeps its content.
    LaunchAgentManager::deletePermanently(link);
    EXPECT_FALSE(QFileInfo(link.plistPath).isSymLink());
    EXPECT_EQ(test::FileFixture::read(target), "keep");
    // A folder is refused with an error before its contents are touched, even though its name ends
    // like a property list.
    EXPECT_THROW(LaunchAgentManager::deletePermanently(folder), LaunchAgentError);
    EXPECT_TRUE(QFileInfo::exists(folder.plistPath + QStringLiteral("/inside")));
}

// With a null launchctl the listing still works and finds orphans, because that needs only the
// files. The running state and the stop are what is lost, and a removal skips the unload commands.
TEST_F(LaunchAgentManagerTest, WithoutLaunchdNothingRunsOrStopsAndARemovalOnlyTrashes)
{
    // This label has a pid in the list output of the other tests, yet here it must be shown as not
    // running.
    files.write(userAgents("com.example.running.plist"), agent("com.example.running", programKey("/bin/sh")));
    files.write(daemons("com.example.gone.plist"), agent("com.example.gone", programKey("/nonexistent/x")));
    LaunchAgentItem listed;
    listed.label = QStringLiteral("com.example.running");
    listed.plistPath = files.write(userAgents("listed.plist"), agent("listed", programKey("/bin/sh")));

    const std::vector<LaunchAgentItem> items = withoutLaunchd.listAll();
    // With nothing running, the orphaned item still leads and the others follow by title.
    EXPECT_EQ(titles(items), (std::vector<QString>{"com.example.gone", "com.example.running", "listed"}));
    for (const LaunchAgentItem& item : items)
        EXPECT_FALSE(item.isRunning) << qPrintable(item.title());
    EXPECT_TRUE(items.front().isOrphaned);

    // A stop must fail aloud here, since returning normally would tell the caller that the service
    // had stopped.
    try {
        withoutLaunchd.stop(listed);
        ADD_FAILURE() << "a stop without launchd succeeded";
    } catch (const LaunchAgentError& error) {
        EXPECT_EQ(error.description(), t("notAvailableOnThisSystem"_key));
    }
    EXPECT_EQ(withoutLaunchd.remove(listed), LaunchAgentManager::Removal::trashed);
    EXPECT_FALSE(QFileInfo::exists(listed.plistPath));
    // The fake runner is wired only to the other manager, and no request of either may have
    // reached it in this test.
    EXPECT_TRUE(runner.requests().empty()) << "no tool is asked";
}

} // namespace
