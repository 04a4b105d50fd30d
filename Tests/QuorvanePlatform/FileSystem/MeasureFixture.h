#pragma once

#include "TreeFixture.h"

#include <QProcess>

#include <sys/mount.h>

namespace zelvix::test {

/// A small tree with one of each thing a folder measure must decide about, below "m":
/// visible files (one with written bytes, one sparse), a hidden file and a hidden folder, a
/// link, a file with two hard links, and (when the test runs as root) a nested mount
/// holding a file. The mount is undone when the fixture goes.
class MeasureFixture : public TreeFixture
{
public:
    static constexpr std::int64_t plainBytes = 1000;
    static constexpr std::int64_t hardLinkedBytes = 500;
    static constexpr std::int64_t sparseBytes = 1 << 20;
    static constexpr std::int64_t deepBytes = 30;
    static constexpr std::int64_t hiddenBytes = 100;
    static constexpr std::int64_t hiddenFolderBytes = 70;
    static constexpr std::int64_t mountedBytes = 300;

    MeasureFixture()
    {
        writeFile(QStringLiteral("m/plain.bin"), plainBytes);
        writeFile(QStringLiteral("m/hard/a.bin"), hardLinkedBytes);
        EXPECT_EQ(::link(QFile::encodeName(path(QStringLiteral("m/hard/a.bin"))).constData(),
                         QFile::encodeName(path(QStringLiteral("m/hard/b.bin"))).constData()),
                  0);
        makeFile(QStringLiteral("m/sparse.bin"), sparseBytes);
        writeFile(QStringLiteral("m/nested/deep/file.bin"), deepBytes);
        writeFile(QStringLiteral("m/.hidden.bin"), hiddenBytes);
        writeFile(QStringLiteral("m/.hiddendir/inside.bin"), hiddenFolderBytes);
        makeLink(QStringLiteral("m/link"), QStringLiteral("plain.bin"));
        makeDir(QStringLiteral("m/mnt"));
        m_mounted = ::geteuid() == 0 &&
                    ::mount("tmpfs", QFile::encodeName(path(QStringLiteral("m/mnt"))).constData(), "tmpfs", 0,
                            "size=1m") == 0;
        if (m_mounted)
            writeFile(QStringLiteral("m/mnt/inside.bin"), mountedBytes);
    }

    ~MeasureFixture()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(path(QStringLiteral("m/mnt"))).constData(), MNT_DETACH);
    }

    QString measured() const { return path(QStringLiteral("m")); }
    bool isMounted() const { return m_mounted; }

    /// The logical bytes of the visible regular files, the hard-linked one once.
    static constexpr std::int64_t visibleBytes() { return plainBytes + hardLinkedBytes + sparseBytes + deepBytes; }
    static constexpr std::int64_t hiddenTotal() { return hiddenBytes + hiddenFolderBytes; }
    /// The length of the link's target text.
    static constexpr std::int64_t linkBytes() { return 9; }
    std::int64_t mounted() const { return m_mounted ? mountedBytes : 0; }

    /// What the kernel says the file at `relative` takes on disk.
    std::int64_t allocated(const QString& relative) const
    {
        struct stat st
        {
        };
        EXPECT_EQ(::lstat(QFile::encodeName(path(relative)).constData(), &st), 0) << relative.toStdString();
        return std::int64_t(st.st_blocks) * 512;
    }
    /// The allocated bytes of the visible regular files, the hard-linked one once.
    std::int64_t visibleAllocated() const
    {
        std::int64_t total = 0;
        for (const char* file : {"m/plain.bin", "m/hard/a.bin", "m/sparse.bin", "m/nested/deep/file.bin"})
            total += allocated(QString::fromLatin1(file));
        return total + (m_mounted ? allocated(QStringLiteral("m/mnt/inside.bin")) : 0);
    }

    /// What removing everything below `measured()` gives back (`FolderSizeOptions::removedBytes`):
    /// the blocks of the regular files, hidden ones too, the hard-linked one once, and of the
    /// folders below it, nothing beyond the mount.
    std::int64_t removedBlocksBelow() const
    {
        std::int64_t total = visibleAllocated() - (m_mounted ? allocated(QStringLiteral("m/mnt/inside.bin")) : 0);
        for (const char* entry : {"m/.hidden.bin", "m/.hiddendir/inside.bin", "m/hard", "m/nested", "m/nested/deep",
                                  "m/.hiddendir"})
            total += allocated(QString::fromLatin1(entry));
        // An empty folder where no mount came is a folder like the others.
        return total + (m_mounted ? 0 : allocated(QStringLiteral("m/mnt")));
    }

    /// The first figure GNU du prints for `measured()` with `arguments`.
    std::int64_t du(const QStringList& arguments) const
    {
        QProcess tool;
        tool.start(QStringLiteral("du"), arguments + QStringList{measured()});
        EXPECT_TRUE(tool.waitForFinished(60000));
        return tool.readAllStandardOutput().split('\t').value(0).toLongLong();
    }

private:
    // Real bytes, so every such file takes blocks.
    void writeFile(const QString& relative, std::int64_t size) const
    {
        const QString full = makeFile(relative, 0);
        QFile out(full);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(qsizetype(size), 'x'));
    }

    bool m_mounted = false;
};

} // namespace zelvix::test
