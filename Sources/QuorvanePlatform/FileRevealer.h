#pragma once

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

    /// The desktop's, over the session bus; made on first use.
    static FileRevealer& system();
};

} // namespace zelvix::platform
