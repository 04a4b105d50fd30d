#include "linux/DesktopEntryIndex.h"
#include "linux/DesktopRunningApplicationList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix::platform {
namespace {

std::optional<DesktopEntry> parse(const char* text, const char* locale = "en_US")
{
    return DesktopEntryIndex::parse(QByteArray(text), QStringLiteral("org.example.App"),
                                    QStringLiteral("/apps/org.example.App.desktop"), QString::fromLatin1(locale));
}

TEST(DesktopEntryIndexTest, ReadsTheMainGroupOfApplicationEntries)
{
    const auto entry = parse("# comment\n"
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Files\n"
                             "Name[pl]=Pliki\n"
                             "Exec=env GDK_BACKEND=x11 /usr/bin/nautilus --new-window %U\n"
                             "StartupWMClass=org.gnome.Nautilus\n"
                             "Icon=folder\n"
                             "[Desktop Action new]\n"
                             "Name=Ignored\n"
                             "Exec=other\n",
                             "pl_PL");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("Pliki"));
    EXPECT_EQ(entry->program, QStringLiteral("nautilus"));
    EXPECT_EQ(entry->startupWMClass, QStringLiteral("org.gnome.Nautilus"));
    EXPECT_FALSE(entry->noDisplay);
    EXPECT_EQ(DesktopEntryIndex::commandLine(*entry),
              (QStringList{QStringLiteral("env"), QStringLiteral("GDK_BACKEND=x11"), QStringLiteral("/usr/bin/nautilus"),
                           QStringLiteral("--new-window")}));
}

TEST(DesktopEntryIndexTest, LeavesOutWhatIsNotAnApplicationOfItsOwn)
{
    EXPECT_FALSE(parse("[Desktop Entry]\nType=Link\nName=x\nURL=http://x\n"));
    EXPECT_FALSE(parse("[Desktop Entry]\nType=Application\nName=x\nExec=x\nHidden=true\n"));
    // Of duplicate keys the last decides, as the session's reader takes them.
    EXPECT_FALSE(parse("[Desktop Entry]\nHidden=false\nType=Application\nName=x\nExec=x\nHidden=true\n"));
    EXPECT_TRUE(parse("[Desktop Entry]\nHidden=true\nType=Application\nName=x\nExec=x\nHidden=false\n"));
    EXPECT_FALSE(parse("[Desktop Entry]\nType=Application\nName=top\nExec=htop\nTerminal=true\n"));
    const auto hidden = parse("[Desktop Entry]\nType=Application\nName=helper\nExec=helperd\nNoDisplay=true\n");
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->noDisplay);
}

TEST(DesktopEntryIndexTest, ProgramsThatOnlyStartOthersAreNotMatchedByName)
{
    struct Case
    {
        const char* exec;
        const char* tryExec;
        const char* program;
        const char* programWord;
    };
    for (const Case& c : {Case{"sh -c \"foo --x\"", "", "", ""}, Case{"sh -c foo", "/usr/bin/foo", "foo", "foo"},
                          Case{"python3 /usr/share/tool/main.py", "", "", ""}, Case{"flatpak run org.x.Y", "", "", ""},
                          Case{"/opt/app/bin/app", "", "app", "/opt/app/bin/app"},
                          Case{"FOO=1 env BAR=2 prog --x", "", "prog", "prog"},
                          Case{"sh -c true", "/usr/bin/tool", "tool", "/usr/bin/tool"},
                          Case{"su-to-root -c '/usr/sbin/lynis audit system'", "", "", ""},
                          Case{"\"/opt/My App/run\" %U", "", "run", "/opt/My App/run"}}) {
        const auto entry = parse(QStringLiteral("[Desktop Entry]\nType=Application\nName=n\nExec=%1\nTryExec=%2\n")
                                     .arg(QLatin1String(c.exec), QLatin1String(c.tryExec))
                                     .toUtf8()
                                     .constData());
        ASSERT_TRUE(entry) << c.exec;
        EXPECT_EQ(entry->program, QString::fromLatin1(c.program)) << c.exec;
        EXPECT_EQ(DesktopEntryIndex::programWord(*entry), QString::fromLatin1(c.programWord)) << c.exec;
    }
}

