#include "HeldStatFiles.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace zelvix::platform {

std::size_t HeldStatFiles::defaultLimit()
{
    constexpr std::size_t ceiling = 1024;
    struct rlimit limit
    {
    };
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY)
        return ceiling;
    return std::min<std::size_t>(ceiling, std::size_t(limit.rlim_cur / 4));
}

HeldStatFiles::HeldStatFiles(std::size_t limit) : m_limit(limit) {}

HeldStatFiles::~HeldStatFiles()
{
    for (const auto& [pid, fd] : m_files)
        ::close(fd);
}

HeldStatFiles::Lease HeldStatFiles::take(const std::vector<qint32>& pids)
{
    Lease lease{std::vector<int>(pids.size(), -1), std::vector<bool>(pids.size(), false)};
    std::unordered_map<qint32, int> previous;
    {
        std::lock_guard lock(m_mutex);
        previous.swap(m_files);
    }
    std::size_t held = 0;
    for (std::size_t i = 0; i < pids.size(); ++i) {
        if (const auto it = previous.find(pids[i]); it != previous.end()) {
            lease.descriptors[i] = it->second;
            lease.mayHold[i] = true;
            previous.erase(it);
            ++held;
        }
    }
    for (const auto& [pid, fd] : previous) // processes that have left the table
        ::close(fd);
    for (std::size_t i = 0; i < pids.size() && held < m_limit; ++i) {
        if (!lease.mayHold[i]) {
            lease.mayHold[i] = true;
            ++held;
        }
    }
    return lease;
}

void HeldStatFiles::giveBack(const std::vector<qint32>& pids, const Lease& lease)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < pids.size() && i < lease.descriptors.size(); ++i) {
        const int fd = lease.descriptors[i];
        if (fd < 0)
            continue;
        // A snapshot taken meanwhile may have held its own file for this process.
        if (m_files.size() >= m_limit || !m_files.emplace(pids[i], fd).second)
            ::close(fd);
    }
}

std::size_t HeldStatFiles::heldCount() const
{
    std::lock_guard lock(m_mutex);
    return m_files.size();
}

} // namespace zelvix::platform
