#include "LinuxMemoryReclaimer.h"

#include "LoadedCodeRanges.h"

#include <cstring>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

struct CodeRelease
{
    std::size_t pageSize = 4096;
    std::uintptr_t kernelEntryPage = 0;
    std::uint64_t bytes = 0;
};

int releaseObject(dl_phdr_info* info, std::size_t, void* data)
{
    auto& release = *static_cast<CodeRelease*>(data);
    // The kernel's page of system-call entry points is no file's.
    if (info->dlpi_addr == release.kernelEntryPage ||
        (info->dlpi_name && std::strncmp(info->dlpi_name, "linux-vdso", 10) == 0))
        return 0;
    const std::span<const ElfW(Phdr)> headers(info->dlpi_phdr, info->dlpi_phnum);
    const ElfW(Dyn)* dynamic = nullptr;
    for (const ElfW(Phdr)& header : headers)
        if (header.p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + header.p_vaddr);
    if (hasTextRelocations(dynamic))
        return 0;
    // These pages were never written (no write access, no relocation in them), so the next
    // touch reads the same bytes back from the file: dropping them changes nothing but
    // residency. Relocated data lives in the writable segments, which stay as they are.
    for (const PageRange& range : fileBackedReadOnlyPages(info->dlpi_addr, headers, release.pageSize)) {
        if (::madvise(reinterpret_cast<void*>(range.begin), range.end - range.begin, MADV_DONTNEED) == 0)
            release.bytes += range.end - range.begin;
    }
    return 0;
}

} // namespace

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

std::uint64_t LinuxMemoryReclaimer::releaseLoadedCodePages()
{
    CodeRelease release;
    release.pageSize = std::size_t(::sysconf(_SC_PAGESIZE));
    release.kernelEntryPage = ::getauxval(AT_SYSINFO_EHDR);
    ::dl_iterate_phdr(releaseObject, &release);
    return release.bytes;
}

} // namespace zelvix::platform
