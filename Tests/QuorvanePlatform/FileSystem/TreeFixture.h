#pragma once

#include "ByteNamedTemporaryDir.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <optional>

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
/// large sizes cost nothing), links and modification times.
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
