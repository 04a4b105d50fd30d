#pragma once

#include "DirectoryHandle.h"
#include "NativePath.h"
#include "UniqueFd.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace zelvix {

/// One entry of an open folder, opened without following a link (`O_PATH|O_NOFOLLOW`) and kept
/// open: what it is, its content and where a link leads are all read through the descriptor,
/// so they describe this one item, never one put at its name meanwhile. Not copyable.
class PinnedItem
{
public:
    /// Throws `platform::FileSystemError` for `shown` when the entry cannot be opened.
    PinnedItem(const platform::DirectoryHandle& folder, const QByteArray& name, const QString& shown);

    const struct stat& status() const { return m_status; }
    /// The same item (device and inode) of the same kind as `other`.
    bool is(const struct stat& other) const;
    /// The SHA-256 of a regular file's content, read without moving its access time; throws
    /// `platform::FileSystemError`.
    QString digest() const;
    /// Where the link leads, as a path: its target, below `folder` when relative; throws
    /// `platform::FileSystemError`.
    platform::NativePath linkDestination(const platform::NativePath& folder) const;

private:
    platform::UniqueFd m_fd;
    struct stat m_status
    {
    };
    QString m_shown;
};

} // namespace zelvix
