#pragma once

#include "NativePath.h"
#include "file-tools/ScanFolderChoice.h"

#include <QString>

#include <functional>

namespace zelvix {

namespace platform {
class FileRevealer;
class TrashService;
} // namespace platform

/// What a file-list screen (duplicates, large files) acts through beside its own scan. Unset
/// members take the real ones once `complete()` has run: the user's Trash, the desktop's
/// file manager and previewer, the folder dialog, the default application, the home folder.
struct FileListServices
{
    platform::TrashService* trash = nullptr;
    platform::FileRevealer* revealer = nullptr;
    /// Asks for a folder with the prompt; nothing when cancelled.
    ScanFolderChoice::Picker pickFolder;
    /// Opens a file with its default application.
    std::function<void(const platform::NativePath& path)> open;
    /// The home folder that paths are shown relative to.
    QString home;

    /// Fills every unset function and the home folder with the real one.
    void complete();
    platform::TrashService& trashService() const;
    platform::FileRevealer& fileRevealer() const;
};

} // namespace zelvix
