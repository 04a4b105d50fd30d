#include "SweeperFixture.h"

#include "DesktopIndexer.h"
#include "SpotlightIndexDoctor.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::SweeperFixture;

namespace {

class SpotlightIndexDoctorTest : public ::testing::Test
{
protected:
    SpotlightIndexDoctor doctor()
    {
        SpotlightIndexDoctor::Environment env;
        env.paths = fx.paths();
        env.runner = &fx.runner;
        env.sleep = [this](std::chrono::milliseconds duration) {
            sleeps.push_back(duration);
            // Where in the run the pause fell.
            pausedAfterRuns.push_back(fx.runner.commandLines().size());
        };
        return SpotlightIndexDoctor(env);
    }
    QString mdutil() const { return fx.sys(SpotlightIndexDoctor::indexTool); }
    QString ps() const { return fx.sys(SpotlightIndexDoctor::processListTool); }

    SweeperFixture fx;
    std::vector<std::chrono::milliseconds> sleeps;
    std::vector<std::size_t> pausedAfterRuns;
};

TEST_F(SpotlightIndexDoctorTest, StatusReadsTheToolsTextInEitherLanguage)
{
    struct Case
    {
        const char* name;
        std::optional<QByteArray> output; // none: the tool cannot start
        bool enabled;
        QString message;
    };
    const std::vector<Case> cases = {
        {"english on", QByteArray("/:\n\tIndexing enabled. \n"), true, "/:\n\tIndexing enabled."},
        {"english off", QByteArray("/:\n\tIndexing disabled.\n"), false, "/:\n\tIndexing disabled."},
        {"polish on", QByteArray("/:\n\tIndeksowanie włączone.\n"), true, "/:\n\tIndeksowanie włączone."},
        {"polish capital", QByteArray("Indeksowanie włączone."), true, "Indeksowanie włączone."},
        {"words apart", QByteArray("Indexing is enabled."), false, "Indexing is enabled."},
        {"empty", QByteArray(""), false, "Nieznany status mdutil"},
        {"blank", QByteArray(" \n\t\n"), false, "Nieznany status mdutil"},
        {"not utf-8", QByteArray("Indexing enabled.\xff", 18), false, "Nieznany status mdutil"},
        {"cannot start", std::nullopt, false, "Błąd wykonania mdutil: No such file or directory"},
    };
    for (const Case& c : cases) {
        if (c.output)
            fx.runner.enqueue(mdutil(), FakeToolRunner::exited(1, *c.output));
        const SpotlightStatusReport report = doctor().checkStatus(QStringLiteral("/"));
        EXPECT_EQ(report.isIndexingEnabled, c.enabled) << c.name;
        EXPECT_EQ(report.statusMessage, c.message) << c.name;
        EXPECT_EQ(report.launchError.isEmpty(), c.output.has_value()) << c.name;
        EXPECT_EQ(report.isStatusUnreadable, c.message == QStringLiteral("Nieznany status mdutil")) << c.name;
        EXPECT_EQ(report.volumePath, QStringLiteral("/"));
        // A tool that ran is there; one that could not start is not on this fixture system.
        EXPECT_EQ(report.isToolAvailable, c.output.has_value()) << c.name;
    }
    // Present but unable to start: the tool is there, its launch error is the status.
    fx.makeFile(QStringLiteral("sys") + SpotlightIndexDoctor::indexTool, 0);
    EXPECT_TRUE(doctor().checkStatus(QStringLiteral("/")).isToolAvailable);
    EXPECT_EQ(fx.runner.commandLines().front(), (QStringList{mdutil(), "-s", "/"}));
    EXPECT_EQ(fx.runner.requests().front().mergeOutput, true);
    EXPECT_EQ(fx.runner.commandLines()[1], (QStringList{ps(), "-ax", "-o", "comm"}));
}

// Where the Mac's status tool is missing the report carries the indexer this system runs
// (or none); where the tool is there, this system's indexer is never asked.
TEST_F(SpotlightIndexDoctorTest, WithoutTheToolThisSystemsIndexerIsRead)
{
    struct Indexers final : platform::DesktopIndexerReader
    {
        std::optional<platform::DesktopIndexerStatus> answer;
        int asked = 0;
        std::optional<platform::DesktopIndexerStatus> read() override
        {
            ++asked;
            return answer;
        }
    };
    Indexers indexers;
    indexers.answer = platform::DesktopIndexerStatus{platform::DesktopIndexerKind::baloo,
                                                     platform::DesktopIndexingState::active,
                                                     QStringLiteral("Baloo File Indexer is running")};
    SpotlightIndexDoctor::Environment env;
    env.paths = fx.paths();
    env.runner = &fx.runner;
    env.sleep = [](std::chrono::milliseconds) {};
    env.indexers = &indexers;
    const SpotlightIndexDoctor withIndexers(env);

    SpotlightStatusReport report = withIndexers.checkStatus(QStringLiteral("/"));
    EXPECT_FALSE(report.isToolAvailable);
    EXPECT_EQ(report.desktopIndexer, indexers.answer);
    EXPECT_EQ(indexers.asked, 1);

    indexers.answer = std::nullopt;
    report = withIndexers.checkStatus(QStringLiteral("/"));
    EXPECT_FALSE(report.isToolAvailable);
    EXPECT_EQ(report.desktopIndexer, std::nullopt);

    fx.runner.enqueue(mdutil(), FakeToolRunner::exited(0, "/:\n\tIndexing enabled.\n"));
    report = withIndexers.checkStatus(QStringLiteral("/"));
    EXPECT_TRUE(report.isToolAvailable);
    EXPECT_EQ(report.desktopIndexer, std::nullopt);
    EXPECT_EQ(indexers.asked, 2);
}

TEST_F(SpotlightIndexDoctorTest, IndexingProcessesComeFromTheProcessList)
{
    const QByteArray five = "COMMAND\n/sbin/launchd\n/System/Library/Frameworks/CoreServices.framework/"
                            "Frameworks/Metadata.framework/Support/mds\nmds_stores\n"
                            "/System/Library/Frameworks/CoreServices.framework/Frameworks/Metadata.framework/"
                            "Versions/A/Support/mdworker_shared\r\nmdworker_shared\nMDSync\n\nbash\n";
    EXPECT_EQ(SpotlightIndexDoctor::indexingProcessNames(five),
              (QStringList{"mds", "mds_stores", "mdworker_shared", "mdworker_shared", "MDSync"}));
    EXPECT_EQ(SpotlightIndexDoctor::indexingProcessNames("COMMAND\n"), QStringList());
    EXPECT_EQ(SpotlightIndexDoctor::indexingProcessNames(QByteArray("mds\n\xff\n", 6)), QStringList());

    fx.runner.enqueue(mdutil(), FakeToolRunner::exited(0, "Indexing enabled."));
    fx.runner.enqueue(ps(), FakeToolRunner::exited(0, five));
    SpotlightStatusReport report = doctor().checkStatus(QStringLiteral("/"));
    EXPECT_EQ(report.activeIndexingProcesses.size(), 5);
    EXPECT_FALSE(report.isStuckInLoop);

    fx.runner.enqueue(mdutil(), FakeToolRunner::exited(0, "Indexing enabled."));
    fx.runner.enqueue(ps(), FakeToolRunner::exited(0, five + "mdworker\n"));
    report = doctor().checkStatus(QStringLiteral("/"));
    EXPECT_EQ(report.activeIndexingProcesses.size(), 6);
    EXPECT_TRUE(report.isStuckInLoop);

    // Without a process list nothing is stuck.
    fx.runner.enqueue(mdutil(), FakeToolRunner::exited(0, "Indexing enabled."));
    report = doctor().checkStatus(QStringLiteral("/"));
    EXPECT_TRUE(report.activeIndexingProcesses.isEmpty());
    EXPECT_FALSE(report.isStuckInLoop);
}

TEST_F(SpotlightIndexDoctorTest, RepairsCountOnlyTheDecidingCommand)
{
    fx.runner.enqueue(mdutil(), FakeToolRunner::exited(0));
    EXPECT_TRUE(doctor().rebuildSpotlightIndex(QStringLiteral("/")));
    fx.runner.enqueue(mdutil(), FakeToolRunner::exited(1, "Error: unknown indexing state\n"));
    EXPECT_EQ(doctor().rebuildSpotlightIndexOutcome(QStringLiteral("/")),
              (SpotlightCommandOutcome{false, true, {}}));
    EXPECT_EQ(doctor().rebuildSpotlightIndexOutcome(QStringLiteral("/")),
              (SpotlightCommandOutcome{false, false, "No such file or directory"}));
    EXPECT_EQ(fx.argumentLists().front(), (QStringList{"-E", "/"}));

    // A failing switch-off still leads to the switch-on after the pause; that one decides.
    struct Case
    {
        std::optional<int> off;
        std::optional<int> on;
        bool expected;
    };
    for (const Case& c :
         {Case{1, 0, true}, Case{std::nullopt, 0, true}, Case{0, 1, false}, Case{0, std::nullopt, false}}) {
        SweeperFixture local;
        std::vector<std::chrono::milliseconds> paused;
        SpotlightIndexDoctor::Environment env;
        env.paths = local.paths();
        env.runner = &local.runner;
        env.sleep = [&](std::chrono::milliseconds duration) {
            paused.push_back(duration);
            EXPECT_EQ(local.runner.commandLines().size(), 1u);
        };
        const QString tool = local.sys(SpotlightIndexDoctor::indexTool);
        local.runner.enqueue(tool, {"-i", "off", "/"},
                             c.off ? FakeToolRunner::exited(*c.off)
                                   : FakeToolRunner::notLaunched("Permission denied"));
        local.runner.enqueue(tool, {"-i", "on", "/"},
                             c.on ? FakeToolRunner::exited(*c.on)
                                  : FakeToolRunner::notLaunched("Permission denied"));
        EXPECT_EQ(SpotlightIndexDoctor(env).restartSpotlightService(QStringLiteral("/")), c.expected);
        EXPECT_EQ(paused, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(300)});
        EXPECT_EQ(local.runner.commandLines().size(), 2u);
    }
}

