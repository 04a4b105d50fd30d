#pragma once

#include <QtGlobal>

#include <optional>

namespace zelvix::platform {

/// The host's memory counters, in bytes. A counter the kernel does not report is
/// absent (older kernels lack `availableBytes`; a machine without swap reports 0).
struct MemoryCounters
{
    /// Physical memory usable by the system.
    quint64 totalBytes = 0;
    /// The kernel's estimate of memory that programs can still get without swapping.
    std::optional<quint64> availableBytes;
    std::optional<quint64> freeBytes;
    std::optional<quint64> activeBytes;
    std::optional<quint64> inactiveBytes;
    std::optional<quint64> unevictableBytes;
    /// Page cache (file-backed pages).
    std::optional<quint64> cachedBytes;
    std::optional<quint64> swapTotalBytes;
    std::optional<quint64> swapFreeBytes;
    /// File-backed pages on the active and inactive lists (the page cache without shmem).
    std::optional<quint64> activeFileBytes;
    std::optional<quint64> inactiveFileBytes;
    /// Anonymous (heap and stack) pages mapped into processes.
    std::optional<quint64> anonymousBytes;
    /// zswap's compressed pool and the original size of the pages it holds.
    std::optional<quint64> zswapBytes;
    std::optional<quint64> zswappedBytes;
    /// Anonymous pages on the active and inactive lists, shared memory and tmpfs included
    /// ("Active(anon)", "Inactive(anon)").
    std::optional<quint64> activeAnonymousBytes;
    std::optional<quint64> inactiveAnonymousBytes;
    /// Kernel slab the kernel can give back under pressure, and the part it cannot.
    std::optional<quint64> slabReclaimableBytes;
    std::optional<quint64> slabUnreclaimableBytes;
    std::optional<quint64> kernelStackBytes;
    std::optional<quint64> pageTableBytes;
    /// Page tables kept for guests (KVM), listed apart since Linux 6.0.
    std::optional<quint64> secondaryPageTableBytes;
    /// File pages mapped into processes, waiting to be written, being written.
    std::optional<quint64> mappedBytes;
    std::optional<quint64> dirtyBytes;
    std::optional<quint64> writebackBytes;
    std::optional<quint64> sharedMemoryBytes;
    /// The huge-page pool: "Hugetlb" (every page size) where listed, else
    /// HugePages_Total × Hugepagesize of the default size.
    std::optional<quint64> hugePagePoolBytes;

    bool operator==(const MemoryCounters&) const = default;
};

} // namespace zelvix::platform
