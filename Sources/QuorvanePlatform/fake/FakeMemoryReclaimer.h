#pragma once

#include "MemoryReclaimer.h"

#include <atomic>
#include <vector>

namespace zelvix::platform {

/// Records which reclaim steps ran, for tests.
class FakeMemoryReclaimer final : public MemoryReclaimer
{
public:
    std::atomic<int> flushes{0};
    std::atomic<int> allocatorReliefs{0};
    std::atomic<int> codePageReleases{0};
    std::vector<std::uint64_t> inProcessChunks;

    void flushFileBuffers() override { ++flushes; }
    void relieveAllocatorPressure() override { ++allocatorReliefs; }
    std::uint64_t releaseLoadedCodePages() override
    {
        ++codePageReleases;
        return 0;
    }
    int reclaimInProcess(std::uint64_t chunkBytes) override
    {
        inProcessChunks.push_back(chunkBytes);
        return 2;
    }
};

} // namespace zelvix::platform
