#pragma once

#include "NativePath.h"

#include <QString>

#include <cstdint>

namespace zelvix {

/// What the language pruner and the extensions manager count for an entry: for a folder,
/// the logical sizes of everything below it that is not a folder (links count as links,
/// never followed), hidden entries left out and hidden folders not entered; anything else
/// measures its own logical size; a file with several hard links below the folder once.
/// 0 when nothing is there. Blocking; any thread.
std::int64_t visibleEntrySize(const QString& path);
/// The same for a path as the file system stores it.
std::int64_t visibleEntrySize(const platform::NativePath& path);

} // namespace zelvix
