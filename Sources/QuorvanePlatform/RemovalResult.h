#pragma once

#include <cstdint>

namespace zelvix::platform {

/// What a removal really achieved, and the one figure every "freed" text shows: the bytes
/// that left the disk. Failures are counted, never thrown.
struct RemovalResult
{
    /// The bytes that left: the blocks (`st_blocks` × 512) of the regular files and folders
    /// unlinked or moved to the Trash, each file once however many of its hard links went, so
    /// a removal's figure is what `df` sees come back (a sparse file gives back what it held,
    /// not its length); links add nothing. An item that did not go adds nothing, and an
    /// unlinked file adds its blocks only with its last link: one still linked elsewhere
    /// kept them on the disk. A move to the Trash counts what moved, measured the same way.
    std::int64_t removedBytes = 0;
    /// Files, links and folders removed.
    std::int64_t removedItems = 0;
    /// Entries that could not be removed or read.
    std::int64_t failures = 0;
    /// Listed items left alone because they changed, or vanished, since they were listed.
    std::int64_t leftChanged = 0;
    /// True when the item asked for is gone (for a folder: with everything in it).
    bool removed = false;
    /// Mount points met and left in place, with what lies beyond them (and so the folders
    /// holding them): a removal never reaches into another mount, a bind mount from the same
    /// disk included. Not failures: nothing was refused, the walk stopped there.
    std::int64_t leftAtMounts = 0;

    /// An item moved whole (to the Trash) that measured `bytes` just before it went.
    static RemovalResult moved(std::int64_t bytes)
    {
        return RemovalResult{bytes, 1, 0, 0, true};
    }
    /// An item that could not be moved or removed.
    static RemovalResult failed()
    {
        return RemovalResult{0, 0, 1, 0, false};
    }

    RemovalResult& operator+=(const RemovalResult& other)
    {
        removedBytes += other.removedBytes;
        removedItems += other.removedItems;
        failures += other.failures;
        leftChanged += other.leftChanged;
        leftAtMounts += other.leftAtMounts;
        return *this;
    }
};

} // namespace zelvix::platform
