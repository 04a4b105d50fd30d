#include "LinuxMemoryReclaimer.h"

#include <malloc.h>
#include <unistd.h>

namespace zelvix::platform {

MemoryReclaimer& MemoryReclaimer::system()
{
    static LinuxMemoryReclaimer reclaimer;
    return reclaimer;
}

void LinuxMemoryReclaimer::flushFileBuffers()
{
    ::sync();
}

void LinuxMemoryReclaimer::relieveAllocatorPressure()
{
    ::malloc_trim(0);
}

int LinuxMemoryReclaimer::reclaimInProcess(std::uint64_t)
{
    ::malloc_trim(0);
    return 0;
}

} // namespace zelvix::platform
