/*
 * Checks the sweeper from its rules up to whole runs. The static functions for kinds, the folder
 * walk and the size estimate are called directly on planted trees; the later tests take a sweeper
 * through scan, selection and prune. Scan and prune finish later than the call that starts them,
 * so scanAndWait() and pruneAndWait() poll the busy flags. A prune works on the list and selection
 * left by the scan before it, and its result is compared with listings of the tree taken before
 * and after.
 */
#include "SweeperHomeFixture.h"

#include "ByteListing.h"
#include "EventWait.h"
#include "OddNamesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Twice the 10000000 bytes a folder has to exceed, so one such file is enough to get its folder
// listed.
constexpr std::int64_t big = 20000000;

// Keeps the order of the list, which lets a caller check sorting. The ids are the full paths of
// the artefact folders.
std::vector<QString> idsOf(const std::vector<DevProjectArtifact>& artifacts)
{
    std::vector<QString> ids;
    for (const auto& artifact : artifacts)
        ids.push_back(artifact.id);
    return ids;
}

void scanAndWait(DevProjectsSweeper& sweeper)
{
    sweeper.scan();
    // The flag has to be up as soon as scan() returns; otherwise the wait below would end at once,
    // before there is a result.
    ASSERT_TRUE(sweeper.isScanning());
    ASSERT_TRUE(waitUntil([&] { return !sweeper.isScanning(); }));
}

// Also fits a prune in which every move is refused, since that one has to lower its flag as well.
void pruneAndWait(DevProjectsSweeper& sweeper)
{
    sweeper.pruneSelected();
    ASSERT_TRUE(waitUntil([&] { return !sweeper.isPruning(); }));
}

// Tries each folder name in two projects, one with the marker file and one without. No folder of
// that name is created: the name and the project's contents decide the kind.
TEST(DevProjectsSweeperTest, KindRulesWithAndWithoutTheirMarkers)
{
    SweeperHomeFixture fx;
    struct Case
    {
        const char* name;
        const char* marker;
        std::optional<DevArtifactKind> withMarker;
        // An empty optional stands for a folder that is no artefact.
        std::optional<DevArtifactKind> without;
    };
    using K = DevArtifactKind;
    // Rows without a marker expect the same kind twice, as the name alone settles it. The last two
    // rows are the counterexamples: "Node_Modules" shows that case counts, and "src" beside a
    // Cargo.toml that a marker does not turn any folder into an artefact.
    const Case cases[] = {
        {"node_modules", nullptr, K::nodeModules, K::nodeModules},
        {"target", "Cargo.toml", K::rustTarget, std::nullopt},
        {".venv", nullptr, K::pythonVenv, K::pythonVenv},
        {"venv", nullptr, K::pythonVenv, K::pythonVenv},
        {".build", "Package.swift", K::swiftBuild, std::nullopt},
        {"build", "build.gradle", K::gradleBuild, std::nullopt},
        {"build", "build.gradle.kts", K::gradleBuild, std::nullopt},
        {".gradle", "build.gradle", K::gradleBuild, std::nullopt},
        {"Pods", "Podfile", K::cocoapods, std::nullopt},
        {".next", "package.json", K::nextCache, std::nullopt},
        {".dart_tool", "pubspec.yaml", K::dartTool, std::nullopt},
        {"vendor", "composer.json", K::composerVendor, std::nullopt},
        {".turbo", nullptr, K::turboCache, K::turboCache},
        {"zig-out", "build.zig", K::zigCache, std::nullopt},
        {".zig-cache", "build.zig", K::zigCache, std::nullopt},
        {".nuxt", nullptr, K::nuxtCache, K::nuxtCache},
        {"Node_Modules", nullptr, std::nullopt, std::nullopt},
        {"src", "Cargo.toml", std::nullopt, std::nullopt},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Every row gets fresh folders, so a marker planted for one "build" row cannot satisfy the
        // next.
        const QString bare = fx.tree.makeDir(QStringLiteral("bare%1").arg(index));
        const QString marked = fx.tree.makeDir(QStringLiteral("marked%1").arg(index++));
        if (c.marker)
            fx.tree.makeFile(QStringLiteral("%1/%2").arg(QFileInfo(marked).fileName(), c.marker), 1);
        EXPECT_EQ(DevProjectsSweeper::detectArtifactKind(c.name, marked), c.withMarker) << c.name;
        EXPECT_EQ(DevProjectsSweeper::detectArtifactKind(c.name, bare), c.without) << c.name;
    }
    // A folder of the marker's name counts as the marker.
    fx.tree.makeDir("folderMarker/Cargo.toml");
    EXPECT_EQ(DevProjectsSweeper::detectArtifactKind("target", fx.tree.path("folderMarker")), K::rustTarget);
    EXPECT_EQ(DevArtifactKinds::fromRawValue("composerVendor"), K::composerVendor);
    // Raw values match by exact case: "nodemodules" is not taken for nodeModules.
    EXPECT_EQ(DevArtifactKinds::fromRawValue("nodemodules"), std::nullopt);
}

