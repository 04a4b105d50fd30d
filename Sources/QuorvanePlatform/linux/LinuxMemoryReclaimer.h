#pragma once

#include "MemoryReclaimer.h"

namespace zelvix::platform {

/// sync(2) and glibc's malloc_trim(0). The in-process reclaim never allocates: filling
/// memory to push other pages out works on a system that compresses and swaps under
/// pressure, but on Linux it drives the machine towards the out-of-memory killer, which
/// ends the largest process — often the user's editor or browser. Here it only trims
/// this process's own heap again; dropping the page cache is the helper daemon's job.
/// Loaded code pages are released with madvise(MADV_DONTNEED) on the read-only file part of
/// each object `dl_iterate_phdr` lists, which holds the loader's lock so no library comes
/// or goes meanwhile.
class LinuxMemoryReclaimer final : public MemoryReclaimer
{
public:
    void flushFileBuffers() override;
    void relieveAllocatorPressure() override;
    int reclaimInProcess(std::uint64_t chunkBytes) override;
    std::uint64_t releaseLoadedCodePages() override;
};

} // namespace zelvix::platform
