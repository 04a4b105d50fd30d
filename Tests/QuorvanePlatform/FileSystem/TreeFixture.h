#pragma once

#include "ByteNamedTemporaryDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zelvix::test {

/// A private folder tree built by a test: folders, files of exact sizes (ftruncate, so
/// large sizes cost nothing: such a file holds no blocks, and its removal gives none back;
/// `makeWrittenFile` makes one that does), links and modification times.
class TreeFixture
{
public:
    using Clock = std::chrono::system_clock;

    TreeFixture() : m_dir(QDir::tempPath() + QStringLiteral("/zelvix-tree-XXXXXX"))
    {
        EXPECT_TRUE(m_dir.isValid());
        m_root = QDir(m_dir.path()).canonicalPath();
    }

    ~TreeFixture() = default;
    TreeFixture(const TreeFixture&) = delete;
    TreeFixture& operator=(const TreeFixture&) = delete;

    const QString& root() const { return m_root; }
    QString path(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }

    QString makeDir(const QString& relative) const
    {
        EXPECT_TRUE(QDir().mkpath(path(relative))) << relative.toStdString();
        return path(relative);
    }

    QString makeFile(const QString& relative, std::int64_t size,
                     std::optional<Clock::time_point> modified = std::nullopt) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).path());
        const int fd =
            ::open(QFile::encodeName(full).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0) << relative.toStdString();
        if (fd >= 0) {
            EXPECT_EQ(::ftruncate(fd, off_t(size)), 0);
            ::close(fd);
        }
        if (modified)
            setModified(relative, *modified);
        return full;
    }

    /// A file of `size` zero bytes written out whatever its size, so it holds its blocks.
    QString makeWrittenFile(const QString& relative, std::int64_t size) const
    {
        const QString full = makeFile(relative, 0);
        QFile out(full);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << relative.toStdString();
        const QByteArray chunk(1 << 20, '\0');
        for (std::int64_t left = size; left > 0; left -= chunk.size())
            out.write(chunk.constData(), std::min<std::int64_t>(left, chunk.size()));
        return full;
    }

    /// The blocks of every regular file and folder below the folder at the absolute `folder`
    /// (not the folder's own), each file once however many links it has: what a removal of
    /// everything in it gives back.
    static std::int64_t blocksBelow(const QString& folder)
    {
        std::int64_t total = 0;
        std::set<std::pair<dev_t, ino_t>> seen;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            struct stat st{};
            if (::lstat(QFile::encodeName(it.next()).constData(), &st) != 0)
                continue;
            if ((S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) && seen.emplace(st.st_dev, st.st_ino).second)
                total += std::int64_t(st.st_blocks) * 512;
        }
        return total;
    }

    /// The blocks the entry at `relative` holds on the disk (`st_blocks` × 512), what its
    /// removal gives back; 0 when nothing is there.
    std::int64_t blocks(const QString& relative) const
    {
        struct stat st{};
        if (::lstat(QFile::encodeName(path(relative)).constData(), &st) != 0)
            return 0;
        return std::int64_t(st.st_blocks) * 512;
    }

    QString makeLink(const QString& relative, const QString& target) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).path());
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(full).constData()), 0)
            << relative.toStdString();
        return full;
    }

    void setModified(const QString& relative, Clock::time_point when) const
    {
        using namespace std::chrono;
        const auto since = when.time_since_epoch();
        const auto secs = duration_cast<seconds>(since);
        struct timespec times[2];
        times[0].tv_sec = secs.count();
        times[0].tv_nsec = long(duration_cast<nanoseconds>(since - secs).count());
        times[1] = times[0];
        EXPECT_EQ(
            ::utimensat(AT_FDCWD, QFile::encodeName(path(relative)).constData(), times, AT_SYMLINK_NOFOLLOW),
            0);
    }

    /// True when something (a link included) is at the path.
    bool has(const QString& relative) const
    {
        struct stat st
        {
        };
        return ::lstat(QFile::encodeName(path(relative)).constData(), &st) == 0;
    }

    std::int64_t sizeOf(const QString& relative) const
    {
        struct stat st
        {
        };
        return ::lstat(QFile::encodeName(path(relative)).constData(), &st) == 0 ? std::int64_t(st.st_size)
                                                                                : -1;
    }

private:
    ByteNamedTemporaryDir m_dir;
    QString m_root;
};

} // namespace zelvix::test