TEST(DevProjectsSweeperTest, WalkDepthProjectsSkippedFoldersAndSizeThreshold)
{
    SweeperHomeFixture fx;
    fx.tree.makeFile("home/Projects/node_modules/blob", big);
    // The walk's limit lies between these two: node_modules in a/b/c is found, the one a level
    // deeper in a/b/c/d is not.
    fx.tree.makeFile("home/Projects/a/b/c/node_modules/blob", big);
    fx.tree.makeFile("home/Projects/a/b/c/d/node_modules/blob", big);
    // These folders are passed over by name, so the large artefacts in them stay unlisted.
    for (const char* skipped : {"Library", ".git", ".Trash"})
        fx.tree.makeFile(QStringLiteral("home/Projects/%1/node_modules/blob").arg(skipped), big);
    // The threshold is strict: 10000000 bytes are left out and 10000001 are listed.
    fx.tree.makeFile("home/Projects/exact/node_modules/blob", 10000000);
    fx.tree.makeFile("home/Projects/over/node_modules/blob", 10000001);
    // Hidden files inside an artefact are not measured.
    fx.tree.makeFile("home/Projects/hidden/node_modules/.blob", big);
    // A link to an artefact-sized folder is neither an artefact nor walked.
    fx.tree.makeFile("outside/node_modules/blob", big);
    fx.tree.makeLink("home/Projects/linked/node_modules", fx.tree.path("outside/node_modules"));
    fx.tree.makeLink("home/Projects/walkedLink", fx.tree.path("outside"));
    // An artefact is not entered: the inner one is part of the outer one's size.
    fx.tree.makeFile("home/code/web/node_modules/pkg/node_modules/blob", big);
    fx.tree.makeFile("home/code/web/package.json", 10);

    const auto found = DevProjectsSweeper::scanDeveloperFolders(fx.paths(), fx.now);
    std::vector<QString> ids = idsOf(found);
    // Order is not the subject here, so both sides are sorted; ScanSortsAndPreselectsTheIdleOnes
    // checks it.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(
        ids, (std::vector<QString>{fx.home("Projects/a/b/c/node_modules"), fx.home("Projects/node_modules"),
                                   fx.home("Projects/over/node_modules"), fx.home("code/web/node_modules")}));
    // An artefact lying directly in a developer folder takes that folder as its project, hence the
    // name "Projects".
    const auto direct = std::find_if(found.begin(), found.end(),
                                     [&](const auto& a) { return a.id == fx.home("Projects/node_modules"); });
    ASSERT_NE(direct, found.end());
    EXPECT_EQ(direct->projectName, "Projects");
    EXPECT_EQ(direct->projectPath, fx.home("Projects"));
    EXPECT_EQ(direct->sizeBytes, big);
    EXPECT_EQ(direct->artifactKind, DevArtifactKind::nodeModules);
}

// Plants 4010 files of one byte over 7 subfolders. The result of 4001 shows that counting stops
// with the first file past 4000, so a very large folder gets a lower bound. A missing folder
// measures 0.
TEST(DevProjectsSweeperTest, SizeEstimateStopsAfterItsCap)
{
    SweeperHomeFixture fx;
    for (int i = 0; i < 4010; ++i)
        fx.tree.makeFile(QStringLiteral("many/sub%1/f%2").arg(i % 7).arg(i), 1);
    EXPECT_EQ(DevProjectsSweeper::directorySize(fx.tree.path("many")), 4001);
    EXPECT_EQ(DevProjectsSweeper::directorySize(fx.tree.path("missing")), 0);
}

