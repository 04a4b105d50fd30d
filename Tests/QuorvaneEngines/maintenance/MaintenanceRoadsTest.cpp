/*
 * Drives DashboardViewModel over scripted fakes and checks what the user would see: which actions
 * are running, the last message, whether it counts as an error, and what reached the fakes. A
 * request marks its key as running at once, and the result arrives later, so tests call drain() or
 * waitUntil() before they read a message. One table of actions feeds two tests, one through the
 * model's own methods and one through runAction. DNS flush, Spotlight reindexing and memory purge
 * have fakes and tests of their own, and the purge texts expire on a fake clock that the tests
 * move.
 */
#include "DashboardFakes.h"
#include "dashboard/DashboardMessages.h"
#include "helperlink/HelperClientError.h"
#include "InLanguage.h"
#include "helperlink/PrivilegedActionError.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;
using Key = DashboardViewModel::ActionKey;

// One row of the action table: how to start an action, what the scripted maintenance is to return,
// and which call and message must come of it.
struct ActionCase
{
    const char* label;
    // Has to be the key that request starts, because the tests look for this key among the running
    // ones.
    Key key;
    std::function<void(DashboardViewModel&)> request;
    // The name under which the scripted maintenance counts the call, which is not always the name
    // of the model's method: cleanCaches, for one, leads to cleanUserCaches.
    const char* command;
    // Run on the fake before the action starts, to set the result it will give.
    std::function<void(ScriptedMaintenance&)> script;
    QString message;
    // The language the message is read in: a few rows check the Polish screen's text.
    AppLanguage language = AppLanguage::english;
};

