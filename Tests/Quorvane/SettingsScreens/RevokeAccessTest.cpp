/*
 * Revokes an installed daemon through SettingsViewModel and checks both the files left in a
 * private root and the outcome reported. SetUp lays out an installation, pkexec() writes a script
 * that decides how the authorization ends, access() builds the installer around the two, and
 * revoke() runs one removal to its end. The cleanup setting is to turn off only when the removal
 * succeeded. The last two tests build their own view models, one to attach a dashboard state and
 * one to meet a daemon that belongs to a package.
 */
#include "EventWait.h"
#include "FakeDashboardState.h"
#include "settings/HelperClientAccess.h"
#include "HelperProtocol.h"
#include "HelperSystemLocations.h"
#include "RecordingActionResults.h"
#include "SettingsViewModel.h"
#include "TemporarySettings.h"
#include "ToolRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// The real removal: the application's installer hands the bundle's daemon to a stand-in for
// pkexec that either grants (runs it, as root here) or fails as pkexec does, and the daemon
// removes an installation in a private root.
class RevokeAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        m_root = m_folder.path() + QStringLiteral("/root");
        m_layout = HelperInstallLayout::system();
        // Set before the first map(), so the system paths below resolve inside the temporary
        // folder.
        m_layout.root = m_root;
        for (const QString& path : {socketUnit(), HelperSystemLocations::helperExecutablePath}) {
            const QString file = m_layout.map(path);
            QDir().mkpath(QFileInfo(file).path());
            // Creates the file empty; the tests only look at whether it exists.
            QFile(file).open(QIODevice::WriteOnly);
        }
    }

    // Writes an executable script into the folder and returns its path, to be run in place of
    // pkexec. The body's exit status becomes the script's, so "exit 126" acts as a dismissed
    // dialog and "exit 127" as a refused authorization, as with pkexec itself. Calling it again
    // with the same name overwrites the script.
    QString pkexec(const char* name, const QByteArray& body)
    {
        const QString path = m_folder.path() + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + body + '\n');
        // Closed before the script is run: its content must be written out, and Linux refuses to
        // execute a file that is still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    /// Where the application's own installer put the socket unit, which makes the daemon installed.
    static QString socketUnit()
    {
        return HelperSystemLocations::unitDirectory + QLatin1Char('/') + HelperSystemLocations::socketUnitName;
    }
    bool socketUnitExists() const { return QFileInfo::exists(m_layout.map(socketUnit())); }

    /// The application's installer over the private root, through `pkexec`.
    std::shared_ptr<HelperClientAccess> access(const QString& pkexec)
    {
        // The last installer argument names the program to run in pkexec's place and the arguments
        // that send the daemon to the same private root as m_layout.
        return std::make_shared<HelperClientAccess>(
            HelperInstaller(platform::ToolRunner::system(), m_layout,
                            {pkexec, {QStringLiteral("--root"), m_root}}),
            QStringLiteral(ZELVIX_BUNDLE_RESOURCES_DIR));
    }

    /// Runs one revoke from a fresh view model and waits for its report.
    void revoke(const QString& pkexec)
    {
        SettingsScreenServices services;
        services.helper = access(pkexec);
        services.actionResults = m_results;
        SettingsViewModel viewModel(m_store.settings(), services);
        EXPECT_TRUE(viewModel.helperInstalled());
        QSignalSpy finished(&viewModel, &SettingsViewModel::revokeFinished);
        viewModel.revokeAccess();
        // A timeout here leaves only this method; the calling test goes on to its own checks.
        ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
        // Compared with the disk and not with a fixed value, so the check holds for removals that
        // succeed and for those that fail.
        EXPECT_EQ(viewModel.helperInstalled(), socketUnitExists());
    }

    QTemporaryDir m_folder;
    QString m_root;
    HelperInstallLayout m_layout;
    test::TemporarySettings m_store;
    std::shared_ptr<test::RecordingActionResults> m_results =
        std::make_shared<test::RecordingActionResults>();
};

} // namespace

TEST_F(RevokeAccessTest, SuccessRemovesTheDaemonTurnsCleanupOffAndReports)
{
    m_store.settings().setAutoPurgeEnabled(true);
    // The script replaces itself with the command it was given, so the daemon's output and exit
    // status pass through unchanged.
    revoke(pkexec("granted", "exec \"$@\""));

    EXPECT_FALSE(socketUnitExists());
    EXPECT_FALSE(QFileInfo::exists(m_layout.map(HelperSystemLocations::helperExecutablePath)));
    EXPECT_FALSE(m_store.settings().autoPurgeEnabled());
    EXPECT_EQ(m_store.stored(QStringLiteral("autoPurgeEnabled")), QVariant(false));
    ASSERT_EQ(m_results->reports.size(), 1);
    EXPECT_EQ(m_results->reports[0],
              (test::RecordingActionResults::Report{QStringLiteral("Persistent access revoked."), false}));
}

