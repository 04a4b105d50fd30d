/*
 * Replaces a file's contents in one step, readable and writable by its owner only, and throws
 * `UserFacingError` on failure.
 */
#include "PrivateFile.h"

#include "UserFacingError.h"

#include <QSaveFile>

#include <sys/stat.h>

namespace zelvix::platform {

void writePrivately(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UserFacingError(file.errorString());
    // The mode is narrowed before any byte is written, so the contents are never exposed under
    // wider permissions.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0 || file.write(bytes) != bytes.size()) {
        // The reason is taken before cancelling, which could change it.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw UserFacingError(reason);
    }
    // Only `commit` puts the new file in place; until then the old one stays untouched.
    if (!file.commit())
        throw UserFacingError(file.errorString());
}

} // namespace zelvix::platform