// Builds the rows for both table tests, so a row added here is checked by way of its own method
// and by way of runAction. Several actions could word their result in two ways, with an amount or
// without; caches and downloads have a row for both.
std::vector<ActionCase> actionCases()
{
    // The helpers return a script that captures its values by copy, as it runs long after the
    // helper has returned.
    auto bytes = [](std::int64_t n) { return [n](ScriptedMaintenance& m) { m.bytes = n; }; };
    // Bytes and item count are set apart because the count picks the downloads message: 0 bytes
    // with 2 items reads "cleaned (Zero KB freed)", whereas 500 bytes with 0 items reads "No
    // incomplete downloads found".
    auto cleanup = [](std::int64_t b, ItemCount c) { return [b, c](ScriptedMaintenance& m) { m.cleanup = {b, c}; }; };
    auto count = [](ItemCount c) { return [c](ScriptedMaintenance& m) { m.count = c; }; };
    // For actions whose message does not depend on a returned value.
    auto none = [](ScriptedMaintenance&) {};
    // Disk amounts are in decimal units, 1'500'000 bytes being 1.5 MB; the memory texts of the
    // purge tests divide by powers of 1024.
    const QString mb15 = QStringLiteral("1.5 MB");
    return {
        {"caches, amount", Key::cleanCaches, &DashboardViewModel::cleanCaches, "cleanUserCaches", bytes(1'500'000),
         QStringLiteral("Reclaimed 1.5 MB from system and app caches")},
        {"caches, nothing", Key::cleanCaches, &DashboardViewModel::cleanCaches, "cleanUserCaches", bytes(0),
         QStringLiteral("Cache cleared.")},
        {"trash", Key::emptyTrash, &DashboardViewModel::emptyTrash, "emptyTrash", bytes(1),
         QStringLiteral("Trash emptied, reclaimed 1 byte.")},
        {"quick look", Key::cleanQuickLook, &DashboardViewModel::cleanQuickLookCache, "cleanQuickLookCache", none,
         QStringLiteral("Thumbnail cache reset.")},
        {"developer", Key::cleanDeveloperCaches, &DashboardViewModel::cleanDeveloperCaches, "cleanDeveloperCaches",
         bytes(0), QStringLiteral("Developer caches cleared")},
        {"browser AI", Key::cleanBrowserAICaches, &DashboardViewModel::cleanBrowserAICaches, "cleanBrowserAICaches",
         bytes(2'000), QStringLiteral("Reclaimed 2 KB from browser AI caches")},
        {"downloads, zero bytes", Key::cleanIncompleteDownloads, &DashboardViewModel::cleanIncompleteDownloads,
         "cleanIncompleteDownloads", cleanup(0, 2), QStringLiteral("Incomplete downloads cleaned (Zero KB freed)")},
        {"downloads, nothing", Key::cleanIncompleteDownloads, &DashboardViewModel::cleanIncompleteDownloads,
         "cleanIncompleteDownloads", cleanup(500, 0), QStringLiteral("No incomplete downloads found")},
        {"metadata", Key::cleanMetadataClutter, &DashboardViewModel::cleanMetadataClutter, "cleanMetadataClutter",
         count(3), QStringLiteral("Cleaned 3 metadata files")},
        {"diagnostics", Key::cleanDiagnosticReports, &DashboardViewModel::cleanDiagnosticReports,
         "cleanDiagnosticReports", bytes(0), QStringLiteral("No expired crash or diagnostic reports found")},
        {"empty folders", Key::cleanEmptyDirectories, &DashboardViewModel::cleanEmptyDirectories,
         "cleanEmptyDirectories", count(0), QStringLiteral("No empty folders found")},
        {"symlinks", Key::cleanBrokenSymlinks, &DashboardViewModel::cleanBrokenSymlinks, "cleanBrokenSymlinks",
         count(1), QStringLiteral("Removed 1 broken symlinks")},
        {"leftovers", Key::cleanAppLeftovers, &DashboardViewModel::cleanAppLeftovers, "cleanAppLeftovers",
         cleanup(1'500'000, 4), QStringLiteral("Cleaned ") + mb15 + QStringLiteral(" of app leftovers")},
        {"installers", Key::cleanOldInstallers, &DashboardViewModel::cleanOldInstallers,
         "cleanOldInstallersAndArchives", cleanup(0, 0), QStringLiteral("No old installers (> 30 days) found")},
        {"thin snapshots", Key::thinSnapshots, &DashboardViewModel::thinSnapshots, "thinLocalSnapshots", none,
         QStringLiteral("Time Machine snapshots cleared.")},
        {"launch services", Key::rebuildLaunchServices, &DashboardViewModel::rebuildLaunchServices,
         "rebuildLaunchServices", none, QStringLiteral("LaunchServices database compacted and rebuilt.")},
        {"fonts", Key::cleanFontCache, &DashboardViewModel::cleanFontCache, "cleanFontCache", none,
         QStringLiteral("User font cache cleaned and font server refreshed.")},
        {"icons", Key::cleanIconCache, &DashboardViewModel::cleanIconCache, "cleanIconCache", none,
         QStringLiteral("Icon cache cleaned.")},
        {"mail, compacted", Key::vacuumMail, &DashboardViewModel::vacuumMail, "vacuumMailDatabases",
         cleanup(1'500'000, 2), QStringLiteral("Mail database optimized (1.5 MB freed)")},
        {"mail, nothing", Key::vacuumMail, &DashboardViewModel::vacuumMail, "vacuumMailDatabases", cleanup(0, 0),
         QStringLiteral("Baza Apple Mail jest już zoptymalizowana."), AppLanguage::polish},
        {"simulators", Key::resetSimulators, &DashboardViewModel::resetSimulators, "resetXcodeSimulators", bytes(0),
         QStringLiteral("Symulatory zresetowane. Odzyskano: Zero KB"), AppLanguage::polish},
        {"homebrew", Key::cleanHomebrew, &DashboardViewModel::cleanHomebrew, "cleanHomebrew", bytes(1'500'000),
         QStringLiteral("Homebrew wyczyszczone. Odzyskano: 1.5 MB"), AppLanguage::polish},
        {"package managers", Key::cleanPackageManagerCaches, &DashboardViewModel::cleanPackageManagerCaches,
         "cleanPackageManagerCaches", bytes(0),
         QStringLiteral("Pamięci menedżerów pakietów wyczyszczone. Odzyskano: Zero KB"), AppLanguage::polish},
        {"permissions", Key::repairUserPermissions, &DashboardViewModel::repairUserPermissions,
         "repairUserPermissions", none, QStringLiteral("Uprawnienia katalogu domowego naprawione pomyślnie."),
         AppLanguage::polish},
        {"docker", Key::pruneDocker, &DashboardViewModel::pruneDocker, "pruneDockerSystem",
         [](ScriptedMaintenance& m) { m.dockerOutput = QStringLiteral("Total reclaimed space: 0B"); },
         QStringLiteral("Total reclaimed space: 0B")},
        {"unavailable simulators", Key::deleteUnavailableSimulators, &DashboardViewModel::deleteUnavailableSimulators,
         "deleteUnavailableSimulators", none, QStringLiteral("Niedostępne symulatory zostały usunięte."),
         AppLanguage::polish},
        {"local snapshots", Key::purgeLocalTimeMachineSnapshots, &DashboardViewModel::purgeLocalTimeMachineSnapshots,
         "purgeLocalTimeMachineSnapshots", none,
         QStringLiteral("Lokalne migawki APFS Time Machine zostały wyczyszczone."), AppLanguage::polish},
        {"restart Dock", Key::restart, [](DashboardViewModel& m) { m.restart(RestartableService::dock); }, "restart",
         none, QStringLiteral("Dock restarted.")},
    };
}

class MaintenanceRoadsTest : public ::testing::Test
{
protected:
    // Shared by the steps of one test. The table tests make a local set for each row instead, so
    // that calls are counted for that row alone.
    DashboardFakes fakes;
};

TEST_F(MaintenanceRoadsTest, EveryActionRunsOnceWhileBusyAndShowsItsMessage)
{
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.label);
        // Set before the model exists and kept to the end of the row, so that the message is
        // worded and compared in the same language.
        const InLanguage shown(c.language);
        DashboardFakes local;
        c.script(*local.maintenance);
        // Keeps the work from finishing, so the second request surely meets a running action and
        // the checks of the busy state do not depend on timing.
        local.maintenance->hold();
        DashboardViewModel model(local.environment());
        c.request(model);
        c.request(model); // a second click on a busy row
        EXPECT_TRUE(model.isActionRunning(c.key));
        EXPECT_TRUE(model.runningActions().contains(c.key));
        // The object behind actions() must show the same running set, as key names, in its
        // property.
        EXPECT_EQ(model.actions()->property("runningActions").toStringList(), QStringList{DashboardViewModel::actionKeyName(c.key)});
        local.maintenance->release();
        ASSERT_TRUE(waitUntil([&] { return model.runningActions().isEmpty(); }));
        // An empty running set is not yet the end: the counts below, the refresh among them, are
        // read once the queued work has run as well.
        drain();
        EXPECT_EQ(local.maintenance->calls(QString::fromLatin1(c.command)), 1);
        // Together with the count above this shows that the one call was the right one and that no
        // other command ran.
        EXPECT_EQ(local.maintenance->totalCalls(), 1);
        EXPECT_EQ(model.lastActionMessage(), c.message);
        EXPECT_FALSE(model.lastActionWasError());
        EXPECT_GE(local.collectors->fastSamples(), 1); // refreshed after success
    }
}

