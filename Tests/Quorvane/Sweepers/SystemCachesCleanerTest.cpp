/*
 * Checks the result line of the system cache cleaner, first from ready-made results, then by
 * pressing the button on a screen model. The model tests queue an exit code for each tool run they
 * want to succeed or fail; a tool without an answer counts as failed. press() then starts the
 * cleaning, waits for its end and returns the line. The last test runs the host's own font tool in
 * place of the fake.
 */
#include "SweeperServices.h"

#include "DnsCacheFlush.h"

#include "EventWait.h"
#include "InLanguage.h"
#include "sweepers/SystemCachesCleanerPresenter.h"

#include "linux/FreedesktopCacheRefresher.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::SweeperFixture;
using zelvix::test::SweeperServices;
using zelvix::test::waitUntil;
using Result = zelvix::SystemCachesDeepCleaner::DeepCleanResult;

namespace {

constexpr auto kDay = std::chrono::hours(24);

// Expects the parts in a fixed order: fonts, QuickLook, DNS, removed reports.
TEST(SystemCachesCleanerPresenterTest, TheLineNamesOnlyWhatSucceeded)
{
    const test::InLanguage polish(AppLanguage::polish);
    struct Case
    {
        // The cases fill this by position: fonts, QuickLook, icons, DNS, then the number of
        // removed reports and their bytes. {false, false, false, true, 0, 0} is therefore DNS
        // alone.
        Result result;
        QString line;
    };
    // Sizes are rounded in decimal units: 1234 bytes reads 1 KB and 2500000000 reads 2.5 GB.
    // Removed reports alone are enough for a line of success.
    const std::vector<Case> cases = {
        {{true, true, true, true, 2, 3000000},
         "Pomyślnie odświeżono: czcionki, QuickLook, DNS, usunięto 2 raportów awarii (3 MB)."},
        {{true, true, true, false, 0, 0}, "Pomyślnie odświeżono: czcionki, QuickLook."},
        {{false, false, false, true, 0, 0}, "Pomyślnie odświeżono: DNS."},
        {{false, false, false, false, 1, 1234}, "Pomyślnie odświeżono: usunięto 1 raportów awarii (1 KB)."},
        {{false, true, false, false, 12, 2500000000},
         "Pomyślnie odświeżono: QuickLook, usunięto 12 raportów awarii (2.5 GB)."},
        // The icon step never enters the line; alone it still says the caches were reset.
        {{false, false, true, false, 0, 0}, "Bufory systemowe zostały pomyślnie zresetowane."},
        {{false, false, false, false, 0, 0}, "Nie udało się odświeżyć buforów systemowych."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemCachesCleanerPresenter::resultLine(c.result), c.line);
}

class SystemCachesCleanerScreenModelTest : public ::testing::Test
{
protected:
    /// Presses the button and waits for the line.
    QString press(SystemCachesCleanerScreenModel& model)
    {
        // The busy state and the interim text are set before cleanAll() returns. The text is
        // compared in Polish, so the caller must have switched the language first.
        model.cleanAll();
        EXPECT_TRUE(model.isCleaning());
        EXPECT_EQ(model.resultMessage(), "Czyszczenie pamięci podręcznych i restart podsystemów...");
        // A second press while it runs changes nothing.
        model.cleanAll();
        EXPECT_TRUE(waitUntil([&] { return !model.isCleaning(); }));
        return model.resultMessage();
    }
};

TEST_F(SystemCachesCleanerScreenModelTest, OnTheSystemToolsTheLineFollowsEachTool)
{
    const test::InLanguage polish(AppLanguage::polish);
    // The first value has all tools succeed and old reports on disk, the next two make a single
    // run fail, and the last leaves the tools without answers.
    enum Tools { all, dnsFails, previewSecondRunFails, none };
    struct Case
    {
        Tools tools;
        QString line;
    };
    const std::vector<Case> cases = {
        {all, "Pomyślnie odświeżono: czcionki, QuickLook, DNS, usunięto 2 raportów awarii (3 MB)."},
        {dnsFails, "Pomyślnie odświeżono: czcionki, QuickLook."},
        {previewSecondRunFails, "Pomyślnie odświeżono: czcionki, DNS."},
        {none, "Nie udało się odświeżyć buforów systemowych."},
    };
    for (const Case& c : cases) {
        // New services for each case, so that no queued answer, file or counted sound is carried
        // over.
        SweeperServices s;
        if (c.tools == all) {
            // Ten days before the cleaner's fixed clock. Freshly written files would carry the
            // host's time, which has no fixed relation to that clock.
            const auto old = SweeperFixture::fixedNow() - 10 * kDay;
            // Written out: the reports' blocks are what their removal gives back.
            s.fx.makeWrittenFile(s.fx.homeRel("Library/Logs/DiagnosticReports/Finder-2024-05-01.ips"), 1000000);
            s.fx.makeWrittenFile(s.fx.homeRel("Library/Logs/DiagnosticReports/Mail.crash"), 2000000);
            s.fx.setModified(s.fx.homeRel("Library/Logs/DiagnosticReports/Finder-2024-05-01.ips"), old);
            s.fx.setModified(s.fx.homeRel("Library/Logs/DiagnosticReports/Mail.crash"), old);
        }
        if (c.tools != none) {
            s.fx.runner.enqueue(s.fx.sys(SystemCachesDeepCleaner::fontTool), FakeToolRunner::exited(0));
            // This step runs its tool twice, so two answers are queued and used in order. If the
            // second run exits with 1, QuickLook is left out of the line although the first run
            // succeeded.
            s.fx.runner.enqueue(s.fx.sys(SystemCachesDeepCleaner::quickLookTool), FakeToolRunner::exited(0));
            s.fx.runner.enqueue(s.fx.sys(SystemCachesDeepCleaner::quickLookTool),
                                FakeToolRunner::exited(c.tools == previewSecondRunFails ? 1 : 0));
            s.fx.runner.enqueue(s.fx.sys(DnsCacheFlush::resolverTool),
                                FakeToolRunner::exited(c.tools == dnsFails ? 1 : 0));
        }
        SystemCachesCleanerScreenModel model(s.cache());
        EXPECT_EQ(press(model), c.line);
        // The sound plays once per cleaning, also when nothing succeeded, and the second press
        // inside press() adds none.
        EXPECT_EQ(s.sounds->load(), 1);
    }
}

TEST_F(SystemCachesCleanerScreenModelTest, OnTheDesktopTheThumbnailCacheIsEmptied)
{
    const test::InLanguage polish(AppLanguage::polish);
    SweeperServices s;
    // Takes its tools, paths and cache folder from the fixture, so the thumbnails it deletes are
    // the ones planted here.
    platform::FreedesktopCacheRefresher desktop(s.fx.runner, s.fx.paths(), s.fx.path("cache"));
    s.fx.makeFile("cache/thumbnails/normal/3f2a.png", 4000);
    s.fx.makeFile("cache/thumbnails/large/3f2a.png", 16000);
    s.fx.runner.enqueue(s.fx.sys(platform::FreedesktopCacheRefresher::fontCacheTool),
                        FakeToolRunner::exited(0));
    SystemCachesCleanerScreenModel model(s.cache(&desktop));
    // The resolver tool has no queued answer, so DNS is missing from the line.
    EXPECT_EQ(press(model), "Pomyślnie odświeżono: czcionki, QuickLook.");
    // The folders for each size go, but the thumbnails folder itself stays.
    EXPECT_FALSE(s.fx.has("cache/thumbnails/normal"));
    EXPECT_FALSE(s.fx.has("cache/thumbnails/large"));
    EXPECT_TRUE(s.fx.has("cache/thumbnails"));
    // The font tool is the first command run, with -r as its single argument.
    EXPECT_EQ(s.fx.runner.commandLines().front(),
              (QStringList{s.fx.sys(platform::FreedesktopCacheRefresher::fontCacheTool), "-r"}));
}

TEST_F(SystemCachesCleanerScreenModelTest, TheRealFontCacheToolRebuildsTheFontCaches)
{
    const test::InLanguage polish(AppLanguage::polish);
    // This host's fontconfig, run for real; everything else on the fixture's absent tools.
    SweeperServices s;
    // Runs tools on the real system, so the test needs a working fontconfig on the host. The cache
    // folder is still the fixture's, which keeps the host's thumbnails out of it.
    platform::FreedesktopCacheRefresher desktop(platform::ToolRunner::system(), platform::HostPaths::real(),
                                                s.fx.path("cache"));
    SystemCachesCleanerScreenModel model(s.cache(&desktop));
    const QString line = press(model);
    // Just the start of the line is compared: fonts must have succeeded, whatever follows them.
    EXPECT_TRUE(line.startsWith("Pomyślnie odświeżono: czcionki")) << line.toStdString();
}

} // namespace
