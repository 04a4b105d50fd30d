// Every screen that shows a folder's size, on one fixture tree: what each counts of hidden
// files, links, hard links, sparse files and a nested mount.

#include "MeasureFixture.h"

#include "sweepers/DevProjectsSweeper.h"
#include "details/DiskCategoryScanner.h"
#include "maintenance/MaintenanceActions.h"
#include "maintenance/MaintenanceEnvironment.h"
#include "cleanup/ScanFiles.h"
#include "sweepers/StorageLensScanner.h"
#include "sweepers/SweeperFiles.h"

#include "FileRemover.h"
#include "FolderSize.h"

#include <functional>

using namespace zelvix;
using zelvix::test::MeasureFixture;

namespace {

MaintenanceEnvironment cleanerEnvironment(const MeasureFixture& fx)
{
    MaintenanceEnvironment env;
    env.paths = platform::HostPaths(fx.path(QStringLiteral("sys")), fx.root());
    return env;
}

TEST(FolderMeasureCallersTest, EachCallerCountsWhatItSaysItCounts)
{
    const MeasureFixture fx;
    const QString folder = fx.measured();
    const std::int64_t visible = MeasureFixture::visibleBytes();
    const std::int64_t hidden = MeasureFixture::hiddenTotal();
    const std::int64_t link = MeasureFixture::linkBytes();
    // No caller counts what lies beyond a mount point: it is another place, which no removal
    // of the folder reaches either.
    const std::int64_t mountedAllocated = fx.isMounted() ? fx.allocated(QStringLiteral("m/mnt/inside.bin")) : 0;
    const MaintenanceEnvironment env = cleanerEnvironment(fx);
    // The item "m" itself goes with what it holds.
    const std::int64_t removedBlocks = fx.removedBlocksBelow() + fx.allocated(QStringLiteral("m"));
    const struct Row
    {
        const char* caller;
        std::function<std::int64_t()> measure;
        std::int64_t expected;
    } rows[] = {
        // Every regular file, hidden ones too; links nothing.
        {"MaintenanceActions::directorySize", [&] { return MaintenanceActions::directorySize(folder); },
         visible + hidden},
        {"ScanFiles::itemSize", [&] { return ScanFiles::itemSize(env, folder); }, visible + hidden},
        // Visible regular files only.
        {"SweeperFiles::visibleSize", [&] { return SweeperFiles::visibleSize(folder, fx.root()); }, visible},
        // What visible files take on disk: the sparse file nothing.
        {"DiskCategoryScanner::directorySize", [&] { return DiskCategoryScanner::directorySize(folder); },
         fx.visibleAllocated() - mountedAllocated},
        // Quick estimates: visible entries, a link by its own length.
        {"StorageLensScanner::directorySize", [&] { return StorageLensScanner::directorySize(folder); },
         visible + link},
        {"DevProjectsSweeper::directorySize", [&] { return DevProjectsSweeper::directorySize(folder); },
         visible + link},
        // What a removal frees: the blocks of every regular file, hidden ones too, and of the
        // folders (the measured one's own included); the sparse file what it holds.
        {"the removed bytes",
         [&] { return platform::FolderSize::itemBytes(folder, platform::FolderSizeOptions::removedBytes()); },
         removedBlocks},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.measure(), row.expected) << row.caller;
}

TEST(FolderMeasureCallersTest, TheRemovedBytesAreWhatTheRemoverReportsFreed)
{
    const MeasureFixture fx;
    const std::int64_t before =
        platform::FolderSize::itemBytes(fx.measured(), platform::FolderSizeOptions::removedBytes(fx.root()));
    // Where a mount stays, so do the folders holding it ("m" and the mount point "m/mnt").
    const std::int64_t staying = fx.isMounted() ? fx.allocated(QStringLiteral("m")) : 0;
    const platform::RemovalResult removal = platform::FileRemover::remove(fx.measured(), fx.root());
    EXPECT_EQ(removal.removedBytes, before - staying);
    EXPECT_EQ(removal.removed, !fx.isMounted());
    EXPECT_EQ(removal.leftAtMounts, fx.isMounted() ? 1 : 0);
    EXPECT_EQ(removal.failures, 0);
}

TEST(FolderMeasureCallersTest, TheJunkScanMeasuresSeveralFoldersInOneWalkAsOneByOne)
{
    const MeasureFixture fx;
    const MaintenanceEnvironment env = cleanerEnvironment(fx);
    std::vector<platform::FileEntry> entries = ScanFiles::visibleEntries(env, fx.measured());
    ASSERT_GE(entries.size(), 5u);
    const std::vector<std::int64_t> together = ScanFiles::measureAll(env, entries);
    ASSERT_EQ(together.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(together[i], ScanFiles::measure(env, entries[i])) << entries[i].name.toStdString();
}

} // namespace
