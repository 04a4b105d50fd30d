#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <link.h>

namespace zelvix::platform {

/// One run of whole pages, [begin, end).
struct PageRange
{
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;

    friend bool operator==(const PageRange&, const PageRange&) = default;
};

/// The pages of a loaded object that always hold exactly the bytes of its file: the file
/// part of every segment the loader mapped without write access, narrowed to whole pages
/// (a page shared with a neighbouring segment, or one whose tail the loader zeroed, is left
/// out). Writable segments are left out whole: their relocated pointers, including the
/// part the loader made read-only afterwards, live only in memory. `base` is the object's
/// load bias.
std::vector<PageRange> fileBackedReadOnlyPages(std::uintptr_t base, std::span<const ElfW(Phdr)> headers,
                                               std::size_t pageSize);

/// Whether the object's dynamic section asks the loader to patch its code in memory; such
/// code differs from its file and no page of it may be dropped.
bool hasTextRelocations(const ElfW(Dyn)* dynamic);

} // namespace zelvix::platform