// The maintenance block hands its rows' keys to runAction: each key starts its own work, the
// restart key that of the service named by the argument.
TEST_F(MaintenanceRoadsTest, EveryKeyRunsItsOwnWorkThroughRunAction)
{
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.label);
        const InLanguage shown(c.language);
        DashboardFakes local;
        c.script(*local.maintenance);
        DashboardViewModel model(local.environment());
        // Only the restart key gets an argument; "Dock" is the service that the restart row's
        // message names.
        model.runAction(c.key, c.key == Key::restart ? QStringLiteral("Dock") : QString());
        // The work is not held here, so the key has to be set before runAction returns and cleared
        // only later.
        EXPECT_TRUE(model.isActionRunning(c.key));
        ASSERT_TRUE(waitUntil([&] { return model.runningActions().isEmpty(); }));
        drain();
        EXPECT_EQ(local.maintenance->calls(QString::fromLatin1(c.command)), 1);
        EXPECT_EQ(local.maintenance->totalCalls(), 1);
        EXPECT_EQ(model.lastActionMessage(), c.message);
    }
}

TEST_F(MaintenanceRoadsTest, TheWorksGetTheirFixedArguments)
{
    DashboardViewModel model(fakes.environment());
    model.cleanDiagnosticReports();
    model.cleanOldInstallers();
    model.thinSnapshots();
    model.restart(RestartableService::systemUIServer);
    model.restart(RestartableService(99)); // not a service: nothing runs
    drain();
    // Sorted because the two commands may reach the fake in either order; 30 agrees with the "> 30
    // days" of the installers' message.
    std::vector<int> days = fakes.maintenance->dayArguments;
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (std::vector<int>{7, 30}));
    // The snapshot target is a fixed number of bytes that the model supplies, as thinSnapshots
    // takes no argument.
    EXPECT_EQ(fakes.maintenance->snapshotTargets, std::vector<std::int64_t>{5'000'000'000});
    // The list holds one entry although restart was called twice: the value 99 never got as far as
    // the maintenance work.
    EXPECT_EQ(fakes.maintenance->restarted, std::vector<RestartableService>{RestartableService::systemUIServer});
}

TEST_F(MaintenanceRoadsTest, AFailureShowsTheErrorReleasesTheKeyAndDoesNotRefresh)
{
    // Makes the scripted work fail with this text, which must reach the user unchanged.
    fakes.maintenance->failure = QStringLiteral("killall failed");
    DashboardViewModel model(fakes.environment());
    model.restart(RestartableService::finder);
    drain();
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("killall failed"));
    EXPECT_TRUE(model.lastActionWasError());
    EXPECT_TRUE(model.runningActions().isEmpty());
    // A refresh follows success only; the table test expects at least one sample where this one
    // expects none.
    EXPECT_EQ(fakes.collectors->fastSamples(), 0);
    model.restart(RestartableService::finder); // can be tried again
    drain();
    // The second call gets through only because the failure released the key.
    EXPECT_EQ(fakes.maintenance->calls(QStringLiteral("restart")), 2);
}

