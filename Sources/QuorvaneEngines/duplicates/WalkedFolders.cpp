/*
 * Gives a reading thread the open folder and name of a walked file. The thread-local record finds
 * the thread's slot without locking, and the mutex covers only the adding of a slot to the list
 * that owns it.
 */
#include "duplicates/WalkedFolders.h"

#include <atomic>

namespace zelvix {
namespace {

// Incremented before use, so the first object gets 1 and a new thread's record, at 0, matches no
// object.
std::atomic<std::uint64_t> lastGeneration{0};

struct ThreadSlot
{
    std::uint64_t generation = 0;
    void* slot = nullptr;
};
thread_local ThreadSlot threadSlot;

} // namespace

WalkedFolders::WalkedFolders(const WalkedFileTable& table) : m_table(table), m_generation(++lastGeneration) {}

WalkedFolders::~WalkedFolders() = default;

WalkedFolders::Slot& WalkedFolders::slotOfThisThread()
{
    if (threadSlot.generation != m_generation) {
        std::lock_guard lock(m_mutex);
        // Held by pointer, so the address the thread remembers stays valid when the vector grows.
        m_slots.push_back(std::make_unique<Slot>());
        threadSlot = {m_generation, m_slots.back().get()};
    }
    return *static_cast<Slot*>(threadSlot.slot);
}

WalkedFolders::Place WalkedFolders::place(const WalkedFileTable::File& file)
{
    Slot& slot = slotOfThisThread();
    const WalkedFileTable::Entry entry = m_table.entry(file);
    if (entry.name.isEmpty()) {
        const platform::NativePath path = m_table.path(file);
        slot.single = platform::DirectoryHandle::open(path.parentPath());
        return {slot.single, path.fileName()};
    }
    // Folder 0 is also an unused slot's default, so `holds` tells the two apart.
    if (!slot.holds || slot.folder != entry.folder) {
        // The folder's path as walked, less the slash before the names.
        slot.handle = platform::DirectoryHandle::open(platform::NativePath(entry.folderPath));
        slot.folder = entry.folder;
        slot.holds = true;
    }
    return {slot.handle, entry.name};
}

} // namespace zelvix
