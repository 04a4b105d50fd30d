/*
 * Makes a file's folders first, since opening does not create them, then sets its length without
 * writing data.
 */
#include "ScreenshotSampleFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelvix::ScreenshotSampleFiles {

void sparseFile(const QString& path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.resize(bytes);
}

} // namespace zelvix::ScreenshotSampleFiles
