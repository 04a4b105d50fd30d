#pragma once

#include "duplicates/DuplicateFileFinder.h"
#include "FileRevealer.h"
#include "FileSystemError.h"
#include "ShredderTestSupport.h"
#include "TrashService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPromise>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {

/// A fixture home folder under a temporary folder: files with content, dates and sizes.
class DuplicateTree
{
public:
    DuplicateTree()
        // The finder reports canonical paths.
        : m_home(QFileInfo(m_tree.folder(QStringLiteral("home"))).canonicalFilePath())
    {
    }

    const QString& home() const { return m_home; }
    QString path(const QString& relative) const { return m_home + QLatin1Char('/') + relative; }
    platform::HostPaths hostPaths() const { return platform::HostPaths(QStringLiteral("/"), m_home); }

    QString file(const QString& relative, const QByteArray& content)
    {
        m_tree.file(inHome(relative), content);
        return path(relative);
    }
    /// A file of `size` bytes holding nothing but a hole.
    QString sparse(const QString& relative, std::int64_t size)
    {
        const QString full = file(relative, {});
        EXPECT_EQ(::truncate(QFile::encodeName(full).constData(), off_t(size)), 0);
        return full;
    }
    /// Sets the modification date to `secondsSinceEpoch`.
    static void date(const QString& full, std::int64_t secondsSinceEpoch)
    {
        const timespec times[2] = {{secondsSinceEpoch, 0}, {secondsSinceEpoch, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(full).constData(), times, 0), 0);
    }
    QString hardLink(const QString& relative, const QString& existing)
    {
        m_tree.folder(QFileInfo(inHome(relative)).path());
        m_tree.hardLink(inHome(relative), existing);
        return path(relative);
    }
    QString symlink(const QString& relative, const QString& target)
    {
        m_tree.link(inHome(relative), target);
        return path(relative);
    }

private:
    static QString inHome(const QString& relative) { return QStringLiteral("home/") + relative; }

    ShredderTree m_tree;
    QString m_home;
};

/// The real reader, counting what it reads and failing where told: a path that cannot be
/// opened, or one whose read breaks after the start.
class CountingReader : public DuplicateFileReader
{
public:
    QByteArray prefix(const Walked& file, qsizetype maxBytes) const override
    {
        const QString path = file.path().displayText();
        if (unopenable.contains(path))
            throw platform::FileSystemError(EACCES, path);
        QByteArray bytes = DuplicateFileReader::prefix(file, maxBytes);
        QMutexLocker lock(&m_mutex);
        prefixBytes[path] += bytes.size();
        return bytes;
    }
    QByteArray contentDigest(const Walked& file) const override
    {
        const QString path = file.path().displayText();
        if (unopenable.contains(path))
            throw platform::FileSystemError(EACCES, path);
        if (failingMidway.contains(path))
            throw platform::FileSystemError(EIO, path);
        QMutexLocker lock(&m_mutex);
        contentRead.insert(path);
        return DuplicateFileReader::contentDigest(file);
    }

    QSet<QString> unopenable;
    QSet<QString> failingMidway;
    mutable QHash<QString, qsizetype> prefixBytes;
    mutable QSet<QString> contentRead;

private:
    mutable QMutex m_mutex;
};

/// A Trash that refuses the paths it is told to and remembers what it moved.
class RecordingTrash : public platform::TrashService
{
public:
    bool moveToTrash(const QString& path) override
    {
        if (refused.contains(path))
            return false;
        moved.append(path);
        return true;
    }
    std::vector<platform::TrashFolder> trashFolders() const override { return {}; }
    QStringList itemFolders() const override { return {}; }
    platform::RemovalResult empty() override { return {}; }
    platform::RemovalResult emptyFolder(const platform::TrashFolder&) override { return {}; }

    QSet<QString> refused;
    QStringList moved;
};

/// The files of each group as paths, group by group.
inline std::vector<QStringList> paths(const std::vector<DuplicateGroup>& groups)
{
    std::vector<QStringList> out;
    for (const DuplicateGroup& group : groups) {
        QStringList files;
        for (const DuplicateFile& file : group.files)
            files.append(file.id);
        out.push_back(files);
    }
    return out;
}

inline QSet<QString> members(const DuplicateGroup& group)
{
    QSet<QString> out;
    for (const DuplicateFile& file : group.files)
        out.insert(file.id);
    return out;
}

/// Work the screen started, finished when and in the order the test says.
template <typename T> class ScriptedRunner
{
public:
    QFuture<T> operator()(std::function<T()> work)
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        pending.push_back({std::move(work), promise});
        return promise->future();
    }
    /// Runs and finishes the `index`th still pending work.
    void finish(std::size_t index = 0)
    {
        auto [work, promise] = pending.at(index);
        pending.erase(pending.begin() + std::ptrdiff_t(index));
        promise->addResult(work());
        promise->finish();
    }

    std::deque<std::pair<std::function<T()>, std::shared_ptr<QPromise<T>>>> pending;
};

class RecordingRevealer : public platform::FileRevealer
{
public:
    void reveal(const QString& path) override { revealed.append(path); }
    void preview(const QString& path) override { previewed.append(path); }
    void revealNative(const platform::NativePath& path) override
    {
        revealedPaths.append(path);
        reveal(path.displayText());
    }
    void previewNative(const platform::NativePath& path) override
    {
        previewedPaths.append(path);
        preview(path.displayText());
    }
    QStringList revealed, previewed;
    /// What was handed over as bytes.
    QList<platform::NativePath> revealedPaths, previewedPaths;
};

} // namespace zelvix::test
