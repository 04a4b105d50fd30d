#include "updater/AppVersion.h"
#include "RecordingActionResults.h"
#include "preferences/Settings.h"
#include "TemporarySettings.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateInstaller.h"
#include "UpdatesPanelModel.h"
#include "settings/UpdatesPanelPresenter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

class UpdatesPanelTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
};

} // namespace

TEST_F(UpdatesPanelTest, StatusTextTakesTheFirstRuleThatApplies)
{
    const QString version = QStringLiteral("2.1.0");
    const QString error = QStringLiteral("offline");
    const struct
    {
        bool checking;
        std::optional<QString> available;
        std::optional<QString> error;
        const char* expected;
    } cases[] = {
        {true, version, error, "Checking…"},
        {false, version, error, "Version 2.1.0 available"},
        {false, std::nullopt, error, "Couldn't check for updates"},
        {false, std::nullopt, std::nullopt, "Check now"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdatesPanelPresenter::updateStatusText(c.checking, c.available, c.error),
                  QString::fromUtf8(c.expected));
}

TEST_F(UpdatesPanelTest, LastCheckedLineUsesTheSystemLocaleNotTheInterfaceLanguage)
{
    EXPECT_EQ(UpdatesPanelPresenter::lastCheckedText(std::nullopt), QStringLiteral("Never checked"));

    const QDateTime moment(QDate(2025, 1, 5), QTime(15, 4), Qt::LocalTime);
    const QString english = UpdatesPanelPresenter::lastCheckedText(moment, QLocale(QStringLiteral("en_US")));
    EXPECT_TRUE(english.startsWith(QStringLiteral("Last checked: Jan 5, 2025, 3:04"))) << qPrintable(english);
    EXPECT_TRUE(english.endsWith(QStringLiteral("PM"))) << qPrintable(english);

    // Polish interface, British system locale: Polish words, British date.
    Settings::shared().setLanguage(AppLanguage::polish);
    const QString polish = UpdatesPanelPresenter::lastCheckedText(moment, QLocale(QStringLiteral("en_GB")));
    EXPECT_EQ(polish, QStringLiteral("Ostatnio sprawdzono: 5 Jan 2025, 15:04"));
}

TEST_F(UpdatesPanelTest, ACheckWithoutAFeedReportsFailureThroughTheButtonText)
{
    test::TemporarySettings store;
    UpdateInstaller installer(UpdateInstaller::Environment{});
    UpdateChecker::Environment environment;
    environment.settings = &store.settings();
    environment.installer = &installer;
    environment.now = [] { return QDateTime::currentDateTimeUtc(); };
    environment.runningVersion = QStringLiteral("1.4.2");
    UpdateChecker checker(environment);
    UpdatesPanelModel model(store.settings(), checker, installer, QStringLiteral("1.4.2"),
                            std::make_shared<test::RecordingActionResults>());
    EXPECT_FALSE(model.isChecking());
    EXPECT_EQ(model.updateStatusText(), QStringLiteral("Check now"));
    EXPECT_EQ(model.currentVersionText(), QStringLiteral("Current version: 1.4.2"));
    EXPECT_EQ(model.lastCheckedText(), QStringLiteral("Never checked"));
    EXPECT_EQ(model.installPhase(), UpdatesPanelModel::InstallPhase::Idle);
    EXPECT_EQ(model.installText(), QString());

    QSignalSpy statusChanged(&model, &UpdatesPanelModel::updateStatusTextChanged);
    QSignalSpy lastCheckedChanged(&model, &UpdatesPanelModel::lastCheckedTextChanged);
    model.checkNow();
    EXPECT_GE(statusChanged.size(), 1);
    EXPECT_EQ(model.updateStatusText(), QStringLiteral("Couldn't check for updates"));
    EXPECT_EQ(checker.lastCheckError(), UpdateChecker::noFeedDescription());
    // Nothing was checked, so nothing is stored.
    EXPECT_FALSE(store.settings().lastUpdateCheckDate().has_value());

    const qsizetype before = lastCheckedChanged.size();
    store.settings().setLastUpdateCheckDate(QDateTime(QDate(2025, 1, 5), QTime(15, 4), Qt::LocalTime));
    EXPECT_EQ(lastCheckedChanged.size(), before + 1);
    EXPECT_TRUE(model.lastCheckedText().startsWith(QStringLiteral("Last checked: ")));
}

TEST_F(UpdatesPanelTest, InstallRowFollowsTheInstallerPhase)
{
    using Phase = UpdateInstaller::Phase;
    const struct
    {
        Phase phase;
        const char* expected;
    } cases[] = {
        {Phase::idle, ""},
        {Phase::downloading, "Downloading update…"},
        {Phase::verifying, "Verifying download…"},
        {Phase::installing, "Installing…"},
        {Phase::done, ""},
        {Phase::failed, "the reason"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdatesPanelPresenter::installText(c.phase, QStringLiteral("the reason")),
                  QString::fromUtf8(c.expected));
}

TEST_F(UpdatesPanelTest, VersionComesFromTheBundleInfoPlist)
{
    QTemporaryDir contents;
    EXPECT_EQ(AppVersion::fromBundleContents(contents.path()), QStringLiteral("0.0.0"));
    QFile plist(contents.path() + QStringLiteral("/Info.plist"));
    ASSERT_TRUE(plist.open(QIODevice::WriteOnly));
    plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                "<key>CFBundleShortVersionString</key><string>3.2.1</string></dict></plist>\n");
    plist.close();
    EXPECT_EQ(AppVersion::fromBundleContents(contents.path()), QStringLiteral("3.2.1"));
}