TEST(DesktopEntryIndexTest, TheInstalledSelectionKeepsTerminalProgramsButNeverDeletedEntries)
{
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const QByteArray& lines) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=n\n" + lines);
    };
    write("top.desktop", "Exec=htop\nTerminal=true\n");
    write("gone.desktop", "Exec=gone\nHidden=true\n");
    write("app.desktop", "Exec=app\n");
    const auto ids = [&dir](DesktopEntryIndex::Selection selection) {
        QStringList found = DesktopEntryIndex({dir.path()}, QStringLiteral("en_US"), selection).snapshot()->byId.keys();
        found.sort();
        return found.join(u',').toStdString();
    };
    EXPECT_EQ(ids(DesktopEntryIndex::Selection::launchable), "app");
    EXPECT_EQ(ids(DesktopEntryIndex::Selection::installed), "app,top");
}

TEST(DesktopEntryIndexTest, SplitsAndExpandsTheExecValue)
{
    EXPECT_EQ(DesktopEntryIndex::splitExec(QStringLiteral(R"(app "two words" "a \"q\" \\ \$" end)")),
              (QStringList{QStringLiteral("app"), QStringLiteral("two words"), QStringLiteral(R"(a "q" \ $)"),
                           QStringLiteral("end")}));
    EXPECT_FALSE(DesktopEntryIndex::splitExec(QStringLiteral("app \"open")));

    DesktopEntry entry;
    entry.name = QStringLiteral("Viewer");
    entry.filePath = QStringLiteral("/apps/v.desktop");
    entry.icon = QStringLiteral("viewer");
    entry.exec = QStringLiteral("viewer %f --file=%u %i --title=%c %k 100%% %d");
    EXPECT_EQ(DesktopEntryIndex::commandLine(entry),
              (QStringList{QStringLiteral("viewer"), QStringLiteral("--file="), QStringLiteral("--icon"),
                           QStringLiteral("viewer"), QStringLiteral("--title=Viewer"), QStringLiteral("/apps/v.desktop"),
                           QStringLiteral("100%")}));
    entry.exec = QStringLiteral("\"broken");
    EXPECT_TRUE(DesktopEntryIndex::commandLine(entry).isEmpty());
}

TEST(DesktopEntryIndexTest, ServiceManagerUnitsNameTheApplication)
{
    struct Case
    {
        const char* cgroup;
        QStringList candidates;
    };
    const Case cases[] = {
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Nautilus-3017.scope\n",
         {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("gnome-org.gnome.Nautilus")}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-org.kde.dolphin-a1b2.scope\n",
         {QStringLiteral("org.kde.dolphin")}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.mozilla.firefox-77.scope\n",
         {QStringLiteral("org.mozilla.firefox"), QStringLiteral("flatpak-org.mozilla.firefox")}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-my\\x2dapp@12.service\n",
         {QStringLiteral("my-app"), QStringLiteral("gnome-my-app")}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-org.x.Y.service\n",
         {QStringLiteral("org.x.Y")}},
        {"0::/user.slice/user-1000.slice/session-2.scope\n", {}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/vte-spawn-1234.scope\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopRunningApplicationList::applicationIdCandidates(QByteArray(c.cgroup)), c.candidates)
            << c.cgroup;
}

TEST(DesktopEntryIndexTest, TheLauncherVariablesMustNameThisVeryProcess)
{
    QByteArray variables;
    for (const char* variable : {"HOME=/home/u", "GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/a.desktop",
                                 "GIO_LAUNCHED_DESKTOP_FILE_PID=4242"}) {
        variables.append(variable);
        variables.append('\0');
    }
    EXPECT_EQ(DesktopRunningApplicationList::launchedDesktopFile(variables, 4242),
              QStringLiteral("/usr/share/applications/a.desktop"));
    // A child inherits the variables but is not what was launched.
    EXPECT_FALSE(DesktopRunningApplicationList::launchedDesktopFile(variables, 4243));
    EXPECT_FALSE(DesktopRunningApplicationList::launchedDesktopFile(QByteArray("PATH=/bin"), 1));
}

} // namespace
} // namespace zelvix::platform
