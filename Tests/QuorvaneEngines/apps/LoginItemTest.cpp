/*
 * Checks how a launch-at-login switch turns into calls on a login service, and how the XDG service
 * turns such a call into a desktop entry on disk. The first tests drive LoginItem::setEnabled
 * against a recording fake that can be given a status or a failure, once through
 * SettingsViewModel. The later ones work in a temporary folder and read back the file itself. The
 * service's current status decides whether setEnabled calls register, unregister or neither.
 */
#include "apps/LoginItem.h"
#include "LoginServiceError.h"
#include "SettingsViewModel.h"
#include "TemporarySettings.h"
#include "fake/FakeMainAppLoginService.h"
#include "linux/XdgAutostartLoginService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using platform::FakeMainAppLoginService;
using platform::XdgAutostartLoginService;
using Status = platform::MainAppLoginService::Status;

TEST(LoginItemTest, RegistersOnlyWhenNotEnabledAndUnregistersOnlyWhenEnabled)
{
    // Four statuses crossed with both wanted values. requiresApproval and notFound count as not
    // enabled, so turning on registers again and turning off makes no call.
    const struct
    {
        Status status;
        bool enabled;
        QStringList calls;
    } cases[] = {
        {Status::notRegistered, true, {QStringLiteral("register")}},
        {Status::requiresApproval, true, {QStringLiteral("register")}},
        {Status::notFound, true, {QStringLiteral("register")}},
        {Status::enabled, true, {}},
        {Status::enabled, false, {QStringLiteral("unregister")}},
        {Status::notRegistered, false, {}},
        {Status::requiresApproval, false, {}},
        {Status::notFound, false, {}},
    };
    for (const auto& c : cases) {
        FakeMainAppLoginService service;
        service.setStatus(c.status);
        LoginItem::setEnabled(c.enabled, service);
        EXPECT_EQ(service.calls(), c.calls) << int(c.status) << c.enabled;
    }

    // Turning it on twice registers once.
    FakeMainAppLoginService service;
    LoginItem::setEnabled(true, service);
    LoginItem::setEnabled(true, service);
    EXPECT_EQ(service.calls(), QStringList{QStringLiteral("register")});
}

TEST(LoginItemTest, AFailedRegistrationThrowsTheServiceError)
{
    FakeMainAppLoginService service;
    service.setFailure(QStringLiteral("refused"));
    try {
        LoginItem::setEnabled(true, service);
        ADD_FAILURE() << "no error";
    } catch (const platform::LoginServiceError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("refused"));
    }
    // A refused registration leaves the status as it would be had nothing been asked.
    EXPECT_EQ(service.status(), Status::notRegistered);
}

TEST(LoginItemTest, TheSwitchKeepsTheUsersValueWhenTheSystemRefuses)
{
    test::TemporarySettings store;
    FakeMainAppLoginService service;
    service.setFailure(QStringLiteral("refused"));
    SettingsScreenServices services;
    // The lambda holds the service by reference, so the service is declared before the view model
    // and outlives it.
    services.setLaunchAtLogin = [&service](bool enabled) { LoginItem::setEnabled(enabled, service); };
    SettingsViewModel viewModel(store.settings(), services);

    // The refusal must not escape setLaunchAtLogin, and the user's wish is kept: both the live
    // setting and the stored value read true while the service is still unregistered.
    viewModel.setLaunchAtLogin(true);
    EXPECT_TRUE(store.settings().launchAtLoginEnabled());
    EXPECT_EQ(store.stored(QStringLiteral("launchAtLoginEnabled")), QVariant(true));
    EXPECT_EQ(service.calls(), QStringList{QStringLiteral("register")});

    // With the failure cleared, setting the same value again must still reach the service. A view
    // model that skipped unchanged values would leave the setting on with nothing registered.
    service.setFailure({});
    viewModel.setLaunchAtLogin(true);
    EXPECT_EQ(service.status(), Status::enabled);
    viewModel.setLaunchAtLogin(false);
    EXPECT_FALSE(store.settings().launchAtLoginEnabled());
    EXPECT_EQ(service.status(), Status::notRegistered);
}

