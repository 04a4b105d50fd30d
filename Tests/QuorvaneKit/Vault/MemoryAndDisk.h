#pragma once

#include "LoopFileSystem.h"
#include "PrivateMountNamespace.h"
#include "VaultFixture.h"

#include <vector>

namespace zelvix::test {

/// A memory file system and an ext4 loop disk side by side in one scratch folder, for a test
/// already in its private mount namespace: items on one, the vault on the other, both ways.
class MemoryAndDisk
{
public:
    struct Direction
    {
        const char* name;
        QString items;
        QString data;
    };

    MemoryAndDisk()
        : m_memoryFolder(madeFolder(m_scratch.root() + QStringLiteral("/memory"))),
          m_memory(ScopedMount::tmpfs(m_memoryFolder)),
          m_disk(m_scratch.root(), {QStringLiteral("/usr/sbin/mkfs.ext4"), QStringLiteral("-q"), QStringLiteral("-F")},
                 32 << 20)
    {
    }

    bool isMounted() const { return m_memory.isMounted() && m_disk.isMounted(); }
    /// Items in memory with the vault on the disk, then the other way round.
    std::vector<Direction> directions() const
    {
        return {Direction{"memory to disk", m_memoryFolder, m_disk.mountPoint()},
                Direction{"disk to memory", m_disk.mountPoint(), m_memoryFolder}};
    }

private:
    static QString madeFolder(const QString& path)
    {
        QDir().mkpath(path);
        return path;
    }

    VaultFixture m_scratch;
    QString m_memoryFolder;
    ScopedMount m_memory;
    LoopFileSystem m_disk;
};

} // namespace zelvix::test