TEST_F(MaintenanceRoadsTest, DifferentActionsRunSideBySide)
{
    // Holds both works, so that the two keys can be seen running together.
    fakes.maintenance->hold();
    DashboardViewModel model(fakes.environment());
    model.cleanCaches();
    model.emptyTrash();
    // An action is blocked by its own key alone, so the second one starts while the first is still
    // running.
    EXPECT_EQ(model.runningActions(), (QSet<Key>{Key::cleanCaches, Key::emptyTrash}));
    fakes.maintenance->release();
    ASSERT_TRUE(waitUntil([&] { return model.runningActions().isEmpty(); }));
    drain();
}

TEST_F(MaintenanceRoadsTest, DnsFlushIsTheSystemsOneFlushWithNoHelperAndNoPassword)
{
    // A new model in each round, but the same fakes, so the flushes add up to two.
    for (int round = 0; round < 2; ++round) {
        DashboardViewModel model(fakes.environment());
        model.flushDNS();
        drain();
        EXPECT_EQ(model.lastActionMessage(), QStringLiteral("DNS cache flushed."));
        EXPECT_FALSE(model.lastActionWasError());
    }
    EXPECT_EQ(fakes.dnsFlushes.size(), 2);
    // Neither round may have asked for anything that needs root.
    EXPECT_TRUE(fakes.privilegedRequests.isEmpty());

    DashboardViewModel model(fakes.environment());
    // No resolver here: said as such, not as a failure.
    fakes.flushResult = {DnsCacheFlush::Result::Outcome::notAvailable, {}};
    model.flushDNS();
    drain();
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("not available on this system"));
    EXPECT_FALSE(model.lastActionWasError());
    // A resolver that refused: its words, as the action's error; the key is free again.
    fakes.flushResult = {DnsCacheFlush::Result::Outcome::failed, QByteArray("Access denied\n")};
    model.flushDNS();
    drain();
    // The line break that ended the resolver's output is trimmed off.
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("Access denied"));
    EXPECT_TRUE(model.lastActionWasError());
    // A failure with no output has no words to show, so the model uses its own message.
    fakes.flushResult = {DnsCacheFlush::Result::Outcome::failed, {}};
    model.flushDNS();
    drain();
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("DNS flush failed"));
    EXPECT_TRUE(model.runningActions().isEmpty());
}

