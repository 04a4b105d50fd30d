#include "VmstatPagingReader.h"

#include "KernelFiles.h"

#include <unistd.h>

namespace zelvix::platform {

VmstatPagingReader::VmstatPagingReader(HostPaths paths, std::uint64_t pageSize)
    : m_paths(std::move(paths)), m_pageSize(pageSize ? pageSize : std::uint64_t(::sysconf(_SC_PAGESIZE)))
{
    if (m_pageSize == 0)
        m_pageSize = 4096;
}

PagingActivityReader& PagingActivityReader::system()
{
    static VmstatPagingReader reader;
    return reader;
}

std::optional<PagingActivity> VmstatPagingReader::paging()
{
    const auto content = KernelFiles::read(m_paths.map(QStringLiteral("/proc/vmstat")));
    if (!content)
        return std::nullopt;
    const auto in = KernelFiles::keyedValue(*content, "pgpgin");
    const auto out = KernelFiles::keyedValue(*content, "pgpgout");
    if (!in || !out)
        return std::nullopt;
    return PagingActivity{*in * 1024 / m_pageSize, *out * 1024 / m_pageSize};
}

} // namespace zelvix::platform
