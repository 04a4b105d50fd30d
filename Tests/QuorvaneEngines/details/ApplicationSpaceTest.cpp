/*
 * Builds a small Linux installation in temporary folders, with desktop entries, programs, links
 * and Flatpak and AppImage files, and checks which places count as application space and how large
 * they are. ApplicationSpace goes from the entries to the programs they start and on to the folder
 * or single file to measure. DiskCategoryScanner must report the same figure, and
 * DiskDetailPresenter turns the usage into labelled rows. The layout must be complete before
 * anything is measured.
 */
#include "details/ApplicationSpace.h"
#include "details/DiskCategoryScanner.h"
#include "DiskDetailPresenter.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// A system root and a home folder laid out as a Debian desktop keeps applications.
class Machine
{
public:
    QString root(const QString& relative) const { return m_root.filePath(relative); }
    QString home(const QString& relative) const { return m_home.filePath(relative); }
    // Both folders are handed over, so the measurement works on this layout instead of the real
    // system.
    platform::HostPaths paths() const { return platform::HostPaths(m_root.path(), m_home.path()); }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The body is appended to a valid header, so it needs only the lines a case is about, each
    // with its own line feed.
    void entry(const char* id, const QByteArray& body) const
    {
        write(
            root(QStringLiteral("usr/share/applications/") + QLatin1String(id) + QStringLiteral(".desktop")),
            "[Desktop Entry]\nType=Application\nName=" + QByteArray(id) + "\n" + body);
    }
    // Resolves links, including any in the temporary path itself. It returns an empty string for a
    // missing file, so call it only after the layout is written.
    QString canonical(const QString& path) const { return QFileInfo(path).canonicalFilePath(); }

private:
    QTemporaryDir m_root;
    QTemporaryDir m_home;
};

