/*
 * Checks the logic behind the disk page without a window: the category scanner, the presenter's
 * pure functions, the readers for disk health and volume name, and the view model that joins them.
 * Scans run on promises that the tests complete by hand and on a clock they set, so staleness can
 * be tested without waiting. File system reads work on temporary folders or fixtures, and the disk
 * tool is a fake with queued answers. The view model tests reuse the scanner fixture, count calls
 * to their sources and wait for results that arrive through the event loop.
 */
#include "../../QuorvanePlatform/BinaryPropertyList.h"
#include "details/DiskCategoryScanner.h"
#include "DiskDetailPresenter.h"
#include "DiskDetailViewModel.h"
#include "details/DiskHealthStatus.h"
#include "EventWait.h"
#include "preferences/Settings.h"
#include "maintenance/SystemServiceCommands.h"
#include "TestEnvironment.h"
#include "fake/FakeSmartStatusReader.h"
#include "fake/FakeToolRunner.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace zelvix;
using namespace zelvix::test;
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

namespace {

// A missing fixture is reported by name but does not stop the test; the caller then goes on with
// empty bytes.
QByteArray fixture(const char* name)
{
    QFile file(fixturePath(QStringLiteral("DiskPage/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

/// A scanner whose scans the test finishes by hand, on a clock it sets.
struct ScannerFixture
{
    // Holds a promise for each scan started, so its size is also the number of scans. The last
    // entry is the one that may still be running.
    std::vector<std::shared_ptr<QPromise<DiskCategoryUsage>>> scans;
    Clock::time_point now = Clock::time_point(std::chrono::hours(500'000));
    // Declared after the list and the clock because its two functions use them through this;
    // members are built in this order and destroyed in reverse, so both outlive the scanner.
    DiskCategoryScanner scanner{[this] {
                                    auto promise = std::make_shared<QPromise<DiskCategoryUsage>>();
                                    promise->start();
                                    scans.push_back(promise);
                                    return promise->future();
                                },
                                [this] { return now; }};

    // Needs a scan in progress, as it completes the last promise. It returns once the scanner has
    // taken the result in, so usage() can be read right after it.
    void finish(DiskCategoryUsage usage = {1, 2, 3, 4, 5})
    {
        scans.back()->addResult(usage);
        scans.back()->finish();
        ASSERT_TRUE(waitUntil([this] { return !scanner.isScanning(); }));
    }
};

TEST(DiskCategoryScannerTest, StartsOnlyWhenNoneRunsAndTheResultIsStale)
{
    ScannerFixture f;
    // Before the first result every call scans, unless one runs.
    f.scanner.startScanIfNeeded(false);
    // Even a forced call does not start a second scan beside the running one, hence one promise
    // after two calls.
    f.scanner.startScanIfNeeded(true);
    EXPECT_EQ(f.scans.size(), 1u);
    EXPECT_TRUE(f.scanner.isScanning());
    EXPECT_FALSE(f.scanner.usage());
    f.finish();
    EXPECT_EQ(f.scanner.usage(), (DiskCategoryUsage{1, 2, 3, 4, 5}));

    // Moves the clock, asks for a scan and reports whether one was really started, judged by the
    // list having grown.
    const auto scansAt = [&f](Clock::time_point when, bool force) {
        f.now = when;
        const std::size_t before = f.scans.size();
        f.scanner.startScanIfNeeded(force);
        return f.scans.size() > before;
    };
    // The age of a result counts from when it was published, so the clock is noted here before it
    // is moved.
    Clock::time_point published = f.now;
    // The limit is one hour and includes its end: at 3599 seconds the result is still fresh, at
    // 3600 it is stale.
    EXPECT_FALSE(scansAt(published + 3599s, false));
    EXPECT_TRUE(scansAt(published + 3600s, false));
    f.finish({9, 0, 0, 0, 0});
    EXPECT_EQ(f.scanner.usage()->apps, 9);
    published = f.now;
    // Force overrides freshness, so ten seconds are enough; it does not override a running scan,
    // as the next check shows.
    EXPECT_TRUE(scansAt(published + 10s, true));
    EXPECT_FALSE(scansAt(published + 20s, true)) << "one runs already";
    f.finish();
    published = f.now;
    // A clock set back makes the result look younger still: fresh.
    EXPECT_FALSE(scansAt(published - 7200s, false));
}

TEST(DiskCategoryScannerTest, MeasuresTheFoldersAndLeavesHomeOutWithoutAccess)
{
    QTemporaryDir root;
    QTemporaryDir home;
    const auto write = [](const QString& path, int bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    };
    // Applications exist under both the root and the home folder, since the two are added up in
    // one category. No Movies or Pictures folder is made, which covers folders that do not exist.
    write(root.filePath(QStringLiteral("Applications/Editor.app/Contents/MacOS/Editor")), 10000);
    write(root.filePath(QStringLiteral("Applications/.hidden")), 50000);
    write(home.filePath(QStringLiteral("Applications/Tool.app/Tool")), 5000);
    write(home.filePath(QStringLiteral("Documents/a.txt")), 3000);
    write(home.filePath(QStringLiteral("Music/b.mp3")), 7000);
    const platform::HostPaths paths(root.path(), home.path());

    // Expected totals come from the same size function, because the space a file takes depends on
    // the file system; the written byte counts serve below as lower bounds, 10000 + 5000 = 15000
    // for the apps.
    const auto allocated = [](const QString& path) { return DiskCategoryScanner::directorySize(path); };
    const DiskCategoryUsage granted = DiskCategoryScanner::scan(paths, [] { return true; });
    EXPECT_EQ(granted.apps, allocated(root.filePath(QStringLiteral("Applications"))) +
                                allocated(home.filePath(QStringLiteral("Applications"))));
    EXPECT_GE(granted.apps, 15000);
    EXPECT_GE(granted.documents, 3000);
    EXPECT_GE(granted.audio, 7000);
    EXPECT_EQ(granted.movies, 0);
    EXPECT_EQ(granted.photos, 0);

    int probes = 0;
    // The comma expression counts the call and then refuses access.
    const DiskCategoryUsage refused = DiskCategoryScanner::scan(paths, [&] { return ++probes, false; });
    EXPECT_EQ(probes, 1);
    // Refusal empties the personal categories, but the apps figure stays the same as with access,
    // the home folder's own Applications included. One probe decides for the whole scan.
    EXPECT_EQ(refused, (DiskCategoryUsage{granted.apps, 0, 0, 0, 0}));
}

TEST(DiskDetailPresenterTest, UsedFractionAndRingColour)
{
    namespace P = DiskDetailPresenter;
    // No figures and a disk of total size 0 both give 0, so the division by the total is never
    // reached with a zero divisor.
    EXPECT_EQ(P::usedFraction(std::nullopt), 0);
    EXPECT_EQ(P::usedFraction(DiskStats{0, 0}), 0);
    // The steps sit close to the upper limit: 0.85 used is still a warning, and 0.851 is already
    // critical.
    const struct
    {
        std::int64_t available;
        Tint tint;
    } cases[] = {{300, Tint::accent}, {150, Tint::detailWarning}, {149, Tint::detailCritical}};
    for (const auto& c : cases) {
        // Of 1000 bytes: 0.7, 0.85 and 0.851 used.
        EXPECT_EQ(P::ringTint(P::usedFraction(DiskStats{c.available, 1000})), c.tint)
            << c.available << " → "
            << Tints::name(P::ringTint(P::usedFraction(DiskStats{c.available, 1000})));
    }
    EXPECT_EQ(P::ringTint(0), Tint::accent);
}

QStringList labels(const QList<DiskCategoryItem>& items)
{
    QStringList list;
    for (const DiskCategoryItem& item : items)
        list << item.label;
    return list;
}

// Writes each step as "title:state", so one list comparison covers the order, the titles and the
// states together.
QStringList stepSummary(const QList<FlowStep>& steps)
{
    QStringList list;
    for (const FlowStep& step : steps)
        list << step.title + QLatin1Char(':') + FlowStepStates::rawValue(step.state);
    return list;
}

TEST(DiskDetailPresenterTest, SevenSharesTheLargestAndTheirFlow)
{
    namespace P = DiskDetailPresenter;
    Settings::shared().setLanguage(AppLanguage::english);

    // The five categories add up to more than the used 500: "Other" is 0.
    const QList<DiskCategoryItem> over = P::categoryItems({400, 0, 0, 200, 0}, DiskStats{500, 1000});
    // 400 + 200 = 600 is more than the 500 in use, and the remainder of -100 is held at 0. The
    // order is fixed: five categories, then "Other", then free space last.
    EXPECT_EQ(labels(over),
              (QStringList{"Apps", "Documents", "Movies", "Photos", "Audio", "Other", "Wolne"}));
    EXPECT_EQ(over[5].bytes, 0);
    EXPECT_EQ(over[6].tint, Tint::diskFree);
    // Free space leads and is the active step; "Other" is not among the largest.
    EXPECT_EQ(labels(P::largestCategories(over)), (QStringList{"Wolne", "Apps", "Photos"}));
    // Free space is 500, apps 400 and photos 200; shares of zero get no step, and the cleaning
    // step closes the flow as pending.
    EXPECT_EQ(stepSummary(P::categoryFlowSteps(over)),
              (QStringList{"Wolne:active", "Apps:done", "Photos:done", "Clean:pending"}));

    // Equal largest both active, table order kept; at most four before "Clean".
    const QList<DiskCategoryItem> tied = P::categoryItems({300, 300, 10, 20, 30}, DiskStats{100, 1000});
    // 900 of 1000 are used and the categories make up 660, so "Other" gets 240 and free space 100.
    // Those two follow the pair of 300, while 30, 20 and 10 fall outside the four.
    EXPECT_EQ(stepSummary(P::categoryFlowSteps(tied)),
              (QStringList{"Apps:active", "Documents:active", "Other:done", "Wolne:done", "Clean:pending"}));
    EXPECT_EQ(P::categoryFlowSteps(tied)[0].value, QStringLiteral("300 bytes"));

    const QList<DiskCategoryItem> empty = P::categoryItems({}, DiskStats{0, 0});
    EXPECT_TRUE(P::largestCategories(empty).isEmpty());
    // When nothing has a size, the cleaning step remains alone, so the flow is never empty.
    EXPECT_EQ(stepSummary(P::categoryFlowSteps(empty)), QStringList{"Clean:pending"});
    EXPECT_EQ(P::categoryFlowSteps(empty)[0].systemImage, QStringLiteral("trash"));

    EXPECT_EQ(P::categorySizeText(2'500'000'000), QStringLiteral("2.5 GB"));
    // Sizes stay in decimal gigabytes even at two terabytes; the unit does not switch.
    EXPECT_EQ(P::categorySizeText(2'000'000'000'000), QStringLiteral("2000 GB"));
}

TEST(DiskDetailPresenterTest, HealthCardSaysFailingOnlyForAFailingDisk)
{
    namespace P = DiskDetailPresenter;
    Settings::shared().setLanguage(AppLanguage::english);
    // "Not Supported" and no status at all read the same and keep the calm level: a status that
    // cannot be read is no sign of a failing disk.
    const struct
    {
        std::optional<QString> status;
        const char* value;
        InsightCardLevel level;
    } cases[] = {
        {QStringLiteral("Verified"), "Good", InsightCardLevel::Good},
        {QStringLiteral("Failing"), "At risk", InsightCardLevel::Critical},
        {QStringLiteral("Not Supported"), "Unavailable", InsightCardLevel::Good},
        {std::nullopt, "Unavailable", InsightCardLevel::Good},
    };
    for (const auto& c : cases) {
        const InsightCardContent card = P::healthCard(c.status);
        EXPECT_EQ(card.value, QLatin1String(c.value)) << c.status.value_or("absent").toStdString();
        EXPECT_EQ(card.level, c.level);
        EXPECT_EQ(card.title, QStringLiteral("Computer health"));
    }
}

// Fills just the fields that matter for disk activity; the name follows from the pid.
ProcessInfoEntry io(qint32 pid, std::uint64_t read, std::uint64_t written)
{
    ProcessInfoEntry entry;
    entry.id = pid;
    entry.name = QStringLiteral("p%1").arg(pid);
    entry.diskReadBytes = read;
    entry.diskWriteBytes = written;
    return entry;
}

TEST(DiskDetailPresenterTest, DiskActivityListsTheBusiestFourAboveOneMebibyte)
{
    // Process 7 guards the sum: UINT64_MAX + 10 would wrap to 9 and drop out, so it must saturate
    // to come first. Process 1 sits exactly on the floor of 1,048,576 bytes and is left out.
    // Process 2 passes it by one byte but, like 6, is beaten by four busier ones. Processes 4 and
    // 5 tie and keep their order.
    const std::vector<ProcessInfoEntry> sample = {
        io(1, 1'048'576, 0), io(2, 1'048'576, 1), io(3, 0, 9'000'000),   io(4, 5'000'000, 0),
        io(5, 5'000'000, 0), io(6, 2'000'000, 0), io(7, UINT64_MAX, 10),
    };
    std::vector<qint32> pids;
    for (const ProcessInfoEntry& entry : DiskDetailPresenter::topDiskIOProcesses(sample))
        pids.push_back(entry.id);
    EXPECT_EQ(pids, (std::vector<qint32>{7, 3, 4, 5}));
    EXPECT_TRUE(DiskDetailPresenter::topDiskIOProcesses({}).empty());

    // Few enough rows that the four-row limit hides none: the floor alone decides.
    const struct
    {
        const char* name;
        std::vector<ProcessInfoEntry> sample;
        std::vector<qint32> shown;
    } floors[] = {
        {"exactly 1 MiB read", {io(1, 1'048'576, 0)}, {}},
        {"exactly 1 MiB written", {io(1, 0, 1'048'576)}, {}},
        {"1 MiB split over read and write", {io(1, 524'288, 524'288)}, {}},
        {"one byte more", {io(1, 1'048'576, 0), io(2, 1'048'576, 1)}, {2}},
        {"one byte more, written", {io(1, 1, 1'048'576), io(2, 0, 0)}, {1}},
    };
    for (const auto& c : floors) {
        SCOPED_TRACE(c.name);
        // The list is reused between cases, so it is emptied before each one.
        pids.clear();
        for (const ProcessInfoEntry& entry : DiskDetailPresenter::topDiskIOProcesses(c.sample))
            pids.push_back(entry.id);
        EXPECT_EQ(pids, c.shown);
    }
}

TEST(DiskHealthStatusTest, ReadsTheStatusFromTheDiskToolsPropertyList)
{
    const QByteArray xml = fixture("diskutil-info-verified.plist");
    QByteArray failing = xml;
    // The binary case gets another status than the XML one, so that the two expected values
    // differ.
    failing.replace("Verified", "Failing");
    // Anything but a dictionary holding text under the key gives no status: a missing key, a
    // boolean value, an array at the top, plain text or empty output.
    const struct
    {
        const char* name;
        QByteArray output;
        std::optional<QString> status;
    } cases[] = {
        {"xml", xml, QStringLiteral("Verified")},
        {"binary", test::binaryPropertyList(failing), QStringLiteral("Failing")},
        {"no key", QByteArray(xml).replace("SMARTStatus", "Other"), std::nullopt},
        {"not text", QByteArray(xml).replace("<string>Verified</string>", "<true/>"), std::nullopt},
        {"not a dictionary", "<plist version=\"1.0\"><array><string>Verified</string></array></plist>",
         std::nullopt},
        {"garbage", "SMARTStatus = Verified", std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskHealthStatus::parseSMARTStatus(c.output), c.status) << c.name;

    // Only one answer is queued, so the second call finds no tool. The answer has exit code 1 with
    // usable output, and the status is still taken from it.
    platform::FakeToolRunner runner;
    runner.enqueue(QStringLiteral("/usr/sbin/diskutil"), {"info", "-plist", "/"},
                   platform::FakeToolRunner::exited(1, xml));
    platform::FakeSmartStatusReader reader(QStringLiteral("Failing"));
    EXPECT_EQ(DiskHealthStatus::startupDiskStatus(runner, reader), QStringLiteral("Verified"));
    // Without the tool the platform's reader answers.
    EXPECT_EQ(DiskHealthStatus::startupDiskStatus(runner, reader), QStringLiteral("Failing"));
    // One read in two calls: the fallback is not asked while the tool gives a status.
    EXPECT_EQ(reader.reads(), 1);
}

TEST(DiskHealthStatusTest, NamesTheRootVolumeByItsLabel)
{
    Settings::shared().setLanguage(AppLanguage::english);
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("sda2"));
    QFile(device).open(QIODevice::WriteOnly);
    QDir().mkpath(dir.filePath(QStringLiteral("by-label")));
    // Label links carry a space as the escape \x20, which has to be turned back into a space for
    // the name shown.
    QFile::link(device, dir.filePath(QStringLiteral("by-label/Zelvix\\x20Disk")));
    // A label for another device; the lookup has to go by the link's target and not take the first
    // label it finds.
    QFile::link(dir.filePath(QStringLiteral("other")), dir.filePath(QStringLiteral("by-label/Other")));
    // Writes a mount table with /boot ahead of the root entry, so the mount point has to be
    // matched. The file object is destroyed on return, which flushes the text before the path is
    // read.
    const auto table = [&](const QString& source) {
        const QString path = dir.filePath(QStringLiteral("mountinfo"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("22 1 8:1 / /boot rw - ext4 /dev/sda1 rw\n");
        file.write(("23 1 8:2 / / rw shared:1 - ext4 " + source + " rw\n").toUtf8());
        return path;
    };
    const QString byLabel = dir.filePath(QStringLiteral("by-label"));
    EXPECT_EQ(DiskHealthStatus::rootVolumeName(table(device), byLabel), QStringLiteral("Zelvix Disk"));
    // Without a label, the name the system gives it, not a made-up one.
    EXPECT_EQ(DiskHealthStatus::rootVolumeName(table(QStringLiteral("overlay")), byLabel), QStringLiteral("overlay"));
    // A device path without a label is cut to its last part, so the full temporary path must not
    // appear.
    const QString unlabelled = dir.filePath(QStringLiteral("vda"));
    QFile(unlabelled).open(QIODevice::WriteOnly);
    EXPECT_EQ(DiskHealthStatus::rootVolumeName(table(unlabelled), byLabel), QStringLiteral("vda"));
    // Without a mount table, the system it holds, as its os-release names it; never a Mac's name.
    struct Case
    {
        const char* osRelease;
        const char* name;
    };
    // NAME wins over PRETTY_NAME where both are present, PRETTY_NAME serves when it stands alone,
    // and single quotes are removed like double ones. An ID by itself is not used as a name and
    // leads to the fallback text.
    const Case cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nID=debian\n", "Debian GNU/Linux"},
        {"PRETTY_NAME='Zelvix OS 1'\nID=zelvix\n", "Zelvix OS 1"},
        {"ID=unnamed\n", "not available on this system"},
    };
    const QString osRelease = dir.filePath(QStringLiteral("os-release"));
    for (const Case& c : cases) {
        QFile file(osRelease);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.osRelease);
        // Closed before the lookup so that the buffered text is on disk when the name is read.
        file.close();
        EXPECT_EQ(DiskHealthStatus::rootVolumeName(dir.filePath(QStringLiteral("none")), byLabel, osRelease),
                  QString::fromUtf8(c.name));
    }
    EXPECT_EQ(DiskHealthStatus::rootVolumeName(dir.filePath(QStringLiteral("none")), byLabel,
                                               dir.filePath(QStringLiteral("no-os-release"))),
              "not available on this system");
}

/// A disk page over set figures, a captured snapshot list and counted thinnings.
struct PageFixture
{
    // Stands first because the sources built in the constructor point to it; the model, declared
    // last, is destroyed before the things it uses.
    ScannerFixture scanner;
    QByteArray snapshots = fixture("tmutil-listlocalsnapshots.txt");
    // The counters are atomic, so a source may raise them from a thread other than the test's.
    std::atomic<int> thinnings{0};
    std::atomic<int> healthReads{0};
    std::optional<QString> smart = QStringLiteral("Verified");
    std::unique_ptr<DiskDetailViewModel> model;

    PageFixture()
    {
        DiskDetailSources sources;
        sources.scanner = &scanner.scanner;
        // 400 of 1000 bytes are free, which makes the ring read 60%.
        sources.diskStats = [] { return DiskStats{400, 1000}; };
        sources.smartStatus = [this] { return ++healthReads, smart; };
        sources.listSnapshots = [this] { return SystemServiceCommands::parseSnapshotList(snapshots); };
        // Thinning also swaps the list text for one with a single snapshot, so a count of 1
        // afterwards proves that the list was read again.
        sources.thinSnapshots = [this] {
            ++thinnings;
            snapshots = "Snapshots for disk /:\ncom.apple.TimeMachine.2026-12-18-071009.local\n";
        };
        sources.processSample = [] {
            // Process 1 moves two bytes in all and stays under the activity floor, leaving a
            // single row for process 2.
            return std::vector<ProcessInfoEntry>{io(1, 1, 1), io(2, 4'000'000, 0)};
        };
        sources.volumeName = [] { return QStringLiteral("Data"); };
        model = std::make_unique<DiskDetailViewModel>(sources);
    }
};

TEST(DiskDetailViewModelTest, ShowsTheScanThenTheOverviewAndReadsHealthUntilKnown)
{
    Settings::shared().setLanguage(AppLanguage::english);
    PageFixture f;
    f.model->appear();
    // The content is held in a local that is assigned again after the scan; the first copy
    // describes the state before any result.
    DiskPageContent c = f.model->content();
    EXPECT_EQ(c.title, QStringLiteral("Data"));
    EXPECT_FALSE(c.hasOverview);
    EXPECT_TRUE(c.isScanning);
    EXPECT_EQ(c.scanActiveIndex, 0);
    EXPECT_EQ(c.ioRows.size(), 1);

    f.scanner.finish({100, 0, 0, 0, 0});
    // The snapshot list arrives separately from the scan, so the overview is checked only once its
    // three entries are in.
    ASSERT_TRUE(waitUntil([&] { return f.model->snapshotCount() == 3; }));
    c = f.model->content();
    EXPECT_TRUE(c.hasOverview);
    EXPECT_EQ(c.ringLabel, QStringLiteral("60%"));
    // Five categories plus "Other" and free space. Three of them have a size here, 100 for apps,
    // 600 - 100 = 500 for "Other" and 400 free, which gives the three largest below.
    EXPECT_EQ(c.segments.size(), 7);
    EXPECT_EQ(c.largest.size(), 3);
    EXPECT_EQ(c.healthCard.value, QStringLiteral("Good"));

    // Known once: no second read on the next appearance.
    f.model->appear();
    // Gives an unwanted second read the time to happen; without the pause the count could still be
    // 1 by luck.
    spinFor(50ms);
    EXPECT_EQ(f.healthReads, 1);
}

TEST(DiskDetailViewModelTest, PruningAsksFirstThenThinsAndCountsAgain)
{
    PageFixture f;
    f.model->appear();
    ASSERT_TRUE(waitUntil([&] { return f.model->snapshotCount() == 3; }));

    // Confirming without a question on the table must do nothing.
    f.model->confirmThinning();
    EXPECT_FALSE(f.model->isThinning()) << "nothing goes before the confirmation";
    f.model->requestThinning();
    EXPECT_TRUE(f.model->isConfirmingThinning());
    f.model->cancelThinning();
    // Cancelling withdraws the question, so a confirmation after it is as void as one without a
    // request. The pause below allows a wrongly started thinning to show up in the counter.
    f.model->confirmThinning();
    spinFor(50ms);
    EXPECT_EQ(f.thinnings, 0);

    f.model->requestThinning();
    f.model->confirmThinning();
    // The running state is set as soon as the confirmation is given, which is what lets it block
    // another request.
    EXPECT_TRUE(f.model->isThinning());
    f.model->requestThinning();
    EXPECT_FALSE(f.model->isConfirmingThinning()) << "no second prune while one runs";
    ASSERT_TRUE(waitUntil([&] { return !f.model->isThinning(); }));
    EXPECT_EQ(f.thinnings, 1);
    // The number comes from the shortened list: 3 snapshots before, 1 after, already updated when
    // the running state ends.
    EXPECT_EQ(f.model->snapshotCount(), 1);
}

} // namespace
