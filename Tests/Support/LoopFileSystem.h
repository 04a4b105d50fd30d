#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/mount.h>
#include <unistd.h>

namespace zelvix::test {

/// A file system of a given kind made in an image file below `folder` and mounted at
/// `folder`/mnt while this lives (loop device). For a test already in a private mount
/// namespace (`inPrivateMountNamespace`); `isMounted` is false where the tools or the kernel
/// refuse.
class LoopFileSystem
{
public:
    /// `makeCommand` makes the file system in the image, whose path is appended last
    /// (for example {"/usr/sbin/mkfs.ext4", "-q", "-F"}).
    LoopFileSystem(const QString& folder, QStringList makeCommand, qint64 imageBytes)
        : m_image(folder + QStringLiteral("/loop.img")), m_mountPoint(folder + QStringLiteral("/mnt"))
    {
        QDir().mkpath(m_mountPoint);
        QFile file(m_image);
        if (makeCommand.isEmpty() || !file.open(QIODevice::WriteOnly) || !file.resize(imageBytes))
            return;
        file.close();
        const QString tool = makeCommand.takeFirst();
        m_mounted = QProcess::execute(tool, makeCommand << m_image) == 0 &&
                    QProcess::execute(QStringLiteral("/usr/bin/mount"),
                                      {QStringLiteral("-o"), QStringLiteral("loop"), m_image, m_mountPoint}) == 0;
    }
    ~LoopFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
    }
    LoopFileSystem(const LoopFileSystem&) = delete;
    LoopFileSystem& operator=(const LoopFileSystem&) = delete;

    bool isMounted() const { return m_mounted; }
    const QString& mountPoint() const { return m_mountPoint; }
    QString path(const QString& name) const { return m_mountPoint + QLatin1Char('/') + name; }

    /// Whether the image's bytes hold `marker` anywhere, once everything written reached it.
    bool imageHolds(const QByteArray& marker) const
    {
        ::sync();
        QFile image(m_image);
        return image.open(QIODevice::ReadOnly) && image.readAll().contains(marker);
    }

private:
    QString m_image;
    QString m_mountPoint;
    bool m_mounted = false;
};

} // namespace zelvix::test
