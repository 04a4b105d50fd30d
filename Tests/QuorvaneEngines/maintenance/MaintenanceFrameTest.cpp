/*
 * Checks what the maintenance commands share: the names of restartable services, how a tool's exit
 * status, output or failed start turns into an error, and how a folder is measured. Tests on
 * fx.environment() use queued answers and recorded command lines, while fx.environment(true) runs
 * real scripts placed at the tool's path in the fixture. A strict run, as for Quick Look, throws
 * on a non-zero status; a quiet one, as for the font cache, ignores it.
 */
#include "MaintenanceFixture.h"

#include "maintenance/MaintenanceActionError.h"
#include "maintenance/MaintenanceActions.h"
#include "maintenance/ProcessStartError.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::MaintenanceFixture;

namespace {

TEST(RestartableServiceTest, RawValuesAreProcessNamesMatchedExactly)
{
    EXPECT_EQ(RestartableServices::allCases, (std::array{RestartableService::finder, RestartableService::dock,
                                                         RestartableService::systemUIServer}));
    EXPECT_EQ(RestartableServices::rawValue(RestartableService::systemUIServer),
              QStringLiteral("SystemUIServer"));
    EXPECT_EQ(RestartableServices::fromRawValue(QStringLiteral("Dock")), RestartableService::dock);
    // The match is case-sensitive: "Finder" is the process name, so "finder" finds no service.
    EXPECT_EQ(RestartableServices::fromRawValue(QStringLiteral("finder")), std::nullopt);
    EXPECT_EQ(RestartableServices::fromRawValue(QStringLiteral("")), std::nullopt);
}

TEST(MaintenanceFrameTest, RestartKillsTheServiceByItsProcessName)
{
    MaintenanceFixture fx;
    // Two answers are queued because each restart below starts killall once.
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/killall")), FakeToolRunner::exited(0));
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/killall")), FakeToolRunner::exited(0));
    const MaintenanceActions actions(fx.environment());
    actions.restart(RestartableService::systemUIServer);
    actions.restart(RestartableService::finder);
    const auto lines = fx.runner.commandLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (QStringList{fx.sys(QStringLiteral("/usr/bin/killall")), QStringLiteral("SystemUIServer")}));
    EXPECT_EQ(lines[1].mid(1), QStringList{QStringLiteral("Finder")});
    EXPECT_TRUE(fx.runner.requests()[0].mergeOutput);
}

// Strict runs against real scripts standing in for the tool.
struct StrictCase
{
    const char* name;
    QByteArray body;
    bool fails;
    // Left empty in the row that does not fail; calling an empty std::function throws, so the loop
    // must leave that row before it gets here.
    std::function<bool(const QString&)> textMatches;
};

TEST(MaintenanceFrameTest, StrictRunsJudgeTheExitStatusAndCarryTheOutput)
{
    // The status alone decides: error text with status 0 passes. Output that cannot be read as
    // text gives "qlmanage failed", but no output gives an empty description. The 300000 byte row
    // is larger than a usual pipe buffer, so the output has to be read while the tool is still
    // writing.
    const std::vector<StrictCase> cases = {
        {"exit 1 without output", "exit 1\n", true, [](const QString& t) { return t.isEmpty(); }},
        {"invalid UTF-8", "printf '\\377\\376bad'\nexit 2\n", true,
         [](const QString& t) { return t == QStringLiteral("qlmanage failed"); }},
        {"error text but status 0", "echo 'error: something' >&2\nexit 0\n", false, {}},
        {"both streams in one text", "echo out\necho err >&2\nexit 4\n", true,
         [](const QString& t) { return t == QStringLiteral("out\nerr\n"); }},
        {"more than 64 KiB", "head -c 300000 /dev/zero | tr '\\000' 'x'\nexit 3\n", true,
         [](const QString& t) { return t.size() == 300000 && t.count(QLatin1Char('x')) == 300000; }},
    };
    for (const StrictCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so that no script from the row before is left at the tool's
        // path.
        MaintenanceFixture fx;
        fx.installTool(QStringLiteral("/usr/bin/qlmanage"), c.body);
        const MaintenanceActions actions(fx.environment(true));
        if (!c.fails) {
            EXPECT_NO_THROW(actions.cleanQuickLookCache());
            continue;
        }
        try {
            actions.cleanQuickLookCache();
            // Reached only when nothing was thrown; an exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const MaintenanceActionError& error) {
            EXPECT_EQ(error.kind(), MaintenanceActionError::Kind::commandFailed);
            // Shortened for the failure message, since one row's text is 300000 characters long.
            EXPECT_TRUE(c.textMatches(error.description())) << error.description().left(200).toStdString();
        }
    }
}

