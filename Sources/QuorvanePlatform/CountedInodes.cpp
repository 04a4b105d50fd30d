#include "CountedInodes.h"

namespace zelvix::platform {

std::int64_t CountedInodes::add(const FolderSizeFigure& went)
{
    std::int64_t bytes = went.bytes;
    std::lock_guard lock(m_mutex);
    for (const LinkedFile& file : went.linkedFiles) {
        if (!m_counted.emplace(file.device, file.inode).second)
            bytes -= file.bytes;
    }
    return bytes;
}

std::int64_t CountedInodes::addFile(std::uint64_t device, std::uint64_t inode, std::uint64_t linkCount,
                                    std::int64_t bytes)
{
    if (linkCount <= 1)
        return bytes;
    std::lock_guard lock(m_mutex);
    return m_counted.emplace(device, inode).second ? bytes : 0;
}

} // namespace zelvix::platform