TEST_F(MaintenanceRoadsTest, ReindexIsOneTypedRequestAndReportsWhatRootAnswered)
{
    DashboardViewModel model(fakes.environment());
    // The apostrophe and the space must arrive as they are: the path travels as one value and is
    // not quoted for a shell.
    model.reindexSpotlight(QStringLiteral("/Volumes/Bob's disk"));
    drain();
    EXPECT_EQ(fakes.privilegedRequests, QStringList{QStringLiteral("reindexVolume:reply: /Volumes/Bob's disk")});
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("Spotlight reindexing started."));
    EXPECT_FALSE(model.lastActionWasError());

    // What root answered is what the user reads: never "started" for a failure.
    struct Case
    {
        const char* name;
        PrivilegedOperations::Outcome outcome;
        QString message;
    };
    // The helper's words are shown if there are any. A failure without words and a missing
    // authorisation both read "mdutil failed", and a dismissed dialog has the text of
    // userCancelled().
    const Case cases[] = {
        {"helper refused, in its words",
         {PrivilegedOperations::Outcome::Status::failed, QStringLiteral("the volume is not indexed")},
         QStringLiteral("the volume is not indexed")},
        {"failed without words", {PrivilegedOperations::Outcome::Status::failed, std::nullopt}, QStringLiteral("mdutil failed")},
        {"no authorisation", {PrivilegedOperations::Outcome::Status::notAuthorized, std::nullopt},
         QStringLiteral("mdutil failed")},
        {"password dialog dismissed", {PrivilegedOperations::Outcome::Status::cancelled, std::nullopt},
         PrivilegedActionError::userCancelled().description()},
    };
    for (const Case& c : cases) {
        fakes.privilegedOutcome = c.outcome;
        // The same model is used throughout, so a key left running by one outcome would swallow
        // the next request and leave the count below too low.
        model.reindexSpotlight(QStringLiteral("/"));
        drain();
        EXPECT_EQ(model.lastActionMessage(), c.message) << c.name;
        EXPECT_TRUE(model.lastActionWasError()) << c.name;
        EXPECT_TRUE(model.runningActions().isEmpty()) << c.name;
    }
    // One request from the first call and one for each of the four cases make 5.
    EXPECT_EQ(fakes.privilegedRequests.size(), 1 + int(std::size(cases))) << "one request each, no second road";

    // Where no indexer runs, nothing is asked of root.
    fakes.indexerInstalled = false;
    model.reindexSpotlight(QStringLiteral("/"));
    drain();
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("not available on this system"));
    EXPECT_FALSE(model.lastActionWasError());
    // The count is still 5, so the missing indexer was noticed before root was asked.
    EXPECT_EQ(fakes.privilegedRequests.size(), 1 + int(std::size(cases)));
}

// Adds memory samples to the fakes, for the purge whose text depends on how available memory
// changed.
class PurgeTest : public MaintenanceRoadsTest
{
protected:
    // Builds a sample in which only the available bytes vary. The total is 16 * 2^30 bytes, above
    // the amounts passed in here.
    static MemoryStats available(std::uint64_t bytes)
    {
        MemoryStats m;
        m.totalBytes = 16ull << 30;
        m.availableBytes = bytes;
        return m;
    }
};

