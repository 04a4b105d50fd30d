// The login items over real autostart folders: a temporary XDG_CONFIG_HOME and
// XDG_CONFIG_DIRS, read and changed through the session's facility and worded by the manager.

#include "FileFixture.h"
#include "InLanguage.h"
#include "apps/LoginItemsManager.h"
#include "helperlink/PrivilegedActionError.h"
#include "fake/FakeLoginItems.h"
#include "linux/DesktopEntryIndex.h"
#include "linux/XdgAutostartLoginItems.h"

#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// Sets an environment variable for a scope, then puts back what was there.
class ScopedVariable
{
public:
    // The members are filled in before the body runs, so the old value is saved before qputenv
    // replaces it.
    ScopedVariable(const char* name, const QString& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    // An unset variable and an empty one both read as an empty QByteArray, so m_had decides
    // between restoring the value and removing the variable.
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    bool m_had;
    QByteArray m_before;
};

TEST(LoginItemsManagerWords, NamesAndRefusals)
{
    // Only the .app ending is dropped. A leading dot is part of the name, so .hidden does not
    // become an empty string.
    EXPECT_EQ(LoginItemsManager::nameForPath(QStringLiteral("/Applications/My App.app")), QStringLiteral("My App"));
    EXPECT_EQ(LoginItemsManager::nameForPath(QStringLiteral("/opt/tool")), QStringLiteral("tool"));
    EXPECT_EQ(LoginItemsManager::nameForPath(QStringLiteral("/home/ann/.hidden")), QStringLiteral(".hidden"));

    // A refusal the system words itself reaches the user as the system said it.
    platform::FakeLoginItems items;
    items.refusal = platform::LoginItemsRefusal{platform::LoginItemsRefusal::Reason::writeFailed,
                                                QStringLiteral("No space left on device")};
    try {
        LoginItemsManager::remove(QStringLiteral("Mail"), items);
        ADD_FAILURE() << "a refused change succeeded";
    } catch (const PrivilegedActionError& error) {
        EXPECT_EQ(error.kind(), PrivilegedActionError::Kind::scriptFailed);
        EXPECT_EQ(error.text(), QStringLiteral("No space left on device"));
    }
    items.refusal.reset();
    // The first field of a listed entry is the path, or the name when the item has no path, as
    // with Tool.
    items.items = {{QStringLiteral("Mail"), QStringLiteral("/a/mail.desktop")}, {QStringLiteral("Tool"), QString()}};
    EXPECT_EQ(LoginItemsManager::list(items),
              (std::vector<LoginItemEntry>{{"/a/mail.desktop", "Mail", "/a/mail.desktop"}, {"Tool", "Tool", ""}}));
}

// Gives each test its own user and system autostart folders. The member order matters: the file
// fixture makes the paths, the two variables publish them, and only then is the facility built,
// which finds its folders from the environment. Destruction runs the other way round, so the
// variables are put back while the fixture still exists.
class LoginItemsHostTest : public ::testing::Test
{
protected:
    QString user() const { return files.path(QStringLiteral("config/autostart")); }
    QString system() const { return files.path(QStringLiteral("xdg/autostart")); }
    QString writeEntry(const QString& folder, const QString& fileName, const QByteArray& body) const
    {
        // The fixture takes paths relative to its root, so the absolute folder is turned back into
        // a relative one. The body given by the caller starts after the Type line and must bring
        // its own line ends.
        return files.write(QDir(files.root()).relativeFilePath(folder) + QLatin1Char('/') + fileName,
                           "[Desktop Entry]\nType=Application\n" + body);
    }
    std::vector<LoginItemEntry> list() { return LoginItemsManager::list(items); }
    void remove(const QString& name) { LoginItemsManager::remove(name, items); }

