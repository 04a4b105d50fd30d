#pragma once

#include "FileEntry.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zelvix::AppUninstallerFiles {

/// The visible direct entries of a folder (which may itself be a link), each named by its
/// bytes, in name order; nothing when it cannot be read. Blocking; any thread.
std::vector<platform::FileEntry> visibleEntries(const QString& folder);

/// Whether an entry of orphaned data is worth showing: it holds bytes, or it is a link (a
/// link the application left is its data, though moving it frees no file's bytes).
bool isWorthListing(const platform::FileEntry& entry, std::int64_t measuredBytes);

} // namespace zelvix::AppUninstallerFiles
