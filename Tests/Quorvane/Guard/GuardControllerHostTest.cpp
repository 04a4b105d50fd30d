#include "EventWait.h"
#include "GuardEngine.h"
#include "GuardFindingItem.h"
#include "GuardFixtureHome.h"
#include "GuardHostServices.h"
#include "GuardPresenters.h"
#include "GuardViewModel.h"
#include "InLanguage.h"
#include "ThreatSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// Real scans examine this machine's processes too; a busy machine makes them slow.
constexpr auto scanTimeout = 240s;

std::optional<GuardFinding> findingAt(const GuardViewModel& controller, const QString& path)
{
    if (!controller.latestSession())
        return std::nullopt;
    for (const GuardFinding& finding : controller.latestSession()->findings) {
        if (finding.targetURL.path() == path)
            return finding;
    }
    return std::nullopt;
}

bool scanEnded(GuardViewModel& controller)
{
    return waitUntil([&] { return !controller.isScanning() && controller.latestSession().has_value(); },
                     scanTimeout);
}

mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The real engine on the fixture home, with its real vault and allowlist in the test's data
// folder, and the controller over it.
struct RealController
{
    explicit RealController(const GuardFixtureHome& fixture)
        : services(platform::HostPaths(QStringLiteral("/"), fixture.home)), wiring(wiringOf(services, fixture)),
          engine(wiring), environment(environmentOf(engine)), controller(environment)
    {
    }

    static GuardEngine::Wiring wiringOf(GuardHostServices& services, const GuardFixtureHome& fixture)
    {
        GuardEngine::Wiring made = services.wiring();
        made.allowlistPath = fixture.allowlistPath();
        return made;
    }

    static GuardEnvironment environmentOf(GuardEngine& engine)
    {
        GuardEnvironment made;
        made.engine = GuardEngineCalls::forEngine(engine);
        made.validateBatch = [](const QList<QUrl>&) {};
        return made;
    }

    GuardHostServices services;
    GuardEngine::Wiring wiring;
    GuardEngine engine;
    GuardEnvironment environment;
    GuardViewModel controller;
};


// A fixture home with one user launch agent whose program is missing, the real engine and its
// real vault and allowlist in the test's data folder.
TEST(GuardControllerHostTest, AnOrphanedLaunchAgentIsFoundQuarantinedRestoredAndTrusted)
{
    GuardFixtureHome fixture;
    ASSERT_TRUE(fixture.isReady());
    const QString& agents = fixture.agents;

    const QString agent = agents + QStringLiteral("/com.example.orphan.plist");
    ASSERT_TRUE(fixture.writeOrphanedAgent(agent));
    ASSERT_EQ(::chmod(QFile::encodeName(agent).constData(), 0640), 0);

    RealController real(fixture);
    GuardViewModel& controller = real.controller;

    controller.startQuickScan();
    ASSERT_TRUE(scanEnded(controller));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::FINDINGS);
    const auto finding = findingAt(controller, agent);
    ASSERT_TRUE(finding.has_value()) << "the orphaned agent is reported";
    EXPECT_TRUE(finding->isQuarantinable);

    controller.quarantine(*finding);
    ASSERT_TRUE(waitUntil([&] { return controller.quarantinedItems().size() == 1; }, scanTimeout))
        << controller.alertMessage().value_or(QString()).toStdString();
    const QuarantineRecord record = controller.quarantinedItems().first();
    EXPECT_EQ(record.originalURL.path(), agent);
    EXPECT_FALSE(QFile::exists(agent));
    EXPECT_TRUE(findingAt(controller, agent)->isQuarantined);

    controller.restore(record);
    ASSERT_TRUE(waitUntil([&] { return controller.quarantinedItems().isEmpty(); }, scanTimeout))
        << controller.alertMessage().value_or(QString()).toStdString();
    EXPECT_TRUE(QFile::exists(agent));
    EXPECT_EQ(modeOf(agent), mode_t(0640));

    controller.trustItem(*finding);
    ASSERT_TRUE(waitUntil([&] { return !findingAt(controller, agent).has_value(); }, scanTimeout));
    controller.startQuickScan();
    ASSERT_TRUE(waitUntil([&] { return controller.isScanning(); }));
    ASSERT_TRUE(scanEnded(controller));
    EXPECT_FALSE(findingAt(controller, agent).has_value()) << "a trusted entry is not reported again";
    EXPECT_FALSE(controller.showAlert()) << controller.alertMessage().value_or(QString()).toStdString();
}

// The quick scan a user starts, over a home with the antivirus test file downloaded: the finding
// card reads in the interface language, the record keeps the kit's Polish. (The engine's shared
// startup scanner keeps the first test's home, so startup entries are the test above's.)
TEST(GuardControllerHostTest, AQuickScansFindingOfADownloadedTestFileReadsInEnglishAndInPolish)
{
    GuardFixtureHome fixture;
    ASSERT_TRUE(fixture.isReady());
    const QString download = fixture.home + QStringLiteral("/Downloads/invoice.com");
    {
        QFile file(download);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(eicarTestFile());
    }
    RealController real(fixture);
    GuardViewModel& controller = real.controller;
    controller.startQuickScan();
    ASSERT_TRUE(scanEnded(controller));

    const auto detection = findingAt(controller, download);
    ASSERT_TRUE(detection.has_value());
    EXPECT_EQ(detection->title.polish(), "EICAR.Standard.Antivirus.TestFile w invoice.com");
    GuardPresenters presenters;
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(presenters.findingCard(GuardFindingItem(*detection), false).title,
                  "EICAR.Standard.Antivirus.TestFile in invoice.com");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(presenters.findingCard(GuardFindingItem(*detection), false).title, detection->title.polish());
}

} // namespace
} // namespace zelvix::test
