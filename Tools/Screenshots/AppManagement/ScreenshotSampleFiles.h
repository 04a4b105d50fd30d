#pragma once

#include <QString>
#include <QtGlobal>

namespace zelvix::ScreenshotSampleFiles {

/// A file of `bytes` bytes that takes no room on disk, with its folders; for the sample trees
/// the screenshot run shows.
void sparseFile(const QString& path, qint64 bytes);

} // namespace zelvix::ScreenshotSampleFiles