TEST(XdgAutostartLoginServiceTest, WritesAndRemovesTheDesktopEntry)
{
    QTemporaryDir config;
    // The autostart folder does not exist yet, so registering has to make it.
    const QString folder = config.path() + QStringLiteral("/autostart");
    XdgAutostartLoginService service(folder,
                                     QStringLiteral("/opt/Bob's Apps/Quorvane.app/Contents/MacOS/Quorvane"));
    EXPECT_EQ(service.status(), Status::notRegistered);

    LoginItem::setEnabled(true, service);
    EXPECT_EQ(service.status(), Status::enabled);
    QFile entry(folder + QStringLiteral("/com.zelvix.app.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The file is compared byte for byte. The space and the apostrophe in the path need no escape
    // of their own inside the double quotes.
    EXPECT_EQ(entry.readAll(), QByteArray("[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=Zelvix\n"
                                          "Exec=\"/opt/Bob's Apps/Quorvane.app/Contents/MacOS/Quorvane\"\n"
                                          "Icon=com.zelvix.Zelvix\n"
                                          "Terminal=false\n"
                                          "X-GNOME-Autostart-enabled=true\n"));
    entry.close();
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("com.zelvix.app.desktop")});

    LoginItem::setEnabled(false, service);
    EXPECT_EQ(service.status(), Status::notRegistered);
    EXPECT_FALSE(QFile::exists(entry.fileName()));
    // Turning it off again has nothing to remove.
    LoginItem::setEnabled(false, service);
}

TEST(XdgAutostartLoginServiceTest, AnEntryTheDesktopHidIsNotEnabledAndRegisteringReplacesIt)
{
    QTemporaryDir config;
    XdgAutostartLoginService service(config.path(), QStringLiteral("/usr/bin/quorvane"));
    QFile entry(service.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The file exists but Hidden=true switches it off, so the status has to come from the content
    // and not from the file being there.
    entry.write("[Desktop Entry]\nType=Application\nExec=/old/path\nHidden=true\n");
    entry.close();
    EXPECT_EQ(service.status(), Status::notRegistered);

    LoginItem::setEnabled(true, service);
    EXPECT_EQ(service.status(), Status::enabled);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/usr/bin/quorvane\"\n"));
}

TEST(XdgAutostartLoginServiceTest, ExecQuotesEveryPathAsOneArgument)
{
    // Two layers of escaping meet here. Inside the quotes a double quote, dollar, backtick or
    // backslash gets a backslash, then the desktop file's string rules double each backslash. A
    // quote thus ends up behind two backslashes in the file, and one backslash becomes four. A
    // percent sign is doubled instead, because a single one starts a field code such as %f.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/opt/My Apps/Quorvane"), QStringLiteral("\"/opt/My Apps/Quorvane\"")},
        {QStringLiteral("/opt/My \"Apps\"/Q"), QStringLiteral("\"/opt/My \\\\\"Apps\\\\\"/Q\"")},
        {QStringLiteral("/opt/$HOME/`id`/Q"), QStringLiteral("\"/opt/\\\\$HOME/\\\\`id\\\\`/Q\"")},
        {QStringLiteral("/opt/a\\b/Q"), QStringLiteral("\"/opt/a\\\\\\\\b/Q\"")},
        {QStringLiteral("/opt/100%/%f"), QStringLiteral("\"/opt/100%%/%%f\"")},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_EQ(XdgAutostartLoginService::execArgument(path), exec) << qPrintable(path);
}

TEST(XdgAutostartLoginServiceTest, RefusesPathsAnExecLineCannotCarry)
{
    QTemporaryDir config;
    // A relative path names no fixed program. A newline would end the Exec line and start a second
    // key, and a tab is refused as well. The check comes before writing, so no entry may exist
    // afterwards.
    for (const QString& path : {QStringLiteral("relative/Quorvane"), QStringLiteral("/opt/a\nExec=/bin/evil"),
                                QStringLiteral("/opt/a\tb")}) {
        XdgAutostartLoginService service(config.path(), path);
        EXPECT_THROW(service.registerApplication(), platform::LoginServiceError) << qPrintable(path);
        EXPECT_FALSE(QFile::exists(service.entryPath()));
    }
    // A folder that cannot be made.
    QFile blocker(config.path() + QStringLiteral("/file"));
    // A regular file stands where the parent folder would have to be, so making the autostart
    // folder below it fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    XdgAutostartLoginService blocked(blocker.fileName() + QStringLiteral("/autostart"),
                                     QStringLiteral("/usr/bin/q"));
    EXPECT_THROW(blocked.registerApplication(), platform::LoginServiceError);
}
