#pragma once

#include "DirectoryHandle.h"
#include "duplicates/WalkedFileTable.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zelvix {

/// The folders of a walked table, opened for reading their files: each reading thread keeps
/// the folder it read from last, so the files of one folder, read one after another in disk
/// order, are opened by their names in it alone instead of by their whole paths (whose walk
/// through every folder above was most of a scan's time). A folder is opened as the walk
/// opened it: no link followed at its last component; each file is then checked against its
/// walked identity, as a file opened by its path is. One descriptor per thread at most, all
/// closed with this object. Use from the threads of one parallel run at a time.
class WalkedFolders
{
public:
    explicit WalkedFolders(const WalkedFileTable& table);
    ~WalkedFolders();
    WalkedFolders(const WalkedFolders&) = delete;
    WalkedFolders& operator=(const WalkedFolders&) = delete;

    /// A file's place: its folder, open (or closed where it could not be opened), and its
    /// name there. Valid until the calling thread's next `place`.
    struct Place
    {
        const platform::DirectoryHandle& folder;
        QByteArray name;
    };
    Place place(const WalkedFileTable::File& file);

private:
    struct Slot
    {
        std::uint32_t folder = 0;
        bool holds = false;
        platform::DirectoryHandle handle;
        /// For a file kept whole as its folder's path (never met): its own parent, opened afresh.
        platform::DirectoryHandle single;
    };
    Slot& slotOfThisThread();

    const WalkedFileTable& m_table;
    /// Tells this object's slots apart from those of any other, on a thread that served both.
    std::uint64_t m_generation;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Slot>> m_slots;
};

} // namespace zelvix
