// The login-item scripts byte for byte, the list parser, and the host that carries the
// scripts out on temporary autostart folders.

#include "FileFixture.h"
#include "LinuxScriptHost.h"
#include "LoginItemsManager.h"
#include "LoginItemsScriptHost.h"
#include "PrivilegedActionError.h"
#include "PrivilegedActions.h"
#include "Settings.h"
#include "SystemScriptHost.h"
#include "fake/FakeToolRunner.h"
#include "linux/DesktopEntryIndex.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

TEST(LoginItemScripts, AreTheExactTexts)
{
    EXPECT_EQ(LoginItemsManager::listScript(),
              QStringLiteral("set output to \"\"\n"
                             "tell application \"System Events\"\n"
                             "    repeat with li in every login item\n"
                             "        set output to output & (name of li) & \"\t\" & (path of li) & \"\n\"\n"
                             "    end repeat\n"
                             "end tell\n"
                             "return output"));
    EXPECT_EQ(LoginItemsManager::addScript(QStringLiteral("/Applications/My App.app"), QStringLiteral("My App"), false),
              QStringLiteral("tell application \"System Events\"\n"
                             "    make new login item at end with properties {path:\"/Applications/My App.app\", "
                             "name:\"My App\", hidden:false}\n"
                             "end tell"));
    EXPECT_TRUE(LoginItemsManager::addScript(QStringLiteral("/x"), QStringLiteral("x"), true)
                    .contains(QStringLiteral(", hidden:true}\n")));
    EXPECT_EQ(LoginItemsManager::deleteScript(QStringLiteral("Say \"hi\" \\ now")),
              QStringLiteral("tell application \"System Events\"\n"
                             "    delete login item \"Say \\\"hi\\\" \\\\ now\"\n"
                             "end tell"));
    EXPECT_EQ(LoginItemsManager::nameForPath(QStringLiteral("/Applications/My App.app")), QStringLiteral("My App"));
    EXPECT_EQ(LoginItemsManager::nameForPath(QStringLiteral("/opt/tool")), QStringLiteral("tool"));
    EXPECT_EQ(LoginItemsManager::nameForPath(QStringLiteral("/home/ann/.hidden")), QStringLiteral(".hidden"));
}

TEST(LoginItemScripts, ParseTheListAnswer)
{
    struct Case
    {
        const char* answer;
        std::vector<LoginItemEntry> expected;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"Mail\t/Applications/Mail.app", {{"/Applications/Mail.app", "Mail", "/Applications/Mail.app"}}},
        {"name\t", {{"name", "name", ""}}},
        {"\tpath", {}},
        {"no tab here", {}},
        {"A\tB\tC", {{"B\tC", "A", "B\tC"}}},
        {"One\t/a\n\nTwo\t/b\n", {{"/a", "One", "/a"}, {"/b", "Two", "/b"}}},
        {" Spaced \t /p ", {{" /p ", " Spaced ", " /p "}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginItemsManager::parseList(QString::fromUtf8(c.answer)), c.expected) << c.answer;
}

class LoginItemsHostTest : public ::testing::Test
{
protected:
    QString user() const { return files.path(QStringLiteral("config/autostart")); }
    QString system() const { return files.path(QStringLiteral("xdg/autostart")); }
    QString writeEntry(const QString& folder, const QString& fileName, const QByteArray& body) const
    {
        return files.write(QDir(files.root()).relativeFilePath(folder) + QLatin1Char('/') + fileName,
                           "[Desktop Entry]\nType=Application\n" + body);
    }
    std::vector<LoginItemEntry> list() { return LoginItemsManager::list(host); }

    test::FileFixture files;
    LoginItemsScriptHost loginItems{AutostartFolders{user(), {system()}}};
    platform::FakeToolRunner runner;
    LinuxScriptHost shell{runner};
    SystemScriptHost host{{[this](const QString& source) { return loginItems.run(source); }}, shell};
};

TEST_F(LoginItemsHostTest, ListsShownEntriesPreferringTheUserFile)
{
    const QString mine = writeEntry(user(), QStringLiteral("b.desktop"), "Name=Mine\nExec=/bin/true\n");
    writeEntry(system(), QStringLiteral("b.desktop"), "Name=System copy\nExec=/bin/true\n");
    const QString tray = writeEntry(system(), QStringLiteral("a.desktop"), "Name=Tray\nExec=/bin/true\n");
    writeEntry(user(), QStringLiteral("c.desktop"), "Name=Gone\nHidden=true\n");
    writeEntry(user(), QStringLiteral("d.desktop"), "Name=Masked\nHidden=true\n");
    writeEntry(system(), QStringLiteral("d.desktop"), "Name=Masked\nExec=/bin/true\n");
    const QString terminal = writeEntry(user(), QStringLiteral("e.desktop"), "Name=Console\nTerminal=true\n");
    files.write(QStringLiteral("config/autostart/f.desktop"), "[Desktop Entry]\nType=Link\nName=Web\n");
    files.write(QStringLiteral("config/autostart/notes.txt"), "Name=Not an entry\n");

    const std::vector<LoginItemEntry> expected = {
        {tray, "Tray", tray}, {mine, "Mine", mine}, {terminal, "Console", terminal}};
    EXPECT_EQ(list(), expected);
}

TEST_F(LoginItemsHostTest, AnAddedExecutableStartsExactlyThatPath)
{
    const QString path = files.write(QStringLiteral("opt/My \"odd\" $HOME `x` 100% app"), "#!/bin/sh\n");
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    LoginItemsManager::add(path, true, host);

    const QString written = user() + QStringLiteral("/My \"odd\" $HOME `x` 100% app.desktop");
    const auto entry = platform::DesktopEntryIndex::parseAnyApplication(test::FileFixture::read(written),
                                                                        QStringLiteral("x"), written, QString());
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->hidden);
    EXPECT_EQ(platform::DesktopEntryIndex::commandLine(*entry), QStringList{path});
    EXPECT_EQ(list(), (std::vector<LoginItemEntry>{{written, "My \"odd\" $HOME `x` 100% app", written}}));
}

