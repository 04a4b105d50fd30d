#include "SweeperFixture.h"

#include "TimeMachineExclusionManager.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::SweeperFixture;
using Manager = zelvix::TimeMachineExclusionManager;

namespace {

class TimeMachineExclusionManagerTest : public ::testing::Test
{
protected:
    Manager manager()
    {
        Manager::Environment env;
        env.paths = fx.paths();
        env.runner = &fx.runner;
        return Manager(env);
    }
    QString tmutil() const { return fx.sys(Manager::backupTool); }

    SweeperFixture fx;
};

TEST_F(TimeMachineExclusionManagerTest, CandidatesAreTheExistingRowsInTableOrder)
{
    EXPECT_TRUE(manager().scanCandidates().empty());
    EXPECT_TRUE(fx.runner.commandLines().empty());

    fx.makeFile(fx.homeRel(QStringLiteral(".cargo/registry/cache/index.crates.io/serde-1.0.crate")), 70000);
    fx.makeFile(fx.homeRel(QStringLiteral(".cargo/registry/.package-cache")), 99);
    fx.makeFile(fx.homeRel(QStringLiteral(".npm/_cacache/content-v2/sha512/ab/cd")), 1200);
    fx.makeFile(fx.homeRel(QStringLiteral(".npm/_logs/debug.log")), 300);
    fx.makeFile(fx.homeRel(QStringLiteral(".npm/.hidden/skipped")), 5000);
    fx.makeFile(fx.homeRel(QStringLiteral(".pnpm-store/.only-hidden")), 8000);
    fx.makeFile(fx.homeRel(QStringLiteral(".ollama/models")), 123456); // a file, not a folder
    fx.makeFile(QStringLiteral("disk/huggingface/hub/model.bin"), 50);
    fx.makeDir(fx.homeRel(QStringLiteral(".cache")));
    fx.makeLink(fx.homeRel(QStringLiteral(".cache/huggingface")),
                fx.path(QStringLiteral("disk/huggingface")));

    const QString npm = fx.home(QStringLiteral(".npm"));
    fx.runner.enqueue(tmutil(), {"isexcluded", npm},
                      FakeToolRunner::exited(0, "[Excluded]    " + npm.toUtf8() + "\n"));
    const std::vector<TimeMachineCandidate> candidates = manager().scanCandidates();

    std::vector<std::tuple<QString, QString, std::int64_t, TimeMachineCategory, bool>> seen;
    for (const TimeMachineCandidate& c : candidates) {
        seen.emplace_back(c.name, c.path, c.estimatedSize, c.category, c.isExcluded);
        EXPECT_EQ(c.id, c.path);
        EXPECT_EQ(c.url, QUrl::fromLocalFile(c.path));
    }
    using Row = std::tuple<QString, QString, std::int64_t, TimeMachineCategory, bool>;
    EXPECT_EQ(seen, (std::vector<Row>{
                        // Existence follows the link; the walk does not.
                        Row{"HuggingFace AI Cache", fx.home(".cache/huggingface"), 0, TimeMachineCategory::aiModels, false},
                        Row{"Ollama Models", fx.home(".ollama/models"), 0, TimeMachineCategory::llmModels, false},
                        Row{"npm Cache", npm, 1500, TimeMachineCategory::nodePackages, true},
                        Row{"pnpm Store", fx.home(".pnpm-store"), 0, TimeMachineCategory::nodePackages, false},
                        Row{"Cargo Registry", fx.home(".cargo/registry"), 70000, TimeMachineCategory::rustPackages, false},
                    }));
    // One query per listed folder, in the same order.
    std::vector<QStringList> queried;
    for (const QStringList& line : fx.argumentLists())
        queried.push_back(line);
    ASSERT_EQ(queried.size(), 5u);
    EXPECT_EQ(queried[2], (QStringList{"isexcluded", npm}));
}

TEST_F(TimeMachineExclusionManagerTest, TheQuerySaysExcludedOnlyInItsOwnWords)
{
    struct Case
    {
        QByteArray output;
        bool excluded;
    };
    const std::vector<Case> cases = {
        {"[Excluded]    /Users/ann/.npm\n", true},
        {"/Users/ann/.npm is excluded\n", true},
        {"[Included]    /Users/ann/.npm\n", false},
        {"[excluded]    /Users/ann/.npm\n", false},
        {"/Users/ann/.npm Is Excluded\n", false},
        {QByteArray("[Excluded]    /Users/ann/\xff\n"), false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Manager::queryOutputSaysExcluded(c.output), c.excluded) << c.output.toStdString();

    const QUrl url = QUrl::fromLocalFile(fx.home(QStringLiteral(".npm")));
    // The exit status is not asked.
    fx.runner.enqueue(tmutil(), FakeToolRunner::exited(3, "[Excluded]    /home/ann/.npm\n"));
    EXPECT_TRUE(manager().isExcludedFromTimeMachine(url));
    EXPECT_TRUE(fx.runner.requests().back().mergeOutput);
    EXPECT_FALSE(manager().isExcludedFromTimeMachine(url)); // cannot start
}

TEST_F(TimeMachineExclusionManagerTest, TogglesAreThePerItemCommands)
{
    const QString path = fx.home(QStringLiteral(".gradle/caches"));
    const QUrl url = QUrl::fromLocalFile(path);
    fx.runner.enqueue(tmutil(), FakeToolRunner::exited(0));
    EXPECT_TRUE(manager().excludeFromTimeMachine(url));
    fx.runner.enqueue(tmutil(), FakeToolRunner::exited(0));
    EXPECT_TRUE(manager().removeExclusion(url));
    fx.runner.enqueue(tmutil(), FakeToolRunner::exited(1));
    EXPECT_FALSE(manager().excludeFromTimeMachine(url));
    EXPECT_FALSE(manager().removeExclusion(url)); // cannot start
    EXPECT_EQ(fx.argumentLists(), (std::vector<QStringList>{{"addexclusion", path},
                                                            {"removeexclusion", path},
                                                            {"addexclusion", path},
                                                            {"removeexclusion", path}}));
}

} // namespace