TEST_F(RevokeAccessTest, FailureReportsTheErrorAndLeavesTheCleanupSettingAlone)
{
    // For a null message only a non-empty text is required. The last case writes to stderr and
    // exits with 1, and that stderr text is what has to come back as the message.
    const struct
    {
        const char* name;
        QByteArray body;
        const char* message;
    } cases[] = {
        {"dismissed", "exit 126", "Authorization was cancelled."},
        {"refused", "exit 127", nullptr},
        {"failing", "echo 'rm: Read-only file system' >&2; exit 1", "rm: Read-only file system"},
    };
    for (const auto& c : cases) {
        // Three failures with cleanup on and off make six runs, which shows that the setting is
        // left as it was and not forced to one value. No run removes the installation, so the one
        // from SetUp serves them all.
        for (const bool before : {true, false}) {
            m_results->reports.clear();
            m_store.settings().setAutoPurgeEnabled(before);
            revoke(pkexec(c.name, c.body));

            EXPECT_TRUE(socketUnitExists()) << c.name;
            EXPECT_EQ(m_store.settings().autoPurgeEnabled(), before) << c.name;
            ASSERT_EQ(m_results->reports.size(), 1) << c.name;
            EXPECT_TRUE(m_results->reports[0].isError) << c.name;
            EXPECT_FALSE(m_results->reports[0].message.isEmpty()) << c.name;
            if (c.message) {
                EXPECT_EQ(m_results->reports[0].message, QString::fromUtf8(c.message)) << c.name;
            }
        }
    }
}

TEST_F(RevokeAccessTest, TheHostsDashboardStateReceivesTheOutcome)
{
    const QString dismissed = pkexec("dismissed", "exit 126");
    const QString granted = pkexec("granted", "exec \"$@\"");
    test::FakeDashboardState dashboard;
    // The dismissed host goes first because the granted one removes the installation that a revoke
    // needs.
    for (const QString& host : {dismissed, granted}) {
        SettingsScreenServices services;
        services.helper = access(host);
        // Given as well as the dashboard state, so that the empty list at the end shows it was
        // passed over.
        services.actionResults = m_results;
        SettingsViewModel viewModel(m_store.settings(), services);
        viewModel.setDashboard(&dashboard);
        QSignalSpy finished(&viewModel, &SettingsViewModel::revokeFinished);
        viewModel.revokeAccess();
        ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
        if (host == dismissed) {
            EXPECT_EQ(dashboard.lastActionMessage, QStringLiteral("Authorization was cancelled."));
            EXPECT_TRUE(dashboard.lastActionWasError);
        } else {
            EXPECT_EQ(dashboard.lastActionMessage, QStringLiteral("Persistent access revoked."));
            EXPECT_FALSE(dashboard.lastActionWasError);
        }
    }
    // Given a dashboard state, the screen reports there only.
    EXPECT_TRUE(m_results->reports.isEmpty());
}

TEST_F(RevokeAccessTest, ThePackagesDaemonIsTheirsAndNothingIsRunForIt)
{
    // The package's socket unit beside its executable (and the application's old unit too).
    const QString packageUnit = QStringLiteral("/usr/lib/systemd/system/") + HelperSystemLocations::socketUnitName;
    QDir().mkpath(QFileInfo(m_layout.map(packageUnit)).path());
    QFile(m_layout.map(packageUnit)).open(QIODevice::WriteOnly);
    const QString ran = m_folder.path() + QStringLiteral("/ran");
    SettingsScreenServices services;
    // The script creates the marker file before it runs the daemon, so the marker tells whether
    // the script was started at all, whatever the daemon then did.
    services.helper = access(pkexec("recording", "touch '" + QFile::encodeName(ran) + "'; exec \"$@\""));
    services.actionResults = m_results;
    m_store.settings().setAutoPurgeEnabled(true);
    SettingsViewModel viewModel(m_store.settings(), services);
    EXPECT_TRUE(viewModel.helperInstalled());
    EXPECT_TRUE(viewModel.helperManagedByPackage());

    viewModel.revokeAccess();
    // Nothing was started that could report later: the call itself did nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(ran));
    EXPECT_TRUE(QFileInfo::exists(m_layout.map(HelperSystemLocations::helperExecutablePath)));
    EXPECT_TRUE(QFileInfo::exists(m_layout.map(packageUnit)));
    EXPECT_TRUE(m_store.settings().autoPurgeEnabled());
    EXPECT_TRUE(m_results->reports.isEmpty());

    // Without it the same removal goes ahead (and the panel offers it again).
    QFile::remove(m_layout.map(packageUnit));
    // The model is told to look at the disk again, now that the package's unit has been removed
    // behind its back.
    viewModel.refreshHelperState();
    EXPECT_FALSE(viewModel.helperManagedByPackage());
    QSignalSpy finished(&viewModel, &SettingsViewModel::revokeFinished);
    viewModel.revokeAccess();
    ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
    // The marker appears this time, which also proves that its absence earlier was not down to a
    // script that could not run.
    EXPECT_TRUE(QFileInfo::exists(ran));
    EXPECT_FALSE(socketUnitExists());
}