TEST_F(LoginItemsHostTest, AnAddedDesktopEntryIsCopied)
{
    const QByteArray body = "[Desktop Entry]\nType=Application\nName=Editor\nExec=/usr/bin/editor %F\n";
    const QString chosen = files.write(QStringLiteral("apps/org.example.Editor.desktop"), body);

    LoginItemsManager::add(chosen, false, host);

    EXPECT_EQ(test::FileFixture::read(user() + QStringLiteral("/org.example.Editor.desktop")), body);
}

TEST_F(LoginItemsHostTest, RefusesToAddWhatCannotStart)
{
    const QString plain = files.write(QStringLiteral("docs/readme.txt"), "text");
    const QString link = files.write(QStringLiteral("apps/web.desktop"), "[Desktop Entry]\nType=Link\nURL=x\n");
    for (const QString& path : {plain, link, files.path(QStringLiteral("missing")), QStringLiteral("relative")}) {
        EXPECT_THROW(LoginItemsManager::add(path, false, host), PrivilegedActionError) << path.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(user()));
}

TEST_F(LoginItemsHostTest, SwitchingOffSetsTheDecidingKeyAndSwitchingOnUndoesExactlyThat)
{
    // The user's own entries, with keys and bytes an autostart writer would not make.
    const QByteArray ownBody = "[Desktop Entry]\r\nType=Application\r\nName=Own\r\nExec=/usr/bin/own --tray %U\r\n"
                               "X-GNOME-Autostart-Delay=5\r\n# keep me\r\n\r\n[Desktop Action quit]\r\nExec=own -q";
    const QString own = files.write(QStringLiteral("config/autostart/own.desktop"), ownBody);
    const QByteArray shadowBody = "# mine\n[Desktop Entry]\nType=Application\nName=Shadow\n"
                                  "Exec=/usr/bin/shadow --minimized\nHidden=false\nOnlyShowIn=GNOME;\n";
    const QString shadow = files.write(QStringLiteral("config/autostart/shadow.desktop"), shadowBody);
    writeEntry(system(), QStringLiteral("shadow.desktop"), "Name=Shadow\nExec=/usr/bin/shadow\n");
    const QByteArray trayBody = "[Desktop Entry]\nType=Application\nName=Tray\nExec=/usr/bin/tray\nIcon=tray";
    const QString systemTray = files.write(QStringLiteral("xdg/autostart/tray.desktop"), trayBody);

    for (const char* name : {"Own", "Shadow", "Tray"})
        PrivilegedActions::runAppleScript(LoginItemsManager::deleteScript(QString::fromUtf8(name)), host);
    EXPECT_TRUE(list().empty());
    // Off: one line after the group's header, or the file's own Hidden key rewritten where it
    // stands (a second line would lose to it: the session reads the last), every other byte
    // as it was.
    EXPECT_EQ(test::FileFixture::read(own),
              "[Desktop Entry]\r\nHidden=true\r\nType=Application\r\nName=Own\r\nExec=/usr/bin/own --tray %U\r\n"
              "X-GNOME-Autostart-Delay=5\r\n# keep me\r\n\r\n[Desktop Action quit]\r\nExec=own -q");
    EXPECT_EQ(test::FileFixture::read(shadow),
              "# mine\n[Desktop Entry]\nType=Application\nName=Shadow\n"
              "Exec=/usr/bin/shadow --minimized\nHidden=true\nOnlyShowIn=GNOME;\n");
    // A system entry is hidden behind a copy of itself; the system file is untouched.
    EXPECT_EQ(test::FileFixture::read(user() + QStringLiteral("/tray.desktop")),
              "[Desktop Entry]\nHidden=true\nType=Application\nName=Tray\nExec=/usr/bin/tray\nIcon=tray");
    EXPECT_EQ(test::FileFixture::read(systemTray), trayBody);
    EXPECT_TRUE(QFileInfo(user() + QStringLiteral("/tray.desktop")).isFile());

    // On: the chosen entry of that name brings back exactly what was there.
    for (const QString& chosen : {own, shadow, systemTray})
        LoginItemsManager::add(chosen, false, host);
    EXPECT_EQ(test::FileFixture::read(own), ownBody);
    EXPECT_EQ(test::FileFixture::read(shadow), shadowBody);
    EXPECT_EQ(test::FileFixture::read(user() + QStringLiteral("/tray.desktop")), trayBody);
    EXPECT_EQ(list().size(), 3u);

    try {
        PrivilegedActions::runAppleScript(LoginItemsManager::deleteScript(QStringLiteral("Gone")), host);
        ADD_FAILURE() << "deleting an item that is not there succeeded";
    } catch (const PrivilegedActionError& error) {
        EXPECT_EQ(error.kind(), PrivilegedActionError::Kind::scriptFailed);
        EXPECT_EQ(error.text(), QStringLiteral("Can't get login item \"Gone\"."));
    }
}