TEST_F(SpotlightIndexDoctorTest, IndexSizeCountsEveryRegularFileOfBothFolders)
{
    EXPECT_EQ(doctor().checkIndexSize(QStringLiteral("/")), 0u);

    fx.makeFile(fx.homeRel(QStringLiteral("Library/Metadata/CoreSpotlight/index/store.db")), 4000);
    fx.makeFile(fx.homeRel(QStringLiteral("Library/Metadata/CoreSpotlight/.journal")), 500);
    EXPECT_EQ(doctor().checkIndexSize(QStringLiteral("/")), 4500u);

    fx.makeFile(QStringLiteral("sys/.Spotlight-V100/Store-V2/A/0.indexArrays"), 70000);
    fx.makeFile(QStringLiteral("sys/.Spotlight-V100/.store.db"), 30000);
    fx.makeLink(QStringLiteral("sys/.Spotlight-V100/elsewhere"), fx.home());
    EXPECT_EQ(doctor().checkIndexSize(QStringLiteral("/")), 104500u);

    // Another volume has its own index folder; an unreadable one (here a link) adds nothing.
    fx.makeFile(QStringLiteral("sys/Volumes/Data/.Spotlight-V100/x"), 10);
    EXPECT_EQ(doctor().checkIndexSize(QStringLiteral("/Volumes/Data")), 4510u);
    fx.makeDir(QStringLiteral("sys/Volumes/Linked"));
    fx.makeLink(QStringLiteral("sys/Volumes/Linked/.Spotlight-V100"),
                fx.path(QStringLiteral("sys/.Spotlight-V100")));
    EXPECT_EQ(doctor().checkIndexSize(QStringLiteral("/Volumes/Linked")), 4500u);
}

