#include "EventWait.h"
#include "FakeDashboardState.h"
#include "HelperClientAccess.h"
#include "HelperProtocol.h"
#include "HelperSystemLocations.h"
#include "LinuxScriptHost.h"
#include "RecordingActionResults.h"
#include "SettingsViewModel.h"
#include "TemporarySettings.h"
#include "ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// The real removal command, run by the real script host through a stand-in for pkexec
// that either grants (runs the root shell as the user) or fails as pkexec does, over an
// installation in a private root.
class RevokeAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        m_root = m_folder.path() + QStringLiteral("/root");
        m_layout = HelperInstallLayout::system();
        m_layout.root = m_root;
        m_layout.systemctl = QStringLiteral("true");
        for (const QString& path : {socketUnit(), HelperSystemLocations::helperExecutablePath}) {
            const QString file = m_layout.map(path);
            QDir().mkpath(QFileInfo(file).path());
            QFile(file).open(QIODevice::WriteOnly);
        }
    }

    QString pkexec(const char* name, const QByteArray& body)
    {
        const QString path = m_folder.path() + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + body + '\n');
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

    /// Runs one revoke from a fresh view model and waits for its report.
    void revoke(ScriptHost& host)
    {
        SettingsScreenServices services;
        services.helper = std::make_shared<HelperClientAccess>(m_layout, host);
        services.actionResults = m_results;
        SettingsViewModel viewModel(m_store.settings(), services);
        EXPECT_TRUE(viewModel.helperInstalled());
        QSignalSpy finished(&viewModel, &SettingsViewModel::revokeFinished);
        viewModel.revokeAccess();
        ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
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
    LinuxScriptHost granted(platform::ToolRunner::system(), pkexec("granted", "exec \"$@\""));
    m_store.settings().setAutoPurgeEnabled(true);
    revoke(granted);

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
        for (const bool before : {true, false}) {
            m_results->reports.clear();
            m_store.settings().setAutoPurgeEnabled(before);
            LinuxScriptHost host(platform::ToolRunner::system(), pkexec(c.name, c.body));
            revoke(host);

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
    LinuxScriptHost dismissed(platform::ToolRunner::system(), pkexec("dismissed", "exit 126"));
    LinuxScriptHost granted(platform::ToolRunner::system(), pkexec("granted", "exec \"$@\""));
    test::FakeDashboardState dashboard;
    for (ScriptHost* host : {static_cast<ScriptHost*>(&dismissed), static_cast<ScriptHost*>(&granted)}) {
        SettingsScreenServices services;
        services.helper = std::make_shared<HelperClientAccess>(m_layout, *host);
        services.actionResults = m_results;
        SettingsViewModel viewModel(m_store.settings(), services);
        viewModel.setDashboard(&dashboard);
        QSignalSpy finished(&viewModel, &SettingsViewModel::revokeFinished);
        viewModel.revokeAccess();
        ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
        if (host == &dismissed) {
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
