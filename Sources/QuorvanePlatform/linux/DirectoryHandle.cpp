#include "DirectoryHandle.h"

#include "FileStat_p.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace zelvix::platform {
namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

int openFollowing(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), kDirectoryFlags);
}

// Opens each component of `relative` below `fd` without following links; consumes `fd`.
int openBelow(int fd, const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (fd < 0)
            return -1;
        if (part == QLatin1String("..") || part == QLatin1String(".")) {
            ::close(fd);
            return -1;
        }
        const int child = ::openat(fd, QFile::encodeName(part).constData(), kDirectoryFlags | O_NOFOLLOW);
        ::close(fd);
        fd = child;
    }
    return fd;
}

QString cleaned(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

} // namespace

DirectoryHandle::~DirectoryHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path))
{
}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

DirectoryHandle DirectoryHandle::open(const QString& path, const QString& anchor)
{
    const QString target = cleaned(path);
    if (!target.startsWith(QLatin1Char('/')))
        return {};
    const QString base = cleaned(anchor);

    int fd = -1;
    if (!base.isEmpty() && target == base) {
        fd = openFollowing(base);
    } else if (!base.isEmpty() &&
               (base == QLatin1String("/") || target.startsWith(base + QLatin1Char('/')))) {
        fd = openBelow(openFollowing(base), target.mid(base.size()));
    } else if (target == QLatin1String("/")) {
        fd = openFollowing(target);
    } else {
        const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
        const QString parent = slash == 0 ? QStringLiteral("/") : target.left(slash);
        fd = openBelow(openFollowing(parent), target.mid(slash + 1));
    }
    if (fd < 0)
        return {};
    return DirectoryHandle(fd, target);
}

std::optional<FileEntry> DirectoryHandle::describe(const QString& path, const QString& anchor)
{
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || clean == QLatin1String("/"))
        return std::nullopt;
    const DirectoryHandle folder = open(slash == 0 ? QStringLiteral("/") : clean.left(slash), anchor);
    return folder.entry(QFile::encodeName(clean.mid(slash + 1)));
}

DirectoryHandle DirectoryHandle::openChild(const FileEntry& entry) const
{
    if (m_fd < 0)
        return {};
    const int fd = ::openat(m_fd, entry.nativeName.constData(), kDirectoryFlags | O_NOFOLLOW);
    if (fd < 0)
        return {};
    return DirectoryHandle(fd, detail::joinPath(m_path, entry.name));
}

std::optional<std::vector<QByteArray>> DirectoryHandle::names() const
{
    if (m_fd < 0)
        return std::nullopt;
    // A fresh open file description, so listings never share a read position.
    const int fd = ::openat(m_fd, ".", kDirectoryFlags);
    if (fd < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<QByteArray> result;
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        result.emplace_back(d->d_name);
    }
    ::closedir(dir);
    return result;
}

std::optional<std::vector<FileEntry>> DirectoryHandle::entries() const
{
    auto list = names();
    if (!list)
        return std::nullopt;
    std::vector<FileEntry> result;
    result.reserve(list->size());
    for (const QByteArray& name : *list) {
        if (auto e = entry(name))
            result.push_back(std::move(*e));
    }
    return result;
}

std::optional<FileEntry> DirectoryHandle::entry(const QByteArray& nativeName) const
{
    struct stat st
    {
    };
    if (m_fd < 0 || ::fstatat(m_fd, nativeName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return detail::entryFromStat(m_path, nativeName, st);
}

std::optional<FileEntry> DirectoryHandle::self() const
{
    struct stat st
    {
    };
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return std::nullopt;
    FileEntry e = detail::entryFromStat(QString(), QByteArray(), st);
    e.path = m_path;
    e.name = m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
    e.nativeName = QFile::encodeName(e.name);
    return e;
}

std::optional<QString> DirectoryHandle::linkTarget(const FileEntry& entry) const
{
    if (m_fd < 0)
        return std::nullopt;
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n =
            ::readlinkat(m_fd, entry.nativeName.constData(), buffer.data(), size_t(buffer.size()));
        if (n < 0)
            return std::nullopt;
        if (n < buffer.size())
            return QFile::decodeName(buffer.left(n));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace zelvix::platform
