#pragma once

#include <cstdint>

namespace zelvix::platform {

/// The memory-freeing steps the program may take on its own, without privileges.
/// Blocking; any thread.
class MemoryReclaimer
{
public:
    virtual ~MemoryReclaimer() = default;

    /// Writes every dirty file buffer to disk.
    virtual void flushFileBuffers() = 0;
    /// Asks the program's own allocator to give free memory back to the system.
    virtual void relieveAllocatorPressure() = 0;
    /// The in-process reclaim with regions of `chunkBytes`, where the system allows it
    /// safely. Returns how many regions were filled and released.
    virtual int reclaimInProcess(std::uint64_t chunkBytes) = 0;
    /// Unmaps the pages of loaded code and read-only data (the program's and its libraries')
    /// that hold nothing but their files' bytes. Start-up and a closed window leave megabytes
    /// of them mapped that waiting in the tray never touches; a later use maps them again
    /// from the file, usually from the page cache. Returns the bytes of the ranges released.
    virtual std::uint64_t releaseLoadedCodePages() = 0;

    static MemoryReclaimer& system();
};

} // namespace zelvix::platform
