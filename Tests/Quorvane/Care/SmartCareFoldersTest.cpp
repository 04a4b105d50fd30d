/*
 * Checks, on real files in temporary trees, which crash reports count as old and how a folder's
 * size is measured. Each test writes a tree through FileFixture, adds cases such as links and
 * hidden names, and compares the result with sums worked out from what it wrote. Report ages are
 * exact because they are set relative to one fixed instant rather than the machine's clock.
 */
#include "FileFixture.h"
#include "care/FolderMeasure.h"
#include "SmartCareFakes.h"
#include "SmartCarePillars.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace zelvix::test {
namespace {

using Clock = std::chrono::system_clock;

const Clock::time_point now = Clock::from_time_t(1'800'000'000);
// Must stay in step with the 7 days passed to estimateCrashReports() below, or the rows around the
// cutoff would test nothing.
const Clock::time_point cutoff = now - std::chrono::hours(7 * 24);

// Sets the file's modification time (the entry itself, never a link's target).
void touch(const QString& path, Clock::time_point when)
{
    const auto since = when.time_since_epoch();
    // The cast rounds towards zero, so the remainder is a valid nanosecond part only for times
    // after 1970, as those here are.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    // The first element is the access time, the second the modification time, which the age check
    // depends on.
    const timespec times[2] = {{seconds.count(), 0},
                               {seconds.count(), long(std::chrono::nanoseconds(since - seconds).count())}};
    // A failed assertion here returns from touch() alone; the calling test goes on with the file's
    // old time.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(SmartCareFoldersTest, OnlyOldReportsDirectlyInTheFolderCount)
{
    FileFixture home;
    const QString reports = QStringLiteral("Library/Logs/DiagnosticReports/");
    struct Entry
    {
        const char* name;
        int bytes;
        Clock::time_point modified;
        bool counts;
    };
    const Entry entries[] = {
        {"Safari.ips", 100, cutoff - std::chrono::seconds(1), true},
        {"Mail.IPS", 20, cutoff - std::chrono::hours(100), true}, // compared lower-cased
        {"kernel.panic", 3, cutoff - std::chrono::hours(1), true},
        {"x.crash", 4000, cutoff - std::chrono::hours(1), true},
        {"y.diag", 50000, cutoff - std::chrono::hours(1), true},
        {"notes.txt", 7, cutoff - std::chrono::hours(1), false},
        {"Preview.ips", 9, cutoff, false}, // exactly at the cutoff
        {"fresh.ips", 11, now, false},
        {".hidden.ips", 13, cutoff - std::chrono::hours(1), false},
        {"Retired/old.ips", 17, cutoff - std::chrono::hours(1), false}, // in a subfolder
        {"noextension", 19, cutoff - std::chrono::hours(1), false},
    };
    // The expected sum comes from the table: 100 + 20 + 3 + 4000 + 50000 = 54123 bytes in 5 files.
    // The sizes differ, so a wrongly counted file shows in the total.
    qint64 count = 0;
    std::int64_t bytes = 0;
    QStringList counted;
    for (const Entry& e : entries) {
        const QString path = home.write(reports + e.name, QByteArray(e.bytes, 'r'));
        // Done after the write, because writing sets the modification time to the present.
        touch(path, e.modified);
        if (e.counts) {
            ++count;
            bytes += e.bytes;
            counted << path;
        }
    }
    // A folder with a report's ending and an old date must still not count as a report.
    QDir().mkpath(home.path(reports + "folder.ips"));
    touch(home.path(reports + "folder.ips"), cutoff - std::chrono::hours(1));
    // Following this link would count the 4000 bytes of x.crash twice.
    ASSERT_EQ(symlink(QFile::encodeName(home.path(reports + "x.crash")).constData(),
                      QFile::encodeName(home.path(reports + "link.crash")).constData()),
              0);

    const platform::HostPaths paths(QStringLiteral("/"), home.root());
    const SmartCarePillars::CrashReports found = SmartCarePillars::estimateCrashReports(paths, now, 7);
    EXPECT_EQ(found.count, count);
    EXPECT_EQ(found.bytes, bytes);
    // The run is handed exactly these, each as it was found.
    QStringList listed;
    for (const platform::RemovalCandidate& item : found.items) {
        listed << item.path;
        EXPECT_EQ(item.measuredBytes, QFileInfo(item.path).size());
    }
    // Folder listings come in no promised order, so both lists are sorted before they are
    // compared.
    listed.sort();
    counted.sort();
    EXPECT_EQ(listed, counted);
}

TEST(SmartCareFoldersTest, NoReportsFolderGivesNothingAndLeavesTheRestOfTheTotal)
{
    FileFixture home;
    home.write("Library/Logs/system.log", "log");
    const platform::HostPaths paths(QStringLiteral("/"), home.root());
    EXPECT_EQ(SmartCarePillars::estimateCrashReports(paths, now, 7), SmartCarePillars::CrashReports{});

    SmartCareNeighbours neighbours;
    // Crash reports are looked for on disk under this home, while cache and Trash sizes come from
    // the table, so both use the fixture's root.
    neighbours.home = home.root();
    neighbours.folderSizes = {{home.root() + "/Library/Caches", 4096}};
    neighbours.trashFolders = {"/trash"};
    neighbours.folderSizes.insert("/trash", 10);
    const SmartCarePillars::Cleanup cleanup = SmartCarePillars::cleanup(neighbours.services());
    EXPECT_EQ(cleanup.crash, SmartCarePillars::CrashReports{});
    // 4096 of caches plus 10 of Trash; the missing reports folder adds nothing and does not spoil
    // the sum.
    EXPECT_EQ(cleanup.total, 4106);
}

TEST(SmartCareFoldersTest, TheFolderMeasureCountsVisibleFilesUpToItsCap)
{
    FileFixture tree;
    tree.write("a/one", QByteArray(10, 'x'));
    tree.write("a/b/two", QByteArray(20, 'x'));
    tree.write(".hidden/three", QByteArray(40, 'x'));
    tree.write("a/.four", QByteArray(80, 'x'));
    ASSERT_EQ(symlink("/etc/passwd", QFile::encodeName(tree.path("a/link")).constData()), 0);
    const StorageLensFolderMeasure measure;
    const std::int64_t linkLength = QByteArray("/etc/passwd").size();
    // The visible files give 10 + 20; the 40 and 80 bytes under hidden names stay out. The link
    // adds the length of its own target text, 11 bytes, not the size of the file it points to, so
    // the result is 41.
    EXPECT_EQ(measure.directorySize(tree.root()), 30 + linkLength);
    EXPECT_EQ(measure.directorySize(tree.path("missing")), 0);

    // One byte each: the walk stops after the file that passes the cap.
    FileFixture many;
    // Twenty files beyond the cap, so a walk that failed to stop would return fileCap + 20 instead
    // of fileCap + 1.
    for (int i = 0; i < FolderMeasure::fileCap + 20; ++i)
        many.write(QStringLiteral("f%1").arg(i), "x");
    EXPECT_EQ(measure.directorySize(many.root()), FolderMeasure::fileCap + 1);
}

} // namespace
} // namespace zelvix::test
