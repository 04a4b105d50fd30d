#include "LoadedCodeRanges.h"

#include <elf.h>

namespace zelvix::platform {

std::vector<PageRange> fileBackedReadOnlyPages(std::uintptr_t base, std::span<const ElfW(Phdr)> headers,
                                               std::size_t pageSize)
{
    std::vector<PageRange> ranges;
    for (const ElfW(Phdr)& header : headers) {
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0 || header.p_filesz == 0)
            continue;
        const std::uintptr_t start = base + header.p_vaddr;
        const std::uintptr_t begin = (start + pageSize - 1) / pageSize * pageSize;
        const std::uintptr_t end = (start + header.p_filesz) / pageSize * pageSize;
        if (begin < end)
            ranges.push_back({begin, end});
    }
    return ranges;
}

bool hasTextRelocations(const ElfW(Dyn)* dynamic)
{
    for (const ElfW(Dyn)* entry = dynamic; entry && entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_TEXTREL)
            return true;
        if (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0)
            return true;
    }
    return false;
}

} // namespace zelvix::platform
