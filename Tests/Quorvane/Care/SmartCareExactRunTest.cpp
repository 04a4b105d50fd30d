#include "ByteListing.h"
#include "MaintenanceFixture.h"
#include "SmartCareFakes.h"
#include "SmartCarePillars.h"
#include "SmartCareRun.h"

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

/// A care scan and run over a fixture home with the real listings and removals.
class SmartCareExactRunTest : public ::testing::Test
{
protected:
    SmartCareServices services()
    {
        neighbours.home = fx.home();
        neighbours.now = MaintenanceFixture::fixedNow();
        SmartCareServices s = neighbours.services();
        s.useRemovalsOf(fx.environment());
        return s;
    }
    QString h(const QString& relative) const { return fx.homeRel(relative); }
    void trashed(const QString& name, std::int64_t bytes)
    {
        fx.makeFile(QStringLiteral("data/Trash/files/") + name, bytes);
        fx.makeFile(QStringLiteral("data/Trash/info/") + name + QStringLiteral(".trashinfo"), 50);
    }

    MaintenanceFixture fx;
    SmartCareNeighbours neighbours;
};

TEST_F(SmartCareExactRunTest, TheRunRemovesExactlyWhatItsScanListedAndCountsWhatLeft)
{
    const auto old = MaintenanceFixture::fixedNow() - 10 * 24h;
    // Proposed: the caches (one folder past the folder measure's cap), an old crash report,
    // what the Trash holds.
    fx.makeFile(h(QStringLiteral("Library/Caches/app/blob")), 5000);
    fx.makeFile(h(QStringLiteral("Library/Caches/app/sub/more")), 1000);
    for (int i = 0; i < FolderMeasure::fileCap + 100; ++i)
        fx.makeFile(h(QStringLiteral("Library/Caches/many/f%1").arg(i)), 3);
    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/Old.ips")), 700, old);
    trashed(QStringLiteral("thrown.txt"), 900);
    // Not proposed: logs old and new (one still written inside an old folder), a report
    // too new, a hidden one, Finder metadata, the user's own files.
    fx.makeFile(h(QStringLiteral("Library/Logs/stale.log")), 400, old);
    fx.makeFile(h(QStringLiteral("Library/Logs/App/current.log")), 50);
    fx.setModified(h(QStringLiteral("Library/Logs/App")), old);
    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/New.ips")), 600,
                MaintenanceFixture::fixedNow() - 24h);
    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/.hidden.ips")), 10, old);
    fx.makeFile(h(QStringLiteral("Desktop/.DS_Store")), 20);
    fx.makeFile(h(QStringLiteral(".DS_Store")), 20);
    fx.makeFile(h(QStringLiteral("Documents/report.pdf")), 100);

    const SmartCareServices s = services();
    const SmartCarePillars::Cleanup scan = SmartCarePillars::cleanup(s);
    const std::int64_t manyBytes = 3 * (FolderMeasure::fileCap + 100);
    EXPECT_EQ(scan.caches, 5000 + 1000 + manyBytes);
    EXPECT_EQ(scan.crash.bytes, 700);
    EXPECT_EQ(scan.trash, 900);

    // Added after the scan: not proposed, so they stay.
    fx.makeFile(h(QStringLiteral("Library/Caches/later.bin")), 77);
    trashed(QStringLiteral("later.txt"), 33);
    const QStringList before = byteListing(fx.root());

    const std::int64_t freed = SmartCareRun::cleanCaches(s, scan.plan) + SmartCareRun::cleanCrashReports(s, scan.plan) +
                               SmartCareRun::emptyTrash(s, scan.plan);

    const QStringList gone = linesGone(before, byteListing(fx.root()));
    QStringList expected;
    for (const QString& line : before) {
        const bool proposed =
            line.startsWith(QStringLiteral("f ") + h(QStringLiteral("Library/Caches/app/"))) ||
            line.startsWith(QStringLiteral("f ") + h(QStringLiteral("Library/Caches/many/"))) ||
            line.startsWith(QStringLiteral("f ") + h(QStringLiteral("Library/Logs/DiagnosticReports/Old.ips "))) ||
            line.startsWith(QStringLiteral("f data/Trash/files/thrown.txt ")) ||
            line.startsWith(QStringLiteral("f data/Trash/info/thrown.txt.trashinfo "));
        if (proposed)
            expected << line;
    }
    expected << QStringLiteral("d ") + h(QStringLiteral("Library/Caches/app"))
             << QStringLiteral("d ") + h(QStringLiteral("Library/Caches/app/sub"))
             << QStringLiteral("d ") + h(QStringLiteral("Library/Caches/many"));
    expected.sort();
    EXPECT_EQ(gone, expected);
    // The figure is what the disk got back: the blocks of every file and folder that left,
    // the Trash's records too. The scan's own figures are the files' sizes.
    EXPECT_EQ(freed, listedBlocks(gone));
    EXPECT_EQ(listedFileBytes(gone) - 50, scan.caches + scan.crash.bytes + scan.trash);
}

TEST_F(SmartCareExactRunTest, AnItemChangedSinceTheScanStaysAndIsNotCounted)
{
    fx.makeFile(h(QStringLiteral("Library/Caches/kept.db")), 100);
    fx.makeFile(h(QStringLiteral("Library/Caches/gone.db")), 200);
    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/Old.ips")), 700,
                MaintenanceFixture::fixedNow() - 10 * 24h);
    const SmartCareServices s = services();
    const SmartCarePillars::Cleanup scan = SmartCarePillars::cleanup(s);
    // Written to since the scan: another state of the file.
    fx.makeFile(h(QStringLiteral("Library/Caches/kept.db")), 120);
    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/Old.ips")), 800);

    const std::int64_t gone = fx.blocks(h(QStringLiteral("Library/Caches/gone.db")));
    EXPECT_EQ(SmartCareRun::cleanCaches(s, scan.plan), gone);
    EXPECT_EQ(SmartCareRun::cleanCrashReports(s, scan.plan), 0);
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Caches/kept.db"))));
    EXPECT_FALSE(fx.has(h(QStringLiteral("Library/Caches/gone.db"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Logs/DiagnosticReports/Old.ips"))));
}

} // namespace
} // namespace zelvix::test
