#pragma once

#include "cleanup/DesktopClutterCleaner.h"
#include "linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zelvix::test {

/// A home with a Desktop and a Downloads folder, a Trash of its own and a fixed "now"
/// (2025-03-07 12:00 local time).
struct ClutterFixture
{
    QTemporaryDir dir;
    QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(12, 0));
    platform::FreedesktopTrash trash{dir.path() + "/.local/share/Trash", [] { return QStringList(); }};

    ClutterFixture()
    {
        EXPECT_TRUE(dir.isValid());
        QDir().mkpath(desktop());
        QDir().mkpath(downloads());
    }
    // Names that are not UTF-8 are beyond QDir: remove the tree by its bytes.
    ~ClutterFixture()
    {
        ::nftw(
            QFile::encodeName(dir.path()).constData(),
            [](const char* path, const struct stat*, int, struct FTW*) {
                ::remove(path);
                return 0;
            },
            16, FTW_DEPTH | FTW_PHYS);
    }

    QString home() const { return dir.path(); }
    QString desktop() const { return dir.path() + "/Desktop"; }
    QString downloads() const { return dir.path() + "/Downloads"; }

    DesktopClutterCleaner cleaner() const
    {
        DesktopClutterCleaner::Environment env;
        env.paths = platform::HostPaths("/", dir.path());
        env.trash = const_cast<platform::FreedesktopTrash*>(&trash);
        env.now = [now = now] { return now; };
        return DesktopClutterCleaner(env);
    }

    /// A file of `size` bytes (sparse) last changed `age` before now; the name's raw bytes.
    static void makeFileBytes(const QByteArray& path, qint64 size, const QDateTime& modified)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << path.constData();
        EXPECT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        const qint64 ms = modified.toMSecsSinceEpoch();
        const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    void makeFile(const QString& folder, const QString& name, qint64 size, int ageDays) const
    {
        makeFileBytes(QFile::encodeName(folder + "/" + name), size, now.addDays(-ageDays));
    }
};

} // namespace zelvix::test
