#pragma once

#include <QByteArray>
#include <QString>

namespace zelvix::platform {

/// Writes `bytes` to `path` in one replacement (a temporary file renamed over it), readable
/// and writable by the user alone (0600) from the moment it exists, whatever the umask: for
/// exports that name this machine's files and processes. A failed write leaves the old
/// file, if any, as it was. Throws `UserFacingError` with the failure's description.
void writePrivately(const QString& path, const QByteArray& bytes);

} // namespace zelvix::platform