TEST_F(SpotlightIndexDoctorTest, TheMarkerIsWrittenOnceAndRemovedAsItself)
{
    const QString folder = fx.makeDir(fx.homeRel(QStringLiteral("Projects")));
    const QString marker = fx.homeRel(QStringLiteral("Projects/.metadata_never_index"));
    EXPECT_FALSE(doctor().isPathExcludedFromSpotlight(folder));
    EXPECT_TRUE(doctor().removeExclusionFromSpotlight(folder));

    EXPECT_TRUE(doctor().excludePathFromSpotlight(folder));
    EXPECT_TRUE(fx.has(marker));
    EXPECT_EQ(fx.sizeOf(marker), 0);
    EXPECT_TRUE(doctor().isPathExcludedFromSpotlight(folder));
    // A marker already there is not written again.
    fx.makeFile(marker, 7);
    EXPECT_TRUE(doctor().excludePathFromSpotlight(folder));
    EXPECT_EQ(fx.sizeOf(marker), 7);

    EXPECT_TRUE(doctor().removeExclusionFromSpotlight(folder));
    EXPECT_FALSE(fx.has(marker));
    EXPECT_FALSE(doctor().isPathExcludedFromSpotlight(folder));

    // A marker that is a link counts as itself and goes as itself.
    fx.makeFile(QStringLiteral("keep.txt"), 3);
    fx.makeLink(marker, fx.path(QStringLiteral("keep.txt")));
    EXPECT_TRUE(doctor().isPathExcludedFromSpotlight(folder));
    EXPECT_TRUE(doctor().removeExclusionFromSpotlight(folder));
    EXPECT_TRUE(fx.has(QStringLiteral("keep.txt")));
    fx.makeLink(marker, fx.path(QStringLiteral("missing")));
    EXPECT_TRUE(doctor().isPathExcludedFromSpotlight(folder));

    // A folder that does not exist cannot take a marker.
    EXPECT_FALSE(doctor().excludePathFromSpotlight(fx.home(QStringLiteral("Nowhere"))));
}

} // namespace
