#include "FakeDashboardState.h"
#include "RecordingActionResults.h"
#include "preferences/Settings.h"
#include "TemporarySettings.h"
#include "updater/UpdateChecker.h"
#include "UpdaterFixture.h"
#include "UpdatesPanelModel.h"

namespace zelvix {
namespace {

using test::UpdaterFixture;

/// The settings screen's update flow against a loopback update: the panel over its own
/// checker and installer, the offered record put in place as a finished check would.
struct PanelRun
{
    explicit PanelRun(UpdaterFixture& fixture, bool destinationWritable)
        : installer(environment(fixture, destinationWritable)), checker(checkerEnvironment()),
          results(std::make_shared<test::RecordingActionResults>()),
          panel(store.settings(), checker, installer, QStringLiteral("1.0.0"), results)
    {
        Settings::shared().setLanguage(AppLanguage::english);
    }

    static UpdateInstaller::Environment environment(UpdaterFixture& fixture, bool destinationWritable)
    {
        UpdateInstaller::Environment environment = fixture.environment();
        if (!destinationWritable)
            environment.swap.isWritable = [](const QString&) { return false; };
        return environment;
    }

    UpdateChecker::Environment checkerEnvironment()
    {
        UpdateChecker::Environment environment;
        environment.settings = &store.settings();
        environment.installer = &installer;
        environment.now = [] { return QDateTime::currentDateTimeUtc(); };
        environment.runningVersion = QStringLiteral("1.0.0");
        return environment;
    }

    void offer(const UpdateManifest& manifest)
    {
        checker.showPreview(manifest, std::nullopt, std::nullopt);
        ASSERT_TRUE(checker.availableUpdate());
    }

    test::TemporarySettings store;
    UpdateInstaller installer;
    UpdateChecker checker;
    std::shared_ptr<test::RecordingActionResults> results;
    UpdatesPanelModel panel;
};

QList<test::ZipEntry> newBundle()
{
    return test::bundleEntries(QStringLiteral("Quorvane.app"), UpdaterFixture::identifier,
                               QStringLiteral("2.0.0"), "new program");
}

TEST(UpdatesPanelFailureTest, AFailedDownloadGoesToTheDashboardStateTheScreenWasGiven)
{
    UpdaterFixture fixture;
    PanelRun run(fixture, true);
    test::FakeDashboardState dashboard;
    run.panel.setDashboard(&dashboard);

    QByteArray archive = test::makeZip(newBundle());
    const UpdateManifest manifest = fixture.publish(archive);
    archive[archive.size() / 2] = char(archive[archive.size() / 2] ^ 0x01);
    fixture.server.serve(QStringLiteral("/update.zip"), archive);
    run.offer(manifest);

    run.panel.startUpdate();
    ASSERT_TRUE(test::waitUntil([&] { return !dashboard.lastActionMessage.isEmpty(); }));
    EXPECT_EQ(dashboard.lastActionMessage,
              UpdateInstallError(UpdateInstallError::Kind::hashMismatch).description());
    EXPECT_TRUE(dashboard.lastActionWasError);
    EXPECT_EQ(run.panel.installPhase(), UpdatesPanelModel::InstallPhase::Failed);
    EXPECT_EQ(run.panel.installText(), dashboard.lastActionMessage);
    EXPECT_FALSE(run.panel.confirmationPending());
    // Only the given state hears of it; the update stays offered for another try.
    EXPECT_TRUE(run.results->reports.isEmpty());
    EXPECT_TRUE(run.checker.availableUpdate());
    EXPECT_EQ(fixture.installedProgram(), "old program");
}

TEST(UpdatesPanelInstallTest, TheConfirmationSwapsInTheNewVersionStartsItAndQuits)
{
    UpdaterFixture fixture;
    PanelRun run(fixture, true);
    run.offer(fixture.publish(test::makeZip(newBundle())));

    run.panel.startUpdate();
    ASSERT_TRUE(test::waitUntil([&] { return run.panel.confirmationPending(); }));
    EXPECT_EQ(run.panel.confirmationTitle(), QStringLiteral("Install Zelvix 2.0.0?"));
    EXPECT_EQ(fixture.installedProgram(), "old program");
    EXPECT_TRUE(fixture.launched.isEmpty());

    run.panel.confirmInstall();
    EXPECT_FALSE(run.panel.confirmationPending());
    EXPECT_EQ(run.panel.installPhase(), UpdatesPanelModel::InstallPhase::Done);
    EXPECT_EQ(fixture.installedProgram(), "new program");
    EXPECT_EQ(fixture.trash.trashed, QStringList{QStringLiteral("Quorvane-backup-1700000000.app")});
    EXPECT_EQ(fixture.launched,
              QStringList{fixture.runningBundle() + QStringLiteral("/Contents/MacOS/Quorvane")});
    EXPECT_EQ(fixture.quitCount, 1);
    EXPECT_TRUE(run.results->reports.isEmpty());

    // A second confirmation without a new preparation installs nothing more.
    run.panel.confirmInstall();
    EXPECT_EQ(fixture.quitCount, 1);
}

TEST(UpdatesPanelFailureTest, AFailedInstallationIsReportedAsAnError)
{
    const struct
    {
        const char* name;
        bool destinationWritable;
        bool relaunches;
        const char* installedAfter;
    } cases[] = {
        {"destination not writable", false, true, "old program"},
        // The swap is done; the new version cannot be started.
        {"relaunch refused", true, false, "new program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdaterFixture fixture;
        fixture.launchSucceeds = c.relaunches;
        PanelRun run(fixture, c.destinationWritable);
        run.offer(fixture.publish(test::makeZip(newBundle())));

        run.panel.startUpdate();
        ASSERT_TRUE(test::waitUntil([&] { return run.panel.confirmationPending(); }));
        EXPECT_TRUE(run.results->reports.isEmpty());
        run.panel.confirmInstall();

        EXPECT_EQ(run.panel.installPhase(), UpdatesPanelModel::InstallPhase::Failed);
        ASSERT_FALSE(run.installer.failureDescription().isEmpty());
        const QList<test::RecordingActionResults::Report> expected{
            {run.installer.failureDescription(), true}};
        EXPECT_EQ(run.results->reports, expected);
        EXPECT_EQ(fixture.installedProgram(), c.installedAfter);
        EXPECT_EQ(fixture.quitCount, 0);
    }
}

} // namespace
} // namespace zelvix
