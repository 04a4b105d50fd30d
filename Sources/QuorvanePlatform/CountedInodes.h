#pragma once

#include "FolderSize.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

namespace zelvix::platform {

/// The files one removal run has counted in its figure, by device and inode. A run that
/// moves several items to the Trash meets a hard-linked file once per link it holds: the
/// first item to go counts it, later ones add nothing for it. A file with a single link
/// can only be met once, so only multiply-linked files are kept. Offer only what went (or
/// moved): a file of an item that stayed was not counted and may still count later.
/// One per run, shared by every item of it; any thread.
class CountedInodes
{
public:
    /// What the measured item that just went adds to the run: its figure less the linked
    /// files an earlier item of the run counted; its own linked files count from now on.
    std::int64_t add(const FolderSizeFigure& went);

    /// The same for one file that went: its size unless the run counted its inode already.
    std::int64_t addFile(std::uint64_t device, std::uint64_t inode, std::uint64_t linkCount, std::int64_t bytes);

private:
    std::mutex m_mutex;
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_counted;
};

} // namespace zelvix::platform
