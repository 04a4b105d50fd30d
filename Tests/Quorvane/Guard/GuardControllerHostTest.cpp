#include "EventWait.h"
#include "GuardEngine.h"
#include "GuardHostServices.h"
#include "GuardViewModel.h"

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

// A fixture home with one user launch agent whose program is missing, the real engine and its
// real vault and allowlist in the test's data folder.
TEST(GuardControllerHostTest, AnOrphanedLaunchAgentIsFoundQuarantinedRestoredAndTrusted)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.path() + QStringLiteral("/home");
    const QString agents = home + QStringLiteral("/Library/LaunchAgents");
    ASSERT_TRUE(QDir().mkpath(agents));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Downloads")));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + QStringLiteral("/data")));

    const QString agent = agents + QStringLiteral("/com.example.orphan.plist");
    {
        QFile file(agent);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                   "<key>Label</key><string>com.example.orphan</string>\n<key>Program</key><string>" +
                   QFile::encodeName(home) + "/bin/gone-tool</string>\n</dict>\n</plist>\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(agent).constData(), 0640), 0);

    GuardHostServices services{platform::HostPaths(QStringLiteral("/"), home)};
    GuardEngine::Wiring wiring = services.wiring();
    wiring.allowlistPath = root.path() + QStringLiteral("/data/guard_allowlist.json");
    GuardEngine engine(wiring);
    GuardEnvironment environment;
    environment.engine = GuardEngineCalls::forEngine(engine);
    environment.validateBatch = [](const QList<QUrl>&) {};
    GuardViewModel controller(environment);

    controller.startQuickScan();
    ASSERT_TRUE(scanEnded(controller));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::findings);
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

} // namespace
} // namespace zelvix::test
