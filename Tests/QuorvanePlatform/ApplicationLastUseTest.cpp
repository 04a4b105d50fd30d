// When a Linux application was last used, read from the times of its own files in a fixture
// home: the program's and the entry's access times (only where the mount records reads), a
// Flatpak's data folder's modification time, the latest of them, nothing made up.

#include "apps/AppUninstaller.h"
#include "LinuxHomeFixture.h"
#include "linux/ApplicationLastUse.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace zelvix;
using namespace zelvix::test;
using platform::LinuxApplication;

namespace {

// Days are counted in plain seconds, so kBase + 5 * kDay is 1767700800, noon UTC five days after
// kBase, with no daylight saving shift.
constexpr qint64 kDay = 24 * 60 * 60;
constexpr qint64 kBase = 1767268800; // 2026-01-01 12:00 UTC

// utimensat takes the access time first and the modification time second, and flags of 0 make it
// follow a symbolic link. A failed ASSERT here leaves only this helper; the calling test goes on
// with the old times.
void setTimes(const QString& path, qint64 accessed, qint64 modified)
{
    const struct timespec times[2] = {{time_t(accessed), 0}, {time_t(modified), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

struct stat statOf(const QString& path)
{
    // Zeroed first, so that a failed stat gives times of 0 rather than leftover memory. The check
    // is an EXPECT because ASSERT cannot be used in a function that returns a value.
    struct stat st
    {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st;
}

// Wrapped in an optional so that it compares directly with a last use that may be absent, where
// std::nullopt stands for no date.
std::optional<QDateTime> at(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

TEST(ApplicationLastUse, IsTheLatestSignOfUseItsFilesGive)
{
    LinuxHomeFixture fx;
    const platform::HostPaths paths(fx.path(QStringLiteral("system")), fx.path(QStringLiteral("home")));
    const QString program = fx.file(fx.home(QStringLiteral("opt/foo/bin/foo")), 10);
    const QString entry = fx.userEntry(QStringLiteral("foo"), "Name=Foo\nExec=foo\n");
    const QString image = fx.appImage(fx.home(QStringLiteral("Applications/Baz.AppImage")));
    const QString flatData = fx.file(fx.home(QStringLiteral(".var/app/org.example.Flat/config/x")), 5);
    const QString flatFolder = fx.home(QStringLiteral(".var/app/org.example.Flat"));
    const QString flatEntry = fx.text(fx.home(QStringLiteral(".local/share/flatpak/exports/share/applications/"
                                                             "org.example.Flat.desktop")),
                                      LinuxHomeFixture::entry("Name=Flat\n"));
    // The file matters only because making it creates the Flatpak's data folder; the folder's own
    // times are what the cases set.
    Q_UNUSED(flatData);

    // Fills in only the fields its source needs: an AppImage is its own file, a Flatpak has an id
    // and an exported entry, and a plain entry has a desktop file and a program path.
    const auto appOf = [&](LinuxApplication::Source source) {
        LinuxApplication app;
        app.source = source;
        switch (source) {
        case LinuxApplication::Source::appImage:
            app.id = app.location = image;
            break;
        case LinuxApplication::Source::flatpakUser:
            app.id = QStringLiteral("org.example.Flat");
            app.desktopFile = flatEntry;
            break;
        default:
            app.desktopFile = entry;
            app.programPath = program;
        }
        return app;
    };

    const struct
    {
        const char* name;
        LinuxApplication::Source source;
        // Given to both the program and the AppImage; the source decides which of the two files
        // the application points to.
        qint64 programRead;
        qint64 entryRead;
        // Zero means no recent change: the folder then gets the old date, 100 days before kBase.
        qint64 flatpakDataChanged;
        bool mountRecordsReads;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"the program read last", LinuxApplication::Source::userEntry, kBase + 5 * kDay, kBase + kDay, 0, true,
         at(kBase + 5 * kDay)},
        {"the entry read last", LinuxApplication::Source::userEntry, kBase + kDay, kBase + 7 * kDay, 0, true,
         at(kBase + 7 * kDay)},
        {"a mount that keeps no reads tells nothing", LinuxApplication::Source::userEntry, kBase + 5 * kDay,
         kBase + 7 * kDay, 0, false, std::nullopt},
        {"an AppImage's own file", LinuxApplication::Source::appImage, kBase + 3 * kDay, 0, 0, true,
         at(kBase + 3 * kDay)},
        {"a Flatpak's data changed after its entry was read", LinuxApplication::Source::flatpakUser, 0,
         kBase + kDay, kBase + 9 * kDay, true, at(kBase + 9 * kDay)},
        {"a Flatpak's data still counts on such a mount", LinuxApplication::Source::flatpakUser, 0,
         kBase + 20 * kDay, kBase + 9 * kDay, false, at(kBase + 9 * kDay)},
    };
    // Every path is set again for each case, so no time leaks from one case to the next. The
    // files' modification times stay at 100 days before kBase, and the case without recorded reads
    // expects no date at all, so those times must not count as use. In the last case the entry was
    // read on day 20 but day 9 is expected: the read must be ignored, not merely compared.
    for (const auto& c : cases) {
        setTimes(program, c.programRead, kBase - 100 * kDay);
        setTimes(image, c.programRead, kBase - 100 * kDay);
        setTimes(entry, c.entryRead, kBase - 100 * kDay);
        setTimes(flatEntry, c.entryRead, kBase - 100 * kDay);
        setTimes(flatFolder, kBase - 100 * kDay, c.flatpakDataChanged ? c.flatpakDataChanged : kBase - 100 * kDay);
        const bool records = c.mountRecordsReads;
        // The callback answers for the mount, so the result does not depend on how the real
        // temporary folder is mounted.
        EXPECT_EQ(platform::ApplicationLastUse::of(appOf(c.source), paths, [records](const QString&) { return records; }),
                  c.expected)
            << c.name;
    }

    // Neither path is created. The mount is said to record reads, so only the absence of the files
    // can explain the empty result.
    LinuxApplication gone;
    gone.desktopFile = fx.home(QStringLiteral(".local/share/applications/gone.desktop"));
    gone.programPath = fx.home(QStringLiteral("opt/gone/gone"));
    EXPECT_EQ(platform::ApplicationLastUse::of(gone, paths, [](const QString&) { return true; }), std::nullopt)
        << "no file, no date";
}

TEST(ApplicationLastUse, ListingTheApplicationsDoesNotCountAsUsingThem)
{
    LinuxHomeFixture fx;
    // On a mount without access times the unmoved times checked below would prove nothing, so the
    // test is skipped.
    if (!platform::ApplicationLastUse::mountRecordsAccess(fx.home(QString())))
        GTEST_SKIP() << "the temporary folder's mount keeps no access times";
    const QString entry = fx.userEntry(QStringLiteral("foo"), "Name=Foo\nExec=foo\n");
    const QString image = fx.appImage(fx.home(QStringLiteral("Applications/Baz-1.0-x86_64.AppImage")));
    // Older than a day: any ordinary read would move them, even under relatime.
    setTimes(entry, kBase - 30 * kDay, kBase - 40 * kDay);
    // The two files get different dates, 30 and 20 days before kBase, so a date given to the wrong
    // application is noticed.
    setTimes(image, kBase - 20 * kDay, kBase - 40 * kDay);

    const auto apps = AppUninstaller(fx.linuxEnvironment()).installedApps();

    // The loop takes whatever is not named Foo for the AppImage, so the count has to be right
    // before it runs.
    ASSERT_EQ(apps.size(), 2u);
    for (const InstalledApp& app : apps) {
        const qint64 expected = app.name == QStringLiteral("Foo") ? kBase - 30 * kDay : kBase - 20 * kDay;
        EXPECT_EQ(app.lastUse, at(expected)) << app.name.toStdString();
    }
    // The reported date alone could be right even if the listing read the file afterwards. The
    // times on disk show that listing left them as they were; stat itself does not move an access
    // time.
    EXPECT_EQ(qint64(statOf(entry).st_atim.tv_sec), kBase - 30 * kDay);
    EXPECT_EQ(qint64(statOf(image).st_atim.tv_sec), kBase - 20 * kDay);
}

} // namespace
