/*
 * Checks how a process id is turned into the application a user would recognise. The lookup gets
 * folders of the test's own in place of the system's data folders and /proc: desktop entries are
 * written as files, and each process is a folder with an "exe" link. A process counts when its
 * program's file name matches a visible entry's Exec line.
 */
#include "DesktopApplicationLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// Makes the parent folders first, since opening a file for writing doesn't create them. A failed
// open ends only this helper, not the calling test.
void write(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

/// A process folder whose executable link points at `executable`.
void process(const QString& procRoot, qint32 pid, const QString& executable)
{
    const QString folder = procRoot + "/" + QString::number(pid);
    QDir().mkpath(folder);
    // The link's target need not exist: only the path the link holds is needed, so no real
    // programs have to be installed.
    QFile::link(executable, folder + "/exe");
}

} // namespace

TEST(DesktopApplicationLookupTest, ProgramOfAnExecLine)
{
    EXPECT_EQ(DesktopApplicationLookup::programName("/usr/bin/firefox-esr %u"), "firefox-esr");
    EXPECT_EQ(DesktopApplicationLookup::programName("vim %F"), "vim");
    // The quotes keep the space inside the path; split at that space, the program would come out
    // wrong.
    EXPECT_EQ(DesktopApplicationLookup::programName("\"/opt/My App/app\" --x"), "app");
    // "env" and the assignments after it are skipped, so the program is "gimp"; with nothing after
    // them, as in "env A=1" below, the name is empty.
    EXPECT_EQ(DesktopApplicationLookup::programName("env GDK_BACKEND=x11 LANG=C /usr/bin/gimp %U"), "gimp");
    EXPECT_EQ(DesktopApplicationLookup::programName(""), "");
    EXPECT_EQ(DesktopApplicationLookup::programName("env A=1"), "");
}

TEST(DesktopApplicationLookupTest, VisibleDesktopEntriesMakeApplications)
{
    QTemporaryDir root;
    const QString userData = root.filePath("home/.local/share");
    const QString systemData = root.filePath("usr/share");
    const QString proc = root.filePath("proc");
    write(systemData + "/applications/editor.desktop",
          "[Desktop "
          "Entry]\nType=Application\nName=Editor\nIcon=accessories-text-editor\nExec=/usr/bin/editor %F\n");
    write(systemData + "/applications/helper.desktop",
          "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\nExec=/usr/lib/helperd\n");
    write(systemData + "/applications/top.desktop",
          "[Desktop Entry]\nType=Application\nName=Top\nTerminal=true\nExec=top\n");
    write(systemData + "/applications/viewer.desktop",
          "[Desktop Entry]\nType=Application\nName=System Viewer\nExec=viewer\n");
    // The user's own entry of the same name hides the system's.
    write(userData + "/applications/viewer.desktop",
          "[Desktop Entry]\nType=Application\nName=My Viewer\nIcon=/icons/v.png\nExec=viewer --mine\n"
          "[Desktop Action New]\nName=Other\nExec=other\n");

    process(proc, 100, "/usr/bin/editor");
    process(proc, 101, "/usr/lib/helperd");
    process(proc, 102, "/usr/bin/top");
    // Lives in another folder than any Exec line names: "viewer" is matched by file name alone.
    process(proc, 103, "/opt/viewer/viewer");
    process(proc, 104, "/usr/bin/editor (deleted)");
    // Linux adds " (deleted)" to the link of a running program whose file was removed or replaced,
    // as an update does.
    process(proc, 105, "/usr/bin/other");

    // The user's folder comes first and so wins: viewer.desktop exists in both, and process 103 is
    // called "My Viewer".
    DesktopApplicationLookup lookup({userData, systemData}, proc);
    EXPECT_EQ(lookup.regularApplication(100),
              (ApplicationLookup::Application{"Editor", "accessories-text-editor"}));
    EXPECT_FALSE(lookup.regularApplication(101).has_value()); // hidden from menus: an agent
    EXPECT_FALSE(lookup.regularApplication(102).has_value()); // runs in a terminal
    EXPECT_EQ(lookup.regularApplication(103), (ApplicationLookup::Application{"My Viewer", "/icons/v.png"}));
    EXPECT_TRUE(lookup.regularApplication(104).has_value());  // replaced on disk, still the editor
    EXPECT_FALSE(lookup.regularApplication(105).has_value()); // only the main group counts
    EXPECT_FALSE(lookup.regularApplication(999).has_value()); // gone
    EXPECT_FALSE(lookup.regularApplication(1).has_value());
}

TEST(DesktopApplicationLookupTest, TheTestProcessItselfIsNoApplication)
{
    // Uses the machine's real entries and processes, where a test program isn't expected to have a
    // desktop entry.
    EXPECT_FALSE(ApplicationLookup::system()
                     .regularApplication(qint32(QCoreApplication::applicationPid()))
                     .has_value());
}
