#pragma once

#include "NativePath.h"

#include "DuplicateFileFinder.h"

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

/// What the duplicate finder's screen works with. Unset members take the real ones: the
/// home folders' finder, the user's Trash, the desktop's file manager and previewer, the
/// folder dialog, the shared thread pool.
struct DuplicateFinderServices
{
    using Groups = std::vector<DuplicateGroup>;
    using Scan =
        std::function<Groups(const std::optional<QString>& folder, const DuplicateFileFinder::Progress&)>;
    /// Runs a scan (or a removal) somewhere off the main thread; tests finish them in the
    /// order they choose.
    using ScanRunner = std::function<QFuture<Groups>(std::function<Groups()>)>;
    using RemovalRunner =
        std::function<QFuture<DuplicateFileFinder::Removal>(std::function<DuplicateFileFinder::Removal()>)>;
    /// Asks for a folder with the prompt; nothing when cancelled.
    using FolderPicker = std::function<std::optional<QString>(const QString& prompt)>;

    Scan scan;
    ScanRunner runScan;
    RemovalRunner runRemoval;
    /// The user's Trash when unset.
    platform::TrashService* trash = nullptr;
    /// The desktop's file manager and previewer when unset.
    platform::FileRevealer* revealer = nullptr;
    FolderPicker pickFolder;
    /// Opens a file with its default application.
    std::function<void(const platform::NativePath& path)> open;
    /// The home folder that paths are shown relative to.
    QString home;

    /// These services with every unset function filled with the real one.
    DuplicateFinderServices completed() const;
};

} // namespace zelvix