TEST(MaintenanceFrameTest, AToolThatCannotStartPassesTheStartErrorOn)
{
    MaintenanceFixture fx;
    const MaintenanceActions actions(fx.environment(true));
    // Present, but no program (not executable): the start error goes on to the user.
    fx.makeFile(QStringLiteral("sys/usr/bin/qlmanage"), 0);
    fx.makeFile(QStringLiteral("sys/usr/bin/tmutil"), 0);
    EXPECT_THROW(actions.cleanQuickLookCache(), ProcessStartError);
    EXPECT_THROW(actions.thinLocalSnapshots(5000000000), ProcessStartError);
    // On this host the Mac tool is absent at its own path: the command is not available here,
    // which is said as such and not as a failure.
    MaintenanceEnvironment host = fx.environment(true);
    // The root is now the real one while the home stays the fixture's, so the tool is looked up at
    // its true path. The test therefore needs a host that has no qlmanage.
    host.paths = platform::HostPaths(QStringLiteral("/"), fx.home());
    try {
        MaintenanceActions(host).cleanQuickLookCache();
        ADD_FAILURE() << "qlmanage ran";
    } catch (const MaintenanceActionError& error) {
        EXPECT_EQ(error.kind(), MaintenanceActionError::Kind::notAvailable);
        EXPECT_EQ(error.description(), t("notAvailableOnThisSystem"_key));
    }
}

TEST(MaintenanceFrameTest, QuietRunsDrainATalkativeToolAndIgnoreItsStatus)
{
    MaintenanceFixture fx;
    const QString log = fx.path(QStringLiteral("runs.log"));
    // The script logs its arguments, and for "server" also writes 200000 bytes to each stream and
    // exits with 5. A stream that nobody reads would fill its pipe and leave the script hanging.
    fx.installTool(QStringLiteral("/usr/bin/atsutil"),
                   "echo \"$*\" >> '" + QFile::encodeName(log) +
                       "'\n"
                       "if [ \"$1\" = server ]; then head -c 200000 /dev/zero; head -c 200000 /dev/zero >&2; "
                       "exit 5; fi\n"
                       "exit 0\n");
    EXPECT_NO_THROW(MaintenanceActions(fx.environment(true)).cleanFontCache());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both calls are logged in this order, and the status 5 of the second did not surface as an
    // error.
    EXPECT_EQ(file.readAll(), QByteArray("databases -removeUser\nserver -ping\n"));
}

TEST(MaintenanceFrameTest, DirectorySizeMeasuresRegularFilesOnly)
{
    MaintenanceFixture fx;
    fx.makeFile(QStringLiteral("tree/.hidden"), 11);
    fx.makeFile(QStringLiteral("tree/Editor.app/Contents/Resources/big.bin"), 1000);
    fx.makeFile(QStringLiteral("tree/plain.txt"), 5);
    fx.makeDir(QStringLiteral("empty"));
    // 11 + 1000 + 5 = 1016: hidden files and files inside an app bundle count too.
    EXPECT_EQ(MaintenanceActions::directorySize(fx.path(QStringLiteral("tree"))), 1016);
    // The path of a file gives 0, not the file's 5 bytes; a missing path gives 0 as well, not an
    // error.
    EXPECT_EQ(MaintenanceActions::directorySize(fx.path(QStringLiteral("tree/plain.txt"))), 0);
    EXPECT_EQ(MaintenanceActions::directorySize(fx.path(QStringLiteral("empty"))), 0);
    EXPECT_EQ(MaintenanceActions::directorySize(fx.path(QStringLiteral("missing"))), 0);
}

} // namespace
