#pragma once

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// Cumulative paging since start-up, in pages of the host's page size.
struct PagingActivity
{
    std::uint64_t pageIns = 0;
    std::uint64_t pageOuts = 0;
};

/// Reads the paging counters. Any thread.
class PagingActivityReader
{
public:
    virtual ~PagingActivityReader() = default;
    /// Absent when the counters cannot be read.
    virtual std::optional<PagingActivity> paging() = 0;

    static PagingActivityReader& system();
};

} // namespace zelvix::platform