    test::FileFixture files;
    ScopedVariable configHome{"XDG_CONFIG_HOME", files.path(QStringLiteral("config"))};
    // A relative folder is not a base folder and is passed over.
    ScopedVariable configDirs{"XDG_CONFIG_DIRS", QStringLiteral("relative:") + files.path(QStringLiteral("xdg/"))};
    // The folders as the session finds them from its environment.
    platform::XdgAutostartLoginItems items;
};

TEST_F(LoginItemsHostTest, ListsShownEntriesPreferringTheUserFile)
{
    // The same file name in both folders is one entry, and the user's copy wins: Mine is listed
    // and System copy is not.
    const QString mine = writeEntry(user(), QStringLiteral("b.desktop"), "Name=Mine\nExec=/bin/true\n");
    writeEntry(system(), QStringLiteral("b.desktop"), "Name=System copy\nExec=/bin/true\n");
    const QString tray = writeEntry(system(), QStringLiteral("a.desktop"), "Name=Tray\nExec=/bin/true\n");
    writeEntry(user(), QStringLiteral("c.desktop"), "Name=Gone\nHidden=true\n");
    // A hidden user file also masks the system file of the same name, so d.desktop appears from
    // neither folder.
    writeEntry(user(), QStringLiteral("d.desktop"), "Name=Masked\nHidden=true\n");
    writeEntry(system(), QStringLiteral("d.desktop"), "Name=Masked\nExec=/bin/true\n");
    // An entry with Terminal=true is listed too, even without an Exec key.
    const QString terminal = writeEntry(user(), QStringLiteral("e.desktop"), "Name=Console\nTerminal=true\n");
    // Neither of these two may show up: the first is a link and not an application, the second
    // lacks the .desktop suffix.
    files.write(QStringLiteral("config/autostart/f.desktop"), "[Desktop Entry]\nType=Link\nName=Web\n");
    files.write(QStringLiteral("config/autostart/notes.txt"), "Name=Not an entry\n");

    // The order follows the file names a, b and e. It follows neither the shown names, which would
    // put Console first, nor the folders, since the system's a.desktop comes before the user's
    // b.desktop.
    const std::vector<LoginItemEntry> expected = {
        {tray, "Tray", tray}, {mine, "Mine", mine}, {terminal, "Console", terminal}};
    EXPECT_EQ(list(), expected);
}

TEST_F(LoginItemsHostTest, AnAddedExecutableStartsExactlyThatPath)
{
    // The name holds the characters an Exec line has to escape, plus spaces that would split an
    // unquoted path into several arguments.
    const QString path = files.write(QStringLiteral("opt/My \"odd\" $HOME `x` 100% app"), "#!/bin/sh\n");
    // Without the execute permission add would refuse the file as not being an executable.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The second argument is true here, yet the entry that comes out must still be one that is
    // shown and started.
    LoginItemsManager::add(path, true, items);

    const QString written = user() + QStringLiteral("/My \"odd\" $HOME `x` 100% app.desktop");
    // The written file is parsed again and its command line split, so the check covers the round
    // trip: one argument, equal to the original path.
    const auto entry = platform::DesktopEntryIndex::parseAnyApplication(test::FileFixture::read(written),
                                                                        QStringLiteral("x"), written, QString());
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->hidden);
    EXPECT_EQ(platform::DesktopEntryIndex::commandLine(*entry), QStringList{path});
    EXPECT_EQ(list(), (std::vector<LoginItemEntry>{{written, "My \"odd\" $HOME `x` 100% app", written}}));
}

TEST_F(LoginItemsHostTest, AnAddedDesktopEntryIsCopied)
{
    // A chosen desktop entry keeps its own command line, field code %F included, and its own file
    // name. Nothing is generated from its path.
    const QByteArray body = "[Desktop Entry]\nType=Application\nName=Editor\nExec=/usr/bin/editor %F\n";
    const QString chosen = files.write(QStringLiteral("apps/org.example.Editor.desktop"), body);

    LoginItemsManager::add(chosen, false, items);

    EXPECT_EQ(test::FileFixture::read(user() + QStringLiteral("/org.example.Editor.desktop")), body);
}

TEST_F(LoginItemsHostTest, RefusesToAddWhatCannotStart)
{
    const QString plain = files.write(QStringLiteral("docs/readme.txt"), "text");
    const QString link = files.write(QStringLiteral("apps/web.desktop"), "[Desktop Entry]\nType=Link\nURL=x\n");
    // A text file without execute permission, a desktop entry of type Link, a path with no file
    // and a relative path are refused.
    for (const QString& path : {plain, link, files.path(QStringLiteral("missing")), QStringLiteral("relative")}) {
        EXPECT_THROW(LoginItemsManager::add(path, false, items), PrivilegedActionError) << path.toStdString();
    }
    // The checks come before any change on disk, so a refused add does not even create the
    // autostart folder.
    EXPECT_FALSE(QFileInfo::exists(user()));
}

