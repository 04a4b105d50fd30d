#pragma once

#include "HostPaths.h"
#include "PagingActivityReader.h"

namespace zelvix::platform {

/// Paging from /proc/vmstat: "pgpgin"/"pgpgout" count KiB moved between memory and
/// block devices; they are turned into pages of the host page size.
class VmstatPagingReader final : public PagingActivityReader
{
public:
    explicit VmstatPagingReader(HostPaths paths = HostPaths(), std::uint64_t pageSize = 0);
    std::optional<PagingActivity> paging() override;

private:
    HostPaths m_paths;
    std::uint64_t m_pageSize;
};

} // namespace zelvix::platform
