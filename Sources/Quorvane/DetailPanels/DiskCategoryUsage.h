#pragma once

#include <cstdint>

namespace zelvix {

/// What the start-up disk's categories take, in allocated bytes: the application folders and
/// four media folders of the home folder (0 without Full Disk Access).
struct DiskCategoryUsage
{
    std::int64_t apps = 0;
    std::int64_t documents = 0;
    std::int64_t movies = 0;
    std::int64_t photos = 0;
    std::int64_t audio = 0;

    friend bool operator==(const DiskCategoryUsage&, const DiskCategoryUsage&) = default;
};

} // namespace zelvix