TEST_F(LoginItemsHostTest, SwitchingOffSetsTheDecidingKeyAndSwitchingOnUndoesExactlyThat)
{
    // The user's own entries, with keys and bytes an autostart writer would not make.
    const QByteArray ownBody = "[Desktop Entry]\r\nType=Application\r\nName=Own\r\nExec=/usr/bin/own --tray %U\r\n"
                               "X-GNOME-Autostart-Delay=5\r\n# keep me\r\n\r\n[Desktop Action quit]\r\nExec=own -q";
    // Own has CRLF line ends, a comment, a second group and no final line end. A rewrite through a
    // general key-value writer would lose some of that.
    const QString own = files.write(QStringLiteral("config/autostart/own.desktop"), ownBody);
    const QByteArray shadowBody = "# mine\n[Desktop Entry]\nType=Application\nName=Shadow\n"
                                  "Exec=/usr/bin/shadow --minimized\nHidden=false\nOnlyShowIn=GNOME;\n";
    // Shadow already has a Hidden key in the middle of its group, so this file tests the rewrite
    // in place where Own tests the added line.
    const QString shadow = files.write(QStringLiteral("config/autostart/shadow.desktop"), shadowBody);
    // The user's file stands in front of this one. Switching Shadow off must keep that file as a
    // hidden entry, since deleting it would bring the system's entry back into the list.
    writeEntry(system(), QStringLiteral("shadow.desktop"), "Name=Shadow\nExec=/usr/bin/shadow\n");
    const QByteArray trayBody = "[Desktop Entry]\nType=Application\nName=Tray\nExec=/usr/bin/tray\nIcon=tray";
    const QString systemTray = files.write(QStringLiteral("xdg/autostart/tray.desktop"), trayBody);

    for (const char* name : {"Own", "Shadow", "Tray"})
        remove(QString::fromUtf8(name));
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
    // The system folder is read only as a source; the change lands in the user's folder.
    EXPECT_EQ(test::FileFixture::read(systemTray), trayBody);
    EXPECT_TRUE(QFileInfo(user() + QStringLiteral("/tray.desktop")).isFile());

    // On: the chosen entry of that name brings back exactly what was there.
    for (const QString& chosen : {own, shadow, systemTray})
        LoginItemsManager::add(chosen, false, items);
    // Own loses the added line together with its CRLF, while Shadow's key returns to false in its
    // old place.
    EXPECT_EQ(test::FileFixture::read(own), ownBody);
    EXPECT_EQ(test::FileFixture::read(shadow), shadowBody);
    // The chosen path was the system file, but it is the hidden user copy of the same name that
    // changes. That copy stays, now equal to the system file, and still counts as one entry in the
    // list.
    EXPECT_EQ(test::FileFixture::read(user() + QStringLiteral("/tray.desktop")), trayBody);
    EXPECT_EQ(list().size(), 3u);

    try {
        remove(QStringLiteral("Gone"));
        ADD_FAILURE() << "deleting an item that is not there succeeded";
    } catch (const PrivilegedActionError& error) {
        // An unknown name has no system wording to pass on, so the manager words the refusal
        // itself and puts the name into it.
        EXPECT_EQ(error.kind(), PrivilegedActionError::Kind::scriptFailed);
        EXPECT_EQ(error.text(), QStringLiteral("Can't get login item \"Gone\"."));
    }
}