TEST(DevProjectsSweeperTest, DayCountsFollowTheLocalCalendar)
{
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    // A day counts once the same local time is reached. From noon on 14 June to noon on 15 June is
    // 1 day, but from 12:00:01 it is still 0, though the date differs. A time in the future and an
    // invalid one both give 0 instead of a negative number.
    const std::pair<QDateTime, int> cases[] = {
        {now, 0},
        {now.addSecs(3600), 0},
        {QDateTime(QDate(2026, 6, 14), QTime(12, 0)), 1},
        {QDateTime(QDate(2026, 6, 14), QTime(12, 0, 1)), 0},
        {QDateTime(QDate(2026, 6, 14), QTime(23, 59)), 0},
        {now.addDays(-30), 30},
        {QDateTime(), 0},
    };
    for (const auto& [modified, days] : cases) {
        DevProjectArtifact artifact;
        artifact.lastModified = modified;
        EXPECT_EQ(artifact.daysInactive(now), days) << modified.toString().toStdString();
    }
}

TEST(DevProjectsSweeperTest, ScanSortsAndPreselectsTheIdleOnes)
{
    SweeperHomeFixture fx;
    fx.tree.makeFile("home/Projects/old/node_modules/blob", 30000000);
    fx.tree.makeFile("home/Projects/recent/node_modules/blob", 40000000);
    fx.tree.makeFile("home/Projects/rusty/Cargo.toml", 10);
    fx.tree.makeFile("home/Projects/rusty/target/blob", 50000000);
    // Ages of 30 and 29 days stand on either side of the preselection limit: 30 is selected, 29 is
    // not.
    fx.ageDays("Projects/old/node_modules", 30);
    fx.ageDays("Projects/recent/node_modules", 29);
    fx.ageDays("Projects/rusty/target", 400);

    DevProjectsSweeper sweeper(fx.sweeperEnvironment());
    scanAndWait(sweeper);
    // Largest first: 50, 40, then 30 MB. The ages in that order are 400, 29 and 30 days, so age
    // cannot have produced it.
    EXPECT_EQ(idsOf(sweeper.artifacts()),
              (std::vector<QString>{fx.home("Projects/rusty/target"), fx.home("Projects/recent/node_modules"),
                                    fx.home("Projects/old/node_modules")}));
    EXPECT_EQ(sweeper.selectedArtifactIDs(),
              (QSet<QString>{fx.home("Projects/rusty/target"), fx.home("Projects/old/node_modules")}));
    EXPECT_EQ(sweeper.totalWastedBytes(), 120000000);
    // The two idle ones, 50 + 30 MB; selectAll() below adds the recent 40 MB and reaches the
    // total.
    EXPECT_EQ(sweeper.selectedBytes(), 80000000);
    sweeper.selectAll();
    EXPECT_EQ(sweeper.selectedBytes(), 120000000);
}

TEST(DevProjectsSweeperTest, PruneKeepsWhatCouldNotMove)
{
    SweeperHomeFixture fx;
    fx.trash.refuseAll = false;
    for (const char* project : {"one", "two", "three"})
        fx.tree.makeFile(QStringLiteral("home/Projects/%1/node_modules/blob").arg(project), big);
    fx.tree.makeFile("home/Projects/two/node_modules/more", 1000000);
    DevProjectsSweeper sweeper(fx.sweeperEnvironment());
    scanAndWait(sweeper);
    const QString refused = fx.home("Projects/one/node_modules");
    // Refuses this one path while the other two folders can move, which makes the prune a partial
    // success.
    fx.trash.refused.insert(refused);
    sweeper.selectAll();
    std::optional<qint64> freed;
    QObject::connect(&sweeper, &DevProjectsSweeper::pruneFinished, [&](qint64 bytes) { freed = bytes; });

    const QStringList before = byteListing(fx.tree.path("home"));
    pruneAndWait(sweeper);
    // What moved, as blocks (the large files are sparse: their folders hold what there is).
    const QStringList gone = linesGone(before, byteListing(fx.tree.path("home")));
    // The lengths add up to 20 + 20 + 1 MB, but the freed figure below is compared in blocks,
    // which for sparse files is another number.
    EXPECT_EQ(listedFileBytes(gone), big * 2 + 1000000);
    EXPECT_EQ(freed, listedBlocks(gone));
    EXPECT_EQ(sweeper.lastFreedBytes(), listedBlocks(gone));
    EXPECT_EQ(sweeper.lastPrunedCount(), 2);
    // One sound for the whole prune, although two folders moved.
    EXPECT_EQ(fx.poofs, 1);
    EXPECT_EQ(idsOf(sweeper.artifacts()), std::vector<QString>{refused});
    // What could not move stays both listed and selected, so the prune further down can try again
    // without a new scan.
    EXPECT_EQ(sweeper.selectedArtifactIDs(), QSet<QString>{refused});
    EXPECT_TRUE(fx.tree.has("home/Projects/one/node_modules/blob"));
    EXPECT_FALSE(fx.tree.has("home/Projects/two/node_modules"));
    // Just the artefact goes; the project folder around it remains.
    EXPECT_TRUE(fx.tree.has("home/Projects/two"));

    // Every move refused: nothing freed, no sound, the list as it was.
    fx.trash.refuseAll = true;
    pruneAndWait(sweeper);
    EXPECT_EQ(sweeper.lastFreedBytes(), 0);
    EXPECT_EQ(sweeper.lastPrunedCount(), 0);
    EXPECT_EQ(fx.poofs, 1);
    EXPECT_EQ(idsOf(sweeper.artifacts()), std::vector<QString>{refused});

    // An empty selection prunes nothing.
    sweeper.setSelectedArtifactIDs({});
    sweeper.pruneSelected();
    // Nothing is waited for: with no selection the call must not start a prune in the first place.
    EXPECT_FALSE(sweeper.isPruning());
}