TEST_F(PurgeTest, APurgeShowsTheFreedAmountAndTheCacheSuffix)
{
    // The first value is the memory freed and the last the file cache reclaimed: 2'000'000'000 /
    // 2^30 is about 1.86 GB, and 41'943'040 / 2^20 is 40 MB.
    fakes.purgeResult = {2'000'000'000, 0, 0, 41'943'040};
    DashboardViewModel model(fakes.environment());
    model.purgeMemoryNow();
    drain();
    const QString freed = DashboardMessages::memoryAmount(2'000'000'000);
    EXPECT_EQ(freed, QStringLiteral("1.86 GB"));
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("Freed 1.86 GB (40 MB cache)"));
    EXPECT_EQ(model.lastPurgeFreedText(), QStringLiteral("Freed 1.86 GB"));
    EXPECT_FALSE(model.isPurgingManually());
    // Together with the next step this pins the lifetime of the freed text: still there at 5999
    // ms, gone at 6000 ms.
    fakes.clock->advance(5999ms);
    EXPECT_TRUE(model.lastPurgeFreedText());
    fakes.clock->advance(1ms);
    EXPECT_FALSE(model.lastPurgeFreedText());

    // Here the reclaimed cache is 31'457'280 / 2^20 = 30 MB and the message has no suffix, so a
    // small amount of cache is left out where 40 MB is named. The 1'000 bytes stay in bytes
    // because a memory KB starts at 1024.
    fakes.purgeResult = {1'000, 0, 0, 31'457'280};
    model.purgeMemoryNow();
    drain();
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("Freed 1000 bytes"));
}

TEST_F(PurgeTest, TheCacheSuffixSpeaksTheInterfaceLanguage)
{
    struct Case
    {
        AppLanguage language;
        const char* message;
    };
    const Case cases[] = {
        {AppLanguage::english, "Freed 1.86 GB (40 MB cache)"},
        {AppLanguage::polish, "Zwolniono 1.86 GB (40 MB pamięci podręcznej)"},
        {AppLanguage::russian, "Освобождено 1.86 ГБ (40 МБ кэша)"},
    };
    // The message is made straight from a result, without a model, so only the wording depends on
    // the language.
    MemoryOptimizationResult result;
    result.freedBytes = 2'000'000'000;
    result.fileCacheReclaimedBytes = 41'943'040;
    for (const Case& c : cases) {
        // The settings object is shared by the whole process, so the language set here outlasts
        // this test unless it is put back.
        Settings::shared().setLanguage(c.language);
        EXPECT_EQ(DashboardMessages::purgeResult(result), QString::fromUtf8(c.message));
    }
    // Back to English, which tests such as the purge above expect without setting it. The loop
    // uses EXPECT and not ASSERT, so a wrong text does not skip this line.
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST_F(PurgeTest, APurgeRequestedWhileOneRunsDoesNothing)
{
    // The purge now stays open until the test ends it by calling fail or finish on the fake.
    fakes.purgeFinishesAtOnce = false;
    DashboardViewModel model(fakes.environment());
    model.purgeMemoryNow();
    model.purgeMemoryNow();
    // The second request is dropped, not queued behind the first.
    EXPECT_EQ(fakes.purge.started, 1);
    EXPECT_TRUE(model.isPurgingManually());
    // Ending with an error must clear the purging flag too, or no later purge could be started by
    // hand.
    fakes.purge.fail(HelperClientError::connectionFailed());
    drain();
    EXPECT_FALSE(model.isPurgingManually());
    EXPECT_TRUE(model.lastActionWasError());
    EXPECT_EQ(model.lastActionMessage(), HelperClientError::connectionFailed().description());
    // A failed purge leaves its message but no freed text.
    EXPECT_FALSE(model.lastPurgeFreedText());
}

TEST_F(PurgeTest, TheFirstPurgesClearingRemovesTheSecondsText)
{
    DashboardViewModel model(fakes.environment());
    fakes.purgeResult = {5'000'000, 0, 0, 0};
    model.purgeMemoryNow();
    drain();
    // The second purge comes at 4 s, while the text of the first is still showing.
    fakes.clock->advance(4s);
    fakes.purgeResult = {7'000'000, 0, 0, 0};
    model.purgeMemoryNow();
    drain();
    EXPECT_EQ(model.lastPurgeFreedText(), DashboardMessages::freedMemory(7'000'000));
    // At 4 + 2 = 6 s the clearing set by the first purge is due. It removes whatever text is
    // there, so the second text lasts 2 s and not 6.
    fakes.clock->advance(2s);
    EXPECT_FALSE(model.lastPurgeFreedText());
}

TEST_F(PurgeTest, NothingFreedShowsMemoryFreedAndATextOnlyWhenTheSampleRose)
{
    fakes.collectors->memories = {available(1'000'000'000)};
    DashboardViewModel model(fakes.environment());
    // Publishes a first sample of 1'000'000'000 available bytes, the level that the purges are
    // measured against.
    model.refreshNow();
    drain();
    fakes.purgeResult = {0, 0, 0, 0};
    model.purgeMemoryNow();
    drain();
    EXPECT_EQ(model.lastActionMessage(), QStringLiteral("Memory freed."));
    // The sample has not changed and the purge reports nothing freed, so there is no amount to
    // show.
    EXPECT_FALSE(model.lastPurgeFreedText());

    // The sample published before the purge's own refresh already shows more memory.
    fakes.purgeFinishesAtOnce = false;
    // The order matters: the purge starts while the old sample is the published one, and the
    // higher sample comes in before the purge finishes.
    model.purgeMemoryNow();
    fakes.collectors->memories = {available(1'300'000'000)};
    model.refreshNow();
    drain();
    fakes.purge.finish({0, 0, 0, 0});
    drain();
    // The purge itself reports 0, so the text comes from the samples: 1'300'000'000 -
    // 1'000'000'000 = 300'000'000 bytes.
    EXPECT_EQ(model.lastPurgeFreedText(), DashboardMessages::freedMemory(300'000'000));
}

} // namespace
} // namespace zelvix::test
