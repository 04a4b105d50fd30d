#include "cleanup/CleanupHubTabs.h"

namespace zelvix::CleanTabs {

// What each tab of the cleanup hub shows. A hosted screen is a QML file made without
// arguments, so its own state starts afresh whenever its tab becomes current; the hub's own two
// screens also receive the hub.
Screen screen(CleanTab tab)
{
    switch (tab) {
    // The hub's own: the junk list with its delete flow.
    case CleanTab::smartClean:
        return {QStringLiteral("qrc:/zelvix/qml/Cleanup/SmartCleanContent.qml"), 0};

    // The hub's own: the space-hog zones, in a scroll view.
    case CleanTab::spaceHogs:
        return {QStringLiteral("qrc:/zelvix/qml/Cleanup/SpaceHogsContent.qml"), 0};

    // File tools: LargeFileFinderView, 10 pt above the hub's bottom.
    case CleanTab::largeFiles:
        return {QStringLiteral("qrc:/zelvix/qml/FileTools/LargeFileFinderView.qml"), 10};

    // File tools: DuplicateFileFinderView, 10 pt above the hub's bottom.
    case CleanTab::duplicates:
        return {QStringLiteral("qrc:/zelvix/qml/FileTools/DuplicateFileFinderView.qml"), 10};

    // Sweepers: StorageLensView (over the shared storage-lens scanner).
    case CleanTab::storageLens:
        return {QStringLiteral("qrc:/zelvix/qml/Sweepers/StorageLensView.qml"), 0};

    // Sweepers: DevProjectsSweeperView (over the shared developer-project sweeper).
    case CleanTab::devSweeper:
        return {QStringLiteral("qrc:/zelvix/qml/Sweepers/DevProjectsSweeperView.qml"), 0};

    // Cleanup hub: the local snapshots of the root volume.
    case CleanTab::apfsSnapshots:
        return {QStringLiteral("qrc:/zelvix/qml/Cleanup/APFSSnapshotsView.qml"), 0};

    // Care and benchmark: DiskBenchmarkView.
    case CleanTab::diskBenchmark:
        return {QStringLiteral("qrc:/zelvix/qml/Care/DiskBenchmarkView.qml"), 0};

    // File tools: SimilarPhotosFinderView.
    case CleanTab::similarPhotos:
        return {QStringLiteral("qrc:/zelvix/qml/FileTools/SimilarPhotosFinderView.qml"), 0};

    // Sweepers: MessengersCacheSweeperView.
    case CleanTab::messengers:
        return {QStringLiteral("qrc:/zelvix/qml/Sweepers/MessengersCacheSweeperView.qml"), 0};

    // Sweepers: SoundLibrarySweeperView.
    case CleanTab::soundLibrary:
        return {QStringLiteral("qrc:/zelvix/qml/Sweepers/SoundLibrarySweeperView.qml"), 0};

    // Cleanup hub: the clutter of the Desktop and Downloads folders.
    case CleanTab::clutter:
        return {QStringLiteral("qrc:/zelvix/qml/Cleanup/DesktopClutterCleanerView.qml"), 0};
    }
    return {};
}

} // namespace zelvix::CleanTabs