TEST(DevProjectsSweeperTest, PruneTakesExactlyTheListedFoldersByTheirBytes)
{
    SweeperHomeFixture fx;
    fx.trash.refuseAll = false;
    const QByteArray projects = QFile::encodeName(fx.tree.makeDir("home/Projects"));
    // A lone 0xE9 byte is not valid UTF-8, so this name does not survive a trip through text and
    // back.
    const QByteArray oddProject = "caf\xe9";
    const QByteArray sibling = OddNames::lossySibling(oddProject);
    // Uses POSIX calls on raw bytes, because a QString path could not carry the odd name.
    // ftruncate() gives the blob its 20 MB length without writing data, enough to pass the
    // threshold.
    const auto makeArtifact = [&](const QByteArray& project) {
        const QByteArray modules = projects + '/' + project + "/node_modules";
        ASSERT_EQ(::mkdir((projects + '/' + project).constData(), 0755), 0);
        ASSERT_EQ(::mkdir(modules.constData(), 0755), 0);
        const int fd = ::open((modules + "/blob").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, big), 0);
        ::close(fd);
        OddNames::plant(modules, OddNames::distinctContents);
    };
    makeArtifact(oddProject);
    makeArtifact("plain");
    // Beside the artefacts, in the projects' own files: never proposed.
    const QByteArray src = QFile::encodeName(fx.tree.makeDir("home/Projects/plain/src"));
    OddNames::plant(src, OddNames::distinctContents);
    DevProjectsSweeper sweeper(fx.sweeperEnvironment());
    scanAndWait(sweeper);
    ASSERT_EQ(sweeper.artifacts().size(), 2u);
    QStringList proposed;
    // Cuts off the home path and the slash after it, hence the + 1, working on the native bytes
    // and not on the text id.
    for (const DevProjectArtifact& artifact : sweeper.artifacts())
        proposed << listedName(artifact.listed.nativePath.bytes().mid(QFile::encodeName(fx.home()).size() + 1));
    proposed.sort();
    // Sorted by character code, "P" comes before "b", so the escaped name stands last.
    EXPECT_EQ(proposed, QStringList({"Projects/plain/node_modules", "bytes:Projects/caf%E9/node_modules"}));

    // Since the scan: the project the odd name's text form would land on, with its own artefact.
    makeArtifact(sibling);
    const QStringList before = byteListing(fx.home());
    sweeper.selectAll();
    std::optional<qint64> freed;
    QObject::connect(&sweeper, &DevProjectsSweeper::pruneFinished, [&](qint64 bytes) { freed = bytes; });
    // Two ids for two folders: the odd name does not fall together with another in the selection.
    EXPECT_EQ(sweeper.selectedArtifactIDs().size(), 2);

    pruneAndWait(sweeper);

    const QStringList gone = linesGone(before, byteListing(fx.home()));
    // Compares exact sets of lines: anything taken beyond the two proposed folders, or left behind
    // in them, fails here.
    EXPECT_EQ(gone, linesAt(before, proposed)) << gone.join('\n').toStdString();
    EXPECT_EQ(freed, listedBlocks(gone));
    EXPECT_EQ(sweeper.lastFreedBytes(), listedBlocks(gone));
    EXPECT_EQ(sweeper.lastPrunedCount(), 2);
    EXPECT_TRUE(OddNames::exists(projects + '/' + sibling + "/node_modules/blob"));
}

} // namespace
