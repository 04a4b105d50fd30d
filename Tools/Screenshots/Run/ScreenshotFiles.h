#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::ScreenshotFiles {

/// Makes a sparse file of `size` bytes at `path` for a screenshot's made-up home, its folders
/// too (it costs an inode, not the disk). With `ageDays` above 0 the file was last changed
/// that many days ago. A failure is only logged: the screenshot shows one sample fewer.
void makeSparseFile(const QString& path, std::int64_t size, int ageDays = 0);

/// Sets the modification time of the file or folder at `path` to `days` days ago.
void setAge(const QString& path, int days);

} // namespace zelvix::ScreenshotFiles
