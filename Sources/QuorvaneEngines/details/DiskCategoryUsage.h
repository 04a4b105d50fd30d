#pragma once

#include <cstdint>
#include <optional>

namespace zelvix {

/// What the start-up disk's categories take, in allocated bytes: the installed applications
/// (`ApplicationSpace`; absent when nothing could be measured, and then left out of the bar)
/// and four media folders of the home folder (0 without Full Disk Access).
struct DiskCategoryUsage
{
    std::optional<std::int64_t> apps = 0;
    std::int64_t documents = 0;
    std::int64_t movies = 0;
    std::int64_t photos = 0;
    std::int64_t audio = 0;

    friend bool operator==(const DiskCategoryUsage&, const DiskCategoryUsage&) = default;
};

} // namespace zelvix
