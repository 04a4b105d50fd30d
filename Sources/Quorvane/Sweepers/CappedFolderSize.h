#pragma once

#include "NativePath.h"

#include <QString>

#include <cstdint>

namespace zelvix::CappedFolderSize {

/// A quick estimate of a folder's size for the screens that measure many folders: the sum of
/// the logical sizes of the first `countedFiles` visible non-folder entries found below
/// `folder` (links and other entries count with their own size, never their target's).
/// Hidden entries are neither counted nor entered; packages are entered like any folder;
/// no link is followed, so a link as `folder` measures 0, as does an unreadable or missing
/// folder. Folders never count towards the cap, so a tree of many folders and few files is
/// walked whole. Which entries make up the counted part is the walk's choice. Blocking;
/// any thread; the walk runs on several threads.
std::int64_t measure(const QString& folder, std::int64_t countedFiles);
/// The same for a folder named by its bytes.
std::int64_t measure(const platform::NativePath& folder, std::int64_t countedFiles);

} // namespace zelvix::CappedFolderSize