TEST_F(LoginItemsHostTest, RefusalsAreToldInTheInterfaceLanguage)
{
    const QString plain = files.write(QStringLiteral("docs/readme.txt"), "text");
    const QString link = files.write(QStringLiteral("apps/web.desktop"), "[Desktop Entry]\nType=Link\nURL=x\n");
    const QString missing = files.path(QStringLiteral("missing"));
    struct Case
    {
        AppLanguage language;
        QString script;
        QString text;
    };
    const Case cases[] = {
        {AppLanguage::english, LoginItemsManager::addScript(missing, LoginItemsManager::nameForPath(missing), false),
         QString::fromUtf8("Can't add “%1”: it is not a file.").arg(missing)},
        {AppLanguage::polish, LoginItemsManager::addScript(missing, LoginItemsManager::nameForPath(missing), false),
         QString::fromUtf8("Nie można dodać „%1”: to nie jest plik.").arg(missing)},
        {AppLanguage::english, LoginItemsManager::addScript(plain, LoginItemsManager::nameForPath(plain), false),
         QString::fromUtf8("Can't add “%1”: it is not an executable.").arg(plain)},
        {AppLanguage::polish, LoginItemsManager::addScript(link, LoginItemsManager::nameForPath(link), false),
         QString::fromUtf8("Nie można dodać „%1”: to nie jest wpis aplikacji.").arg(link)},
        {AppLanguage::polish, LoginItemsManager::deleteScript(QStringLiteral("Gone")),
         QString::fromUtf8("Nie można znaleźć elementu logowania „Gone”.")},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        try {
            PrivilegedActions::runAppleScript(c.script, host);
            ADD_FAILURE() << c.script.toStdString() << " succeeded";
        } catch (const PrivilegedActionError& error) {
            EXPECT_EQ(error.text(), c.text);
        }
    }
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_FALSE(QFileInfo::exists(user()));
}

TEST_F(LoginItemsHostTest, SwitchingOffALinkedEntryNeverWritesThroughTheLink)
{
    const QByteArray body = "[Desktop Entry]\nType=Application\nName=Linked\nExec=/usr/bin/linked\n";
    const QString target = files.write(QStringLiteral("apps/linked.desktop"), body);
    QDir().mkpath(user());
    ASSERT_TRUE(QFile::link(target, user() + QStringLiteral("/linked.desktop")));

    PrivilegedActions::runAppleScript(LoginItemsManager::deleteScript(QStringLiteral("Linked")), host);
    EXPECT_EQ(test::FileFixture::read(target), body);
    EXPECT_FALSE(QFileInfo(user() + QStringLiteral("/linked.desktop")).isSymLink());
    EXPECT_TRUE(list().empty());
}

TEST_F(LoginItemsHostTest, KnowsOnlyItsThreeScripts)
{
    const QString add = LoginItemsManager::addScript(QStringLiteral("/bin/true"), QStringLiteral("t"), false);
    for (const QString& source : {
             LoginItemsManager::listScript() + QLatin1Char('\n'),
             add + QLatin1Char(' '),
             QString(add).replace(QStringLiteral("hidden:false"), QStringLiteral("hidden:maybe")),
             LoginItemsManager::deleteScript(QStringLiteral("x")).replace(QStringLiteral("\"x\""), QStringLiteral("\"x\\n\"")),
             QStringLiteral("tell application \"System Events\" to delete every login item"),
         }) {
        EXPECT_FALSE(loginItems.run(source)) << source.toStdString();
    }
    EXPECT_THROW(PrivilegedActions::runAppleScript(QStringLiteral("beep"), host), PrivilegedActionError);
    EXPECT_TRUE(runner.commandLines().empty());
}

} // namespace
