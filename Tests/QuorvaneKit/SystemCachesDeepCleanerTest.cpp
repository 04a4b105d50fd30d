#include "SweeperFixture.h"

#include "SystemCachesDeepCleaner.h"
#include "DnsCacheFlush.h"

#include "linux/FreedesktopCacheRefresher.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::SweeperFixture;
using Cleaner = zelvix::SystemCachesDeepCleaner;

namespace {

constexpr auto kDay = std::chrono::hours(24);

class SystemCachesDeepCleanerTest : public ::testing::Test
{
protected:
    Cleaner cleaner(platform::DesktopCacheRefresher* desktopCaches = nullptr)
    {
        Cleaner::Environment env;
        env.paths = fx.paths();
        env.runner = &fx.runner;
        env.desktopCaches = desktopCaches;
        env.now = [] { return SweeperFixture::fixedNow(); };
        return Cleaner(env);
    }
    QString reports(const QString& name = {}) const
    {
        return fx.homeRel(QStringLiteral("Library/Logs/DiagnosticReports")) +
               (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
    QString tool(const QString& logical) const { return fx.sys(logical); }

    SweeperFixture fx;
};

TEST_F(SystemCachesDeepCleanerTest, FullRefreshRunsEveryStepInOrderOnTheSystemTools)
{
    fx.installTool(Cleaner::launchServicesTool);
    const auto old = SweeperFixture::fixedNow() - 8 * kDay;
    fx.makeFile(reports(QStringLiteral("a.ips")), 1000000, old);
    fx.makeFile(reports(QStringLiteral("b.crash")), 2000000, old);
    fx.runner.enqueue(tool(Cleaner::fontTool), FakeToolRunner::exited(0));
    fx.runner.enqueue(tool(Cleaner::quickLookTool), FakeToolRunner::exited(0));
    fx.runner.enqueue(tool(Cleaner::quickLookTool), FakeToolRunner::exited(0));
    fx.runner.enqueue(tool(Cleaner::launchServicesTool), FakeToolRunner::exited(0));
    fx.runner.enqueue(tool(DnsCacheFlush::resolverTool), FakeToolRunner::exited(0));
    fx.runner.enqueue(tool(Cleaner::killallTool), FakeToolRunner::exited(1, {}, "Dock: no process found\n"));

    // What the disk gets back: the reports' blocks.
    const std::int64_t blocks = fx.blocks(reports(QStringLiteral("a.ips"))) + fx.blocks(reports(QStringLiteral("b.crash")));
    const Cleaner::DeepCleanResult result = cleaner().cleanAllDeepCaches();
    EXPECT_EQ(result, (Cleaner::DeepCleanResult{true, true, true, true, 2, blocks}));
    EXPECT_EQ(fx.argumentLists(),
              (std::vector<QStringList>{
                  {"databases", "-remove"},
                  {"-r", "cache"},
                  {"-r"},
                  {"-kill", "-r", "-domain", "local", "-domain", "system", "-domain", "user"},
                  {"flush-caches"},
                  {"Dock"},
              }));
    EXPECT_FALSE(fx.has(reports(QStringLiteral("a.ips"))));
}

TEST_F(SystemCachesDeepCleanerTest, EachStepReportsOnlyWhatReallyHappened)
{
    // Nothing installed, nothing answering: every step fails, the icon step without a run.
    EXPECT_EQ(cleaner().cleanAllDeepCaches(), Cleaner::DeepCleanResult{});
    for (const QStringList& line : fx.runner.commandLines())
        EXPECT_NE(line.first(), tool(Cleaner::launchServicesTool));

    // The preview refresh needs both runs; the second runs even after the first failed.
    struct Case
    {
        int first;
        int second;
        bool expected;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        SweeperFixture local;
        Cleaner::Environment env;
        env.paths = local.paths();
        env.runner = &local.runner;
        local.runner.enqueue(local.sys(Cleaner::quickLookTool), FakeToolRunner::exited(c.first));
        local.runner.enqueue(local.sys(Cleaner::quickLookTool), FakeToolRunner::exited(c.second));
        EXPECT_EQ(Cleaner(env).cleanQuickLookCaches(), c.expected) << c.first << c.second;
        EXPECT_EQ(local.runner.commandLines().size(), 2u);
    }

    fx.runner.enqueue(tool(Cleaner::fontTool), FakeToolRunner::exited(1));
    EXPECT_FALSE(cleaner().cleanFontCaches());
    fx.installTool(Cleaner::launchServicesTool);
    fx.runner.enqueue(tool(Cleaner::launchServicesTool), FakeToolRunner::exited(2));
    EXPECT_FALSE(cleaner().rebuildLaunchServicesIconCache());
}

TEST_F(SystemCachesDeepCleanerTest, DnsFlushIsTheSystemsOneFlush)
{
    EXPECT_FALSE(cleaner().flushDNSCache()) << "no resolver to ask";
    fx.runner.enqueue(tool(DnsCacheFlush::resolverTool), FakeToolRunner::exited(0));
    EXPECT_TRUE(cleaner().flushDNSCache());
    fx.runner.enqueue(tool(DnsCacheFlush::resolverTool), FakeToolRunner::exited(1, "Access denied\n"));
    EXPECT_FALSE(cleaner().flushDNSCache());
    const auto lines = fx.runner.commandLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], (QStringList{tool(DnsCacheFlush::resolverTool), "flush-caches"}));
}

TEST_F(SystemCachesDeepCleanerTest, CrashReportsGoByNameAndAgeOnly)
{
    const auto now = SweeperFixture::fixedNow();
    const auto cutOff = now - 7 * kDay;
    fx.makeFile(reports(QStringLiteral("at-cutoff.ips")), 10, cutOff);
    fx.makeFile(reports(QStringLiteral("second-older.ips")), 20, cutOff - std::chrono::seconds(1));
    fx.makeFile(reports(QStringLiteral("LOUD.IPS")), 30, cutOff - kDay);
    fx.makeFile(reports(QStringLiteral("kernel.panic")), 40, cutOff - kDay);
    fx.makeFile(reports(QStringLiteral("spin.diag")), 50, cutOff - kDay);
    fx.makeFile(reports(QStringLiteral("notes.log")), 60, cutOff - kDay);
    fx.makeFile(reports(QStringLiteral(".hidden.ips")), 70, cutOff - kDay);
    fx.makeFile(reports(QStringLiteral("Retired/inside.ips")), 80, cutOff - kDay);
    fx.makeDir(reports(QStringLiteral("folder.crash")));
    fx.setModified(reports(QStringLiteral("folder.crash")), cutOff - kDay);
    fx.makeFile(reports(QStringLiteral("fresh.crash")), 90, now - kDay);
    // A link is judged and removed as itself; its target stays.
    fx.makeFile(QStringLiteral("elsewhere/precious.txt"), 1000, cutOff - kDay);
    fx.makeLink(reports(QStringLiteral("linked.crash")), fx.path(QStringLiteral("elsewhere/precious.txt")));
    fx.setModified(reports(QStringLiteral("linked.crash")), cutOff - kDay);

    // The freed figure is what left the disk, the reports' blocks: the link goes, but frees no
    // file's bytes.
    std::int64_t blocks = 0;
    for (const char* report : {"second-older.ips", "LOUD.IPS", "kernel.panic", "spin.diag"})
        blocks += fx.blocks(reports(QString::fromLatin1(report)));
    const std::int64_t laterBlocks =
        fx.blocks(reports(QStringLiteral("at-cutoff.ips"))) + fx.blocks(reports(QStringLiteral("fresh.crash")));
    const Cleaner::CrashReportCleanup cleanup = cleaner().cleanCrashReports(7);
    EXPECT_EQ(cleanup, (Cleaner::CrashReportCleanup{5, blocks}));
    for (const char* gone : {"second-older.ips", "LOUD.IPS", "kernel.panic", "spin.diag", "linked.crash"})
        EXPECT_FALSE(fx.has(reports(QString::fromLatin1(gone)))) << gone;
    for (const char* kept :
         {"at-cutoff.ips", "notes.log", ".hidden.ips", "Retired/inside.ips", "folder.crash", "fresh.crash"})
        EXPECT_TRUE(fx.has(reports(QString::fromLatin1(kept)))) << kept;
    EXPECT_TRUE(fx.has(QStringLiteral("elsewhere/precious.txt")));
    EXPECT_TRUE(fx.runner.commandLines().empty());

    // With 0 days everything that matches and was modified before now goes.
    EXPECT_EQ(cleaner().cleanCrashReports(0), (Cleaner::CrashReportCleanup{2, laterBlocks}));
}

TEST_F(SystemCachesDeepCleanerTest, AMissingOrLinkedReportsFolderRemovesNothing)
{
    EXPECT_EQ(cleaner().cleanCrashReports(7), Cleaner::CrashReportCleanup{});

    const auto old = SweeperFixture::fixedNow() - 30 * kDay;
    fx.makeFile(QStringLiteral("other/Reports/old.ips"), 100, old);
    fx.makeDir(fx.homeRel(QStringLiteral("Library/Logs")));
    fx.makeLink(reports(), fx.path(QStringLiteral("other/Reports")));
    EXPECT_EQ(cleaner().cleanCrashReports(7), Cleaner::CrashReportCleanup{});
    EXPECT_TRUE(fx.has(QStringLiteral("other/Reports/old.ips")));
}

TEST_F(SystemCachesDeepCleanerTest, OnTheDesktopFontsAndThumbnailsAreItsOwnCaches)
{
    platform::FreedesktopCacheRefresher desktop(fx.runner, fx.paths(), fx.path(QStringLiteral("cache")));
    const QString fontTool = fx.sys(platform::FreedesktopCacheRefresher::fontCacheTool);
    fx.makeFile(QStringLiteral("cache/thumbnails/normal/0a1b.png"), 300);
    fx.makeFile(QStringLiteral("cache/thumbnails/large/0a1b.png"), 900);
    fx.makeFile(QStringLiteral("cache/thumbnails/fail/gnome-thumbnail-factory/0c.png"), 10);
    fx.makeFile(QStringLiteral("cache/fontconfig/keep.cache-8"), 10);

    fx.runner.enqueue(fontTool, FakeToolRunner::exited(0));
    EXPECT_TRUE(cleaner(&desktop).cleanFontCaches());
    EXPECT_TRUE(cleaner(&desktop).cleanQuickLookCaches());
    EXPECT_EQ(fx.runner.commandLines(), (std::vector<QStringList>{{fontTool, "-r"}}));
    EXPECT_TRUE(fx.has(QStringLiteral("cache/thumbnails")));
    EXPECT_EQ(
        QDir(fx.path(QStringLiteral("cache/thumbnails"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
    EXPECT_TRUE(fx.has(QStringLiteral("cache/fontconfig/keep.cache-8")));

    fx.runner.enqueue(fontTool, FakeToolRunner::exited(1, "/usr/share/fonts: failed to write cache\n"));
    EXPECT_FALSE(cleaner(&desktop).cleanFontCaches());
    EXPECT_FALSE(cleaner(&desktop).cleanFontCaches()); // cannot start

    // No thumbnails yet: nothing to empty. A linked folder is left alone and not reported done.
    QDir(fx.path(QStringLiteral("cache/thumbnails"))).removeRecursively();
    EXPECT_TRUE(cleaner(&desktop).cleanQuickLookCaches());
    fx.makeFile(QStringLiteral("pictures/keep.png"), 5);
    fx.makeLink(QStringLiteral("cache/thumbnails"), fx.path(QStringLiteral("pictures")));
    EXPECT_FALSE(cleaner(&desktop).cleanQuickLookCaches());
    EXPECT_TRUE(fx.has(QStringLiteral("pictures/keep.png")));
}

} // namespace
