#include "apps/AppUninstallerFiles.h"

#include "DirectoryHandle.h"

#include <algorithm>

namespace zelvix::AppUninstallerFiles {

std::vector<platform::FileEntry> visibleEntries(const QString& folder)
{
    // The searched folder itself may be a link the user made (a dotfiles checkout); nothing
    // inside it is followed.
    std::vector<platform::FileEntry> entries =
        platform::DirectoryHandle::open(folder, folder).entries().value_or(std::vector<platform::FileEntry>());
    std::erase_if(entries, [](const platform::FileEntry& entry) { return entry.isHidden(); });
    std::sort(entries.begin(), entries.end(), [](const platform::FileEntry& a, const platform::FileEntry& b) {
        return a.name != b.name ? a.name < b.name : a.nativeName < b.nativeName;
    });
    return entries;
}

bool isWorthListing(const platform::FileEntry& entry, std::int64_t measuredBytes)
{
    return measuredBytes > 0 || entry.isSymbolicLink();
}

} // namespace zelvix::AppUninstallerFiles
