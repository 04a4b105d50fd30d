#pragma once

#include "ByteNamedTemporaryDir.h"
#include "FileSystemError.h"
#include "ShreddingOperations.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zelvix::test {

/// A small tree under a temporary folder: files written, links and pipes made by name.
class ShredderTree
{
public:
    ShredderTree() { EXPECT_TRUE(m_dir.isValid()); }

    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    QString file(const QString& relative, const QByteArray& content)
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile out(full);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return full;
    }
    QString folder(const QString& relative)
    {
        const QString full = path(relative);
        QDir().mkpath(full);
        return full;
    }
    QString link(const QString& relative, const QString& target)
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(full).constData()), 0);
        return full;
    }
    QString hardLink(const QString& relative, const QString& existing)
    {
        const QString full = path(relative);
        EXPECT_EQ(::link(QFile::encodeName(existing).constData(), QFile::encodeName(full).constData()), 0);
        return full;
    }
    QString fifo(const QString& relative)
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        EXPECT_EQ(::mkfifo(QFile::encodeName(full).constData(), 0644), 0);
        return full;
    }

    /// Whether anything, a dangling link included, is at `full`.
    static bool present(const QString& full)
    {
        struct stat st
        {
        };
        return ::lstat(QFile::encodeName(full).constData(), &st) == 0;
    }
    static QByteArray read(const QString& full)
    {
        QFile in(full);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
    }
    static mode_t mode(const QString& full)
    {
        struct stat st
        {
        };
        ::lstat(QFile::encodeName(full).constData(), &st);
        return st.st_mode & 07777;
    }
    /// The names in a folder, hidden ones included.
    static QStringList names(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    /// Whether this file system keeps user extended attributes (tmpfs before Linux 6.6 does not).
    static bool setAttribute(const QString& full, const char* name, const QByteArray& value)
    {
        return ::setxattr(QFile::encodeName(full).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
    }
    static QByteArray attributeNames(const QString& full)
    {
        QByteArray names(4096, '\0');
        const ssize_t length = ::listxattr(QFile::encodeName(full).constData(), names.data(), size_t(names.size()));
        return length > 0 ? names.left(length) : QByteArray();
    }

private:
    // The odd-name fixtures plant names that are not UTF-8.
    ByteNamedTemporaryDir m_dir;
};

/// The host's operations with failures on demand and a record of what was written. Safe to
/// use from the batch's worker while the test reads it on the main thread.
class ScriptedOperations : public platform::ShreddingOperations
{
public:
    /// Names (last components) that cannot be opened for writing.
    QSet<QString> unwritable;
    /// Every removal of a name or a folder fails.
    bool removalsFail = false;
    /// Every rename fails.
    bool renamesFail = false;
    /// Called with the path before each queued item is located (on the batch's worker).
    std::function<void(const QString& path)> beforeLocate;

    Location locate(const platform::NativePath& path) override
    {
        if (beforeLocate)
            beforeLocate(path.displayText());
        return ShreddingOperations::locate(path);
    }
    platform::WritableFile openForWriting(const platform::DirectoryHandle& parent,
                                          const platform::FileEntry& entry) override
    {
        note(QStringLiteral("open ") + entry.name);
        if (unwritable.contains(entry.name))
            throw platform::FileSystemError(EACCES, entry.path);
        return ShreddingOperations::openForWriting(parent, entry);
    }
    void write(platform::WritableFile& file, const char* data, std::size_t size) override
    {
        const QByteArray piece(data, qsizetype(size));
        QString kind = QStringLiteral("random");
        if (piece.count('\0') == piece.size())
            kind = QStringLiteral("zeros");
        else if (piece.count(char(0xFF)) == piece.size())
            kind = QStringLiteral("ones");
        note(QStringLiteral("write %1 %2").arg(kind).arg(size));
        ShreddingOperations::write(file, data, size);
    }
    void rewind(platform::WritableFile& file) override
    {
        note(QStringLiteral("rewind"));
        ShreddingOperations::rewind(file);
    }
    void synchronize(platform::WritableFile& file) override
    {
        note(QStringLiteral("sync"));
        ShreddingOperations::synchronize(file);
    }
    void truncate(platform::WritableFile& file) override
    {
        note(QStringLiteral("truncate"));
        ShreddingOperations::truncate(file);
    }
    bool rename(const platform::DirectoryHandle& folder, const platform::FileEntry& entry,
                const QByteArray& newName) override
    {
        if (renamesFail)
            return false;
        return ShreddingOperations::rename(folder, entry, newName);
    }
    void removeName(const platform::DirectoryHandle& folder, const QByteArray& name) override
    {
        if (removalsFail)
            throw platform::FileSystemError(EPERM, QFile::decodeName(name));
        ShreddingOperations::removeName(folder, name);
    }
    void removeFolder(const platform::DirectoryHandle& parent, const QByteArray& name) override
    {
        if (removalsFail)
            throw platform::FileSystemError(EPERM, QFile::decodeName(name));
        ShreddingOperations::removeFolder(parent, name);
    }

    QStringList events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    void note(const QString& event)
    {
        std::lock_guard lock(m_mutex);
        m_events.append(event);
    }

    mutable std::mutex m_mutex;
    QStringList m_events;
};

/// Holds the batch's worker before a chosen item until the test lets it go on.
class Gate
{
public:
    void holdAt(const QString& path)
    {
        std::lock_guard lock(m_mutex);
        m_path = path;
    }
    void arriveAt(const QString& path)
    {
        std::unique_lock lock(m_mutex);
        if (path != m_path)
            return;
        m_arrived = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    bool arrived()
    {
        std::lock_guard lock(m_mutex);
        return m_arrived;
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_path;
    bool m_arrived = false;
    bool m_open = false;
};

} // namespace zelvix::test