TEST_F(LoginItemsHostTest, RefusalsAreToldInTheInterfaceLanguage)
{
    const QString plain = files.write(QStringLiteral("docs/readme.txt"), "text");
    const QString link = files.write(QStringLiteral("apps/web.desktop"), "[Desktop Entry]\nType=Link\nURL=x\n");
    const QString missing = files.path(QStringLiteral("missing"));
    // One refused change, the language it is made in and the full sentence expected. The change is
    // a function so that it runs inside the loop, after the language has been set.
    struct Case
    {
        AppLanguage language;
        std::function<void()> change;
        QString text;
    };
    // Returns a call to make later. The path is captured by value because the returned function
    // outlives the parameter.
    const auto add = [this](const QString& path) { return [this, path] { LoginItemsManager::add(path, false, items); }; };
    const Case cases[] = {
        {AppLanguage::english, add(missing), QString::fromUtf8("Can't add “%1”: it is not a file.").arg(missing)},
        {AppLanguage::polish, add(missing), QString::fromUtf8("Nie można dodać „%1”: to nie jest plik.").arg(missing)},
        {AppLanguage::english, add(plain), QString::fromUtf8("Can't add “%1”: it is not an executable.").arg(plain)},
        {AppLanguage::polish, add(link), QString::fromUtf8("Nie można dodać „%1”: to nie jest wpis aplikacji.").arg(link)},
        {AppLanguage::polish, [this] { remove(QStringLiteral("Gone")); },
         QString::fromUtf8("Nie można znaleźć elementu logowania „Gone”.")},
    };
    for (const Case& c : cases) {
        // The language holds for one pass of the loop, and it must be in force when the error is
        // thrown and read.
        const test::InLanguage language(c.language);
        try {
            c.change();
            ADD_FAILURE() << c.text.toStdString() << " was not said";
        } catch (const PrivilegedActionError& error) {
            EXPECT_EQ(error.text(), c.text);
        }
    }
    // None of the five refusals may have created the user's folder.
    EXPECT_FALSE(QFileInfo::exists(user()));
}

TEST_F(LoginItemsHostTest, SwitchingOffALinkedEntryNeverWritesThroughTheLink)
{
    const QByteArray body = "[Desktop Entry]\nType=Application\nName=Linked\nExec=/usr/bin/linked\n";
    const QString target = files.write(QStringLiteral("apps/linked.desktop"), body);
    // QFile::link does not create parent folders, so the folder has to be there first.
    QDir().mkpath(user());
    ASSERT_TRUE(QFile::link(target, user() + QStringLiteral("/linked.desktop")));

    remove(QStringLiteral("Linked"));
    // The link's target belongs to some other place and keeps its bytes. The change has to replace
    // the link in the autostart folder, after which that name is no link and the entry is not
    // listed.
    EXPECT_EQ(test::FileFixture::read(target), body);
    EXPECT_FALSE(QFileInfo(user() + QStringLiteral("/linked.desktop")).isSymLink());
    EXPECT_TRUE(list().empty());
}

TEST_F(LoginItemsHostTest, TheLastOfDuplicateKeysDecidesAndShowingTouchesOnlyTheUserFolder)
{
    // GLib reads the last of duplicate keys: this entry is shown, and switching it off rewrites
    // that last line where it stands.
    const QByteArray twiceBody = "[Desktop Entry]\nType=Application\nName=Twice\nHidden=true\nExec=/usr/bin/twice\n"
                                 "Hidden=false\n";
    const QString twice = files.write(QStringLiteral("config/autostart/twice.desktop"), twiceBody);
    // The earlier Hidden=true does not count, because Hidden=false follows it.
    ASSERT_EQ(list().size(), 1u);
    remove(QStringLiteral("Twice"));
    EXPECT_EQ(test::FileFixture::read(twice),
              "[Desktop Entry]\nType=Application\nName=Twice\nHidden=true\nExec=/usr/bin/twice\nHidden=true\n");
    EXPECT_TRUE(list().empty());
    // An empty optional means success. Showing sets the last Hidden line back to false and leaves
    // the first one at true, which gives the original bytes again.
    EXPECT_EQ(items.show(QStringLiteral("twice.desktop")), std::nullopt);
    EXPECT_EQ(test::FileFixture::read(twice), twiceBody);

    // Showing names a file of the user folder only, and one that is switched off.
    const QString outside = files.write(QStringLiteral("config/other.desktop"),
                                        "[Desktop Entry]\nType=Application\nName=Out\nHidden=true\n");
    // The five names are refused for different causes: already shown, a path leading out of the
    // folder, nothing before the suffix, no such file, and no suffix. They share one reason,
    // notFound.
    for (const char* fileName : {"twice.desktop", "../other.desktop", ".desktop", "absent.desktop", "twice"}) {
        const auto refused = items.show(QString::fromUtf8(fileName));
        ASSERT_TRUE(refused) << fileName;
        EXPECT_EQ(refused->reason, platform::LoginItemsRefusal::Reason::notFound) << fileName;
    }
    // This file is switched off, so a show that followed the ../ path would have rewritten its
    // Hidden line.
    EXPECT_EQ(test::FileFixture::read(outside), "[Desktop Entry]\nType=Application\nName=Out\nHidden=true\n");
    EXPECT_EQ(test::FileFixture::read(twice), twiceBody);
}

} // namespace
