#pragma once

#include "NativePath.h"

#include <QString>

namespace zelvix::platform {

/// Shows a file to the user as the desktop does: selected in its folder in the file
/// manager, or in the desktop's quick previewer. The file itself is never opened or run.
/// Failures stay silent. Main thread: answers arrive through its event loop.
class FileRevealer
{
public:
    virtual ~FileRevealer() = default;

    /// Shows `path` selected in the file manager; without one, opens the folder that holds
    /// it with the desktop's default handler.
    virtual void reveal(const QString& path) = 0;
    /// Shows a quick preview of `path` when the desktop has a previewer; otherwise nothing.
    virtual void preview(const QString& path) = 0;
    /// The same for a path as the file system stores it: the file manager is handed its bytes,
    /// so a name that is not UTF-8 shows the file of that name. By default through the text
    /// form, which only stand-ins keep.
    virtual void revealNative(const NativePath& path) { reveal(path.displayText()); }
    virtual void previewNative(const NativePath& path) { preview(path.displayText()); }

    /// The desktop's, over the session bus; made on first use.
    static FileRevealer& system();
};

} // namespace zelvix::platform