TEST(ApplicationSpaceTest, MeasuresWhereLinuxKeepsApplicationsEachFileOnce)
{
    Machine m;
    // A program in a folder of its own counts with the folder.
    m.entry("firefox-esr", "Exec=/usr/lib/firefox-esr/firefox-esr %u\n");
    // Both files count, 50000 bytes, although the entry names only the first.
    Machine::write(m.root(QStringLiteral("usr/lib/firefox-esr/firefox-esr")), QByteArray(20000, 'f'));
    Machine::write(m.root(QStringLiteral("usr/lib/firefox-esr/libxul.so")), QByteArray(30000, 'x'));
    // A program in the shared folder counts alone, once for two entries.
    m.entry("gimp", "Exec=gimp-2.10 %U\n");
    // The env wrapper and its variable must be skipped to reach the program, which is then the
    // same file as in the entry before.
    m.entry("gimp-alt", "Exec=env GDK_BACKEND=x11 gimp-2.10\n");
    Machine::write(m.root(QStringLiteral("usr/bin/gimp-2.10")), QByteArray(8000, 'g'));
    // A link in the shared folder leads to the vendor's folder.
    m.entry("code", "Exec=/usr/bin/code --unity-launch %F\n");
    Machine::write(m.root(QStringLiteral("opt/vscode/bin/code")), QByteArray(40000, 'c'));
    Machine::write(m.root(QStringLiteral("opt/vscode/resources/app.asar")), QByteArray(9000, 'a'));
    // The target is relative, so it stays within the temporary root; an absolute one would point
    // into the real system. Measuring takes in all of opt/vscode, not just the bin folder the link
    // leads to.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("../../opt/vscode/bin/code"), m.root(QStringLiteral("usr/bin/code"))));
    // A folder shared by a whole architecture's libraries is not one program's.
    m.entry("helper", "Exec=/usr/lib/x86_64-linux-gnu/helper/run\n");
    Machine::write(m.root(QStringLiteral("usr/lib/x86_64-linux-gnu/helper/run")), QByteArray(3000, 'h'));
    // Must stay out: of this architecture folder only the program helper/run is counted.
    Machine::write(m.root(QStringLiteral("usr/lib/x86_64-linux-gnu/libbig.so")), QByteArray(90000, 'b'));
    // Not counted: a terminal program, a shell line, a program that is not installed.
    m.entry("vim", "Exec=vim %F\nTerminal=true\n");
    // The program is present, so only Terminal=true can be what keeps it out.
    Machine::write(m.root(QStringLiteral("usr/bin/vim")), QByteArray(7000, 'v'));
    m.entry("shell", "Exec=sh -c \"echo hi\"\n");
    m.entry("gone", "Exec=/opt/gone/run\n");
    // Flatpak's applications without its runtimes; an AppImage in ~/Applications.
    Machine::write(m.root(QStringLiteral("var/lib/flatpak/app/org.gnome.Maps/current/files/bin/maps")),
                   QByteArray(5000, 'm'));
    Machine::write(m.root(QStringLiteral("var/lib/flatpak/runtime/org.gnome.Platform/files/lib.so")),
                   QByteArray(90000, 'r'));
    Machine::write(m.home(QStringLiteral("Applications/Krita-5.2.AppImage")), QByteArray(6000, 'k'));

    const platform::HostPaths paths = m.paths();
    const QStringList places = ApplicationSpace::measuredPlaces(paths, ApplicationSpace::entryFolders(paths));
    QStringList expected{m.canonical(m.home(QStringLiteral("Applications"))),
                         m.canonical(m.root(QStringLiteral("opt/vscode"))),
                         m.canonical(m.root(QStringLiteral("usr/bin/gimp-2.10"))),
                         m.canonical(m.root(QStringLiteral("usr/lib/firefox-esr"))),
                         m.canonical(m.root(QStringLiteral("usr/lib/x86_64-linux-gnu/helper/run"))),
                         m.canonical(m.root(QStringLiteral("var/lib/flatpak/app")))};
    // The places come back sorted by path, and the temporary folder names are random, so the order
    // cannot be written down in advance.
    expected.sort();
    EXPECT_EQ(places, expected);

    const std::optional<std::int64_t> bytes =
        ApplicationSpace::measure(paths, ApplicationSpace::entryFolders(paths));
    // Stops here if nothing was measured, as the lines below read the optional.
    ASSERT_TRUE(bytes);
    // The counted files add up to 121000 bytes. A range is checked because the measured size may
    // exceed the bytes written; which places count is settled by the exact list above.
    EXPECT_GE(*bytes, 20000 + 30000 + 8000 + 40000 + 9000 + 3000 + 5000 + 6000);
    EXPECT_LT(*bytes, 20000 + 30000 + 8000 + 40000 + 9000 + 3000 + 5000 + 6000 + 7000 + 90000)
        << "neither the terminal program nor the runtime nor the shared libraries";
    EXPECT_EQ(DiskCategoryScanner::scan(paths, [] { return false; }).apps, bytes);
}

TEST(ApplicationSpaceTest, NothingToMeasureLeavesApplicationsOutOfTheBar)
{
    Machine m;
    const platform::HostPaths paths = m.paths();
    // No place at all gives no value, which differs from a measured zero.
    EXPECT_EQ(ApplicationSpace::measure(paths, ApplicationSpace::entryFolders(paths)), std::nullopt);
    const DiskCategoryUsage usage = DiskCategoryScanner::scan(paths, [] { return false; });
    EXPECT_EQ(usage.apps, std::nullopt);

    Settings::shared().setLanguage(AppLanguage::english);
    QStringList labels;
    for (const DiskCategoryItem& item : DiskDetailPresenter::categoryItems(usage, DiskStats{500, 1000}))
        labels << item.label;
    // With no value for the applications, their row is left out instead of being shown as zero.
    EXPECT_EQ(labels, (QStringList{"Documents", "Movies", "Photos", "Audio", "Other", "Wolne"}));

    // An empty application folder is a measured zero, and shown.
    QDir().mkpath(m.home(QStringLiteral("Applications")));
    // The folder's own size is not counted, or an empty one would measure more than 0.
    EXPECT_EQ(ApplicationSpace::measure(paths, ApplicationSpace::entryFolders(paths)), 0);
}

} // namespace
