/*
 * Runs small queues of steps and captures through ScreenshotRun and checks which callbacks ran, in
 * which language, and which files they left in a temporary folder. A test first queues its work,
 * then calls finish, which starts the run and waits for its completion callback. The application
 * language in Settings is shared state that the run switches for its captures, so the fixture sets
 * it before each test and returns it to English afterwards.
 */
#include "ScreenshotRun.h"
#include "EventWait.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

class ScreenshotRunTest : public ::testing::Test
{
protected:
    // Czech is in none of the runs' language lists, so a run that left its last capture language
    // behind would be noticed.
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::czech); }
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }

    std::shared_ptr<ScreenshotRun> makeRun(QList<AppLanguage> languages, bool allStates = false)
    {
        ScreenshotOptions options;
        options.directory = m_directory.path();
        options.languages = std::move(languages);
        options.allStates = allStates;
        return ScreenshotRun::create(options);
    }

    /// Starts the run and waits for its end.
    bool finish(const std::shared_ptr<ScreenshotRun>& run)
    {
        bool finished = false;
        run->start([&finished] { finished = true; });
        return test::waitUntil([&finished] { return finished; });
    }

    // Sorted by name, not by time of capture: screen-de comes before screen-en although English is
    // taken first.
    QStringList savedFiles() const { return QDir(m_directory.path()).entryList(QDir::Files, QDir::Name); }

    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder,
    // which is removed with the fixture.
    QTemporaryDir m_directory;
};

QImage sampleImage()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    return image;
}

} // namespace

TEST_F(ScreenshotRunTest, TakesEachCaptureInItsLanguagesInOrderAndPutsTheLanguageBack)
{
    auto run = makeRun({AppLanguage::english, AppLanguage::german, AppLanguage::russian});
    QStringList events;
    const auto language = [] { return AppLanguages::rawValue(Settings::shared().language()); };
    run->step(0, [&] { events << QStringLiteral("prepare"); });
    run->capture(ScreenshotCoverage::everyLanguage, 10, [&](const ScreenshotTarget& target) {
        events << QStringLiteral("screen ") + language();
        target.save(sampleImage(), QStringLiteral("screen"));
    });
    // A step may carry no action; the run has to pass over it and go on.
    run->step(0, {});
    run->captureAsync(ScreenshotCoverage::heavyState,
                      [&](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                          events << QStringLiteral("heavy ") + language();
                          // The timer fires after the outer callback has returned, so target and
                          // next are captured by copy. Calling next after the save tells the run
                          // that this capture is done.
                          QTimer::singleShot(5, [target, next] {
                              target.save(sampleImage(), QStringLiteral("heavy"));
                              next();
                          });
                      });
    run->step(0, [&] { events << QStringLiteral("last"); });

    ASSERT_TRUE(finish(run));
    // The heavy capture appears once: allStates is off, and of the three languages only English
    // takes heavy states.
    EXPECT_EQ(events, (QStringList{"prepare", "screen en", "screen de", "screen ru", "heavy en", "last"}));
    EXPECT_EQ(savedFiles(), (QStringList{"heavy-en.png", "screen-de.png", "screen-en.png", "screen-ru.png"}));
    EXPECT_EQ(Settings::shared().language(), AppLanguage::czech);
}

TEST_F(ScreenshotRunTest, AllStatesTakesHeavyCapturesInEveryLanguageAndALostImageDoesNotStopTheRun)
{
    auto run = makeRun({AppLanguage::polish, AppLanguage::french}, true);
    QStringList taken;
    run->capture(ScreenshotCoverage::heavyState, 0, [&](const ScreenshotTarget& target) {
        taken << target.path(QStringLiteral("palette"));
        // A null image cannot be written, so save returns false; the French capture must still
        // follow the Polish one.
        EXPECT_FALSE(target.save(QImage(), QStringLiteral("palette")));
    });
    ASSERT_TRUE(finish(run));
    EXPECT_EQ(taken, (QStringList{m_directory.filePath(QStringLiteral("palette-pl.png")),
                                  m_directory.filePath(QStringLiteral("palette-fr.png"))}));
    EXPECT_TRUE(savedFiles().isEmpty());
}

TEST_F(ScreenshotRunTest, ARunWithoutHeavyLanguagesSkipsHeavyCaptures)
{
    // Russian alone leaves no language for heavy states, so the callback must not run, yet the run
    // must still finish.
    auto run = makeRun({AppLanguage::russian});
    int heavy = 0;
    run->capture(ScreenshotCoverage::heavyState, 0, [&](const ScreenshotTarget&) { ++heavy; });
    ASSERT_TRUE(finish(run));
    EXPECT_EQ(heavy, 0);
}
