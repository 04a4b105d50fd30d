#pragma once

#include "NativePath.h"

#include "LargeFileFinder.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class FileRevealer;
class TrashService;
} // namespace platform

/// What the large-file screen works with. Unset members take the real ones: the home
/// folders' finder, the user's Trash, the desktop's file manager and previewer, the folder
/// dialog, the shared thread pool, the system clock.
struct LargeFileFinderServices
{
    using Files = std::vector<LargeFile>;
    using Scan = std::function<Files(std::int64_t minSizeBytes, const std::optional<QString>& folder,
                                     const LargeFileFinder::Progress&)>;
    /// Runs a scan (or a move) somewhere off the main thread; tests finish them in the order
    /// they choose.
    using ScanRunner = std::function<QFuture<Files>(std::function<Files()>)>;
    using RemovalRunner =
        std::function<QFuture<LargeFileFinder::Removal>(std::function<LargeFileFinder::Removal()>)>;
    /// Asks for a folder with the prompt; nothing when cancelled.
    using FolderPicker = std::function<std::optional<QString>(const QString& prompt)>;

    Scan scan;
    ScanRunner runScan;
    RemovalRunner runRemoval;
    platform::TrashService* trash = nullptr;
    platform::FileRevealer* revealer = nullptr;
    FolderPicker pickFolder;
    std::function<void(const platform::NativePath& path)> open;
    /// The moment the age filter and the quick selection measure from.
    std::function<LargeFile::Date()> now;
    /// The home folder that paths are shown relative to.
    QString home;

    /// These services with every unset member filled with the real one.
    LargeFileFinderServices completed() const;
};

} // namespace zelvix
