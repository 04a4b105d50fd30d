#pragma once

#include "ByteNamedTemporaryDir.h"

#include "HostPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {

/// A fixture host for services that keep paths logical: a system root ("root") and a home
/// folder ("home") in one private folder. Paths given to it are logical: absolute ones
/// ("/Library/LaunchAgents/x.plist") lie under the root, "~/..." ones in the home folder.
/// Every builder makes the missing parent folders and answers the host path it wrote.
class HostTreeFixture
{
public:
    /// `homeFolder` is the home folder's place in the private folder: "home" beside the
    /// root, or inside it ("root/Users/alice") for a home under a system path.
    explicit HostTreeFixture(const QString& homeFolder = QStringLiteral("home"))
        : m_dir(QDir::tempPath() + QStringLiteral("/zelvix-host-XXXXXX"))
    {
        EXPECT_TRUE(m_dir.isValid());
        m_base = QDir(m_dir.path()).canonicalPath();
        m_home = m_base + QLatin1Char('/') + homeFolder;
        QDir().mkpath(m_base + QStringLiteral("/root"));
        QDir().mkpath(m_home);
    }

    QString systemRoot() const { return m_base + QStringLiteral("/root"); }
    /// The logical home folder (a real folder: home paths are not re-rooted).
    QString home() const { return m_home; }
    platform::HostPaths hostPaths() const { return platform::HostPaths(systemRoot(), home()); }

    /// The logical form of a path: "~/x" in the home folder, anything else as given.
    QString logical(const QString& path) const
    {
        return path.startsWith(QLatin1String("~/")) ? home() + path.mid(1) : path;
    }
    /// The file that backs a logical path.
    QString host(const QString& path) const { return hostPaths().map(logical(path)); }

    QString dir(const QString& path) const
    {
        const QString full = host(path);
        EXPECT_TRUE(QDir().mkpath(full)) << full.toStdString();
        return full;
    }

    QString file(const QString& path, const QByteArray& bytes = {}) const
    {
        const QString full = prepare(path);
        QFile out(full);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            << full.toStdString() << ": " << out.errorString().toStdString();
        EXPECT_EQ(out.write(bytes), bytes.size());
        return full;
    }

    /// A file of `size` bytes that takes no room (`ftruncate`).
    QString sparseFile(const QString& path, std::int64_t size) const
    {
        const QString full = prepare(path);
        const int fd =
            ::open(QFile::encodeName(full).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0) << full.toStdString();
        if (fd >= 0) {
            EXPECT_EQ(::ftruncate(fd, off_t(size)), 0);
            ::close(fd);
        }
        return full;
    }

    /// A symbolic link holding `target` as written.
    QString link(const QString& path, const QString& target) const
    {
        const QString full = prepare(path);
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(full).constData()), 0)
            << full.toStdString();
        return full;
    }

    QString fifo(const QString& path) const
    {
        const QString full = prepare(path);
        EXPECT_EQ(::mkfifo(QFile::encodeName(full).constData(), 0644), 0) << full.toStdString();
        return full;
    }

private:
    QString prepare(const QString& path) const
    {
        const QString full = host(path);
        QDir().mkpath(QFileInfo(full).path());
        return full;
    }

    ByteNamedTemporaryDir m_dir;
    QString m_base;
    QString m_home;
};

} // namespace zelvix::test
