#include "DirectoryHandle.h"

#include "MountBoundary.h"
#include "ParallelEach.h"

#include "FileStat_p.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace zelvix::platform {
namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Calls `visit` with each entry of the folder open as `folder` except "." and "..". Reads through
// a fresh open file description, so listings never share a read position. False when the folder
// cannot be listed.
template <typename Visit>
bool eachListed(int folder, Visit&& visit)
{
    if (folder < 0)
        return false;
    const int fd = ::openat(folder, ".", kDirectoryFlags);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        visit(*d);
    }
    ::closedir(dir);
    return true;
}

int openFollowing(const QByteArray& path)
{
    return ::open(path.constData(), kDirectoryFlags);
}

// Opens each component of `relative` below `fd` without following links; consumes `fd`.
int openBelow(int fd, const QByteArray& relative)
{
    const QList<QByteArray> parts = relative.split('/');
    for (const QByteArray& part : parts) {
        if (part.isEmpty())
            continue;
        if (fd < 0)
            return -1;
        if (part == ".." || part == ".") {
            ::close(fd);
            return -1;
        }
        const int child = ::openat(fd, part.constData(), kDirectoryFlags | O_NOFOLLOW);
        ::close(fd);
        fd = child;
    }
    return fd;
}

// Repeated and trailing slashes dropped, as the text form's clean-up does.
QByteArray collapsedSlashes(const QByteArray& path)
{
    QByteArray out;
    out.reserve(path.size());
    for (const char c : path) {
        if (c == '/' && out.endsWith('/'))
            continue;
        out.append(c);
    }
    if (out.size() > 1 && out.endsWith('/'))
        out.chop(1);
    return out;
}

QString cleaned(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

} // namespace

DirectoryHandle::DirectoryHandle(int fd, NativePath path)
    : m_fd(fd), m_path(path.displayText()), m_nativePath(std::move(path))
{
}

DirectoryHandle::~DirectoryHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)),
      m_nativePath(std::move(other.m_nativePath))
{
}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_nativePath = std::move(other.m_nativePath);
    }
    return *this;
}

DirectoryHandle DirectoryHandle::open(const QString& path, const QString& anchor)
{
    return open(NativePath::fromText(cleaned(path)), NativePath::fromText(cleaned(anchor)));
}

DirectoryHandle DirectoryHandle::open(const NativePath& path, const NativePath& anchor)
{
    const QByteArray target = collapsedSlashes(path.bytes());
    if (!target.startsWith('/'))
        return {};
    const QByteArray base = collapsedSlashes(anchor.bytes());

    int fd = -1;
    if (!base.isEmpty() && target == base) {
        fd = openFollowing(base);
    } else if (!base.isEmpty() && (base == "/" || target.startsWith(base + '/'))) {
        fd = openBelow(openFollowing(base), target.mid(base.size()));
    } else if (target == "/") {
        fd = openFollowing(target);
    } else {
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray parent = slash == 0 ? QByteArrayLiteral("/") : target.left(slash);
        fd = openBelow(openFollowing(parent), target.mid(slash + 1));
    }
    if (fd < 0)
        return {};
    return DirectoryHandle(fd, NativePath(target));
}

std::optional<FileEntry> DirectoryHandle::describe(const QString& path, const QString& anchor)
{
    return describe(NativePath::fromText(QDir::cleanPath(path)), NativePath::fromText(cleaned(anchor)));
}

std::optional<FileEntry> DirectoryHandle::describe(const NativePath& path, const NativePath& anchor)
{
    const NativePath clean(collapsedSlashes(path.bytes()));
    const QByteArray name = clean.fileName();
    if (!clean.bytes().startsWith('/') || name.isEmpty() || name == "." || name == "..")
        return std::nullopt;
    const DirectoryHandle folder = open(clean.parentPath(), anchor);
    return folder.entry(name);
}

DirectoryHandle DirectoryHandle::openChild(const FileEntry& entry) const
{
    if (m_fd < 0)
        return {};
    const int fd = ::openat(m_fd, entry.nativeName.constData(), kDirectoryFlags | O_NOFOLLOW);
    if (fd < 0)
        return {};
    return DirectoryHandle(fd, m_nativePath.child(entry.nativeName));
}

bool DirectoryHandle::isMountPoint(const FileEntry& entry) const
{
    return m_fd >= 0 && isMountPointAt(m_fd, entry.nativeName.constData());
}

std::optional<std::vector<QByteArray>> DirectoryHandle::names() const
{
    std::vector<QByteArray> result;
    if (!eachListed(m_fd, [&](const dirent& d) { result.emplace_back(d.d_name); }))
        return std::nullopt;
    return result;
}

std::optional<std::vector<FileEntry>> DirectoryHandle::typedEntries() const
{
    std::vector<FileEntry> result;
    const bool listed = eachListed(m_fd, [&](const dirent& d) {
        const QByteArray nativeName(d.d_name);
        std::optional<FileType> type;
        switch (d.d_type) {
        case DT_REG:
            type = FileType::regular;
            break;
        case DT_DIR:
            type = FileType::directory;
            break;
        case DT_LNK:
            type = FileType::symbolicLink;
            break;
        case DT_FIFO:
        case DT_CHR:
        case DT_BLK:
        case DT_SOCK:
            type = FileType::other;
            break;
        default:
            break;
        }
        if (!type) {
            if (auto described = entry(nativeName))
                result.push_back(std::move(*described));
            return;
        }
        FileEntry e;
        e.nativeName = nativeName;
        e.name = QFile::decodeName(nativeName);
        e.path = detail::joinPath(m_path, e.name);
        e.nativePath = m_nativePath.child(nativeName);
        e.type = *type;
        result.push_back(std::move(e));
    });
    if (!listed)
        return std::nullopt;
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

std::vector<std::optional<std::vector<FileEntry>>>
DirectoryHandle::entriesOfEach(const std::vector<const DirectoryHandle*>& folders,
                               const std::function<bool(const FileEntry& listed)>& describes,
                               std::size_t perThread)
{
    std::vector<std::optional<std::vector<FileEntry>>> listed(folders.size());
    ParallelEach::run(
        folders.size(),
        [&](std::size_t i) {
            if (folders[i] && folders[i]->isOpen())
                listed[i] = folders[i]->typedEntries();
        },
        {}, int(folders.size()));
    // Every chosen entry of every folder in one run, so a folder of a few entries beside a
    // large one leaves no thread idle.
    std::vector<std::pair<std::size_t, std::size_t>> chosen;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        for (std::size_t k = 0; listed[i] && k < listed[i]->size(); ++k) {
            if (!describes || describes((*listed[i])[k]))
                chosen.emplace_back(i, k);
        }
    }
    std::vector<char> vanished(chosen.size(), 0);
    ParallelEach::run(
        chosen.size(),
        [&](std::size_t c) {
            const auto [i, k] = chosen[c];
            FileEntry& entry = (*listed[i])[k];
            if (std::optional<FileEntry> described = folders[i]->entry(entry.nativeName))
                entry = std::move(*described);
            else
                vanished[c] = 1;
        },
        {}, ParallelEach::threadsFor(chosen.size(), perThread));
    if (std::find(vanished.begin(), vanished.end(), 1) == vanished.end())
        return listed;
    std::vector<std::vector<char>> gone(listed.size());
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        if (vanished[c]) {
            auto& marks = gone[chosen[c].first];
            marks.resize(listed[chosen[c].first]->size(), 0);
            marks[chosen[c].second] = 1;
        }
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (gone[i].empty())
            continue;
        std::vector<FileEntry> kept;
        for (std::size_t k = 0; k < listed[i]->size(); ++k) {
            if (!gone[i][k])
                kept.push_back(std::move((*listed[i])[k]));
        }
        listed[i] = std::move(kept);
    }
    return listed;
}

std::optional<FileEntry> DirectoryHandle::entry(const QByteArray& nativeName) const
{
    struct stat st
    {
    };
    if (m_fd < 0 || ::fstatat(m_fd, nativeName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return detail::entryFromStat(m_path, m_nativePath, nativeName, st);
}

std::optional<FileEntry> DirectoryHandle::self() const
{
    struct stat st
    {
    };
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return std::nullopt;
    FileEntry e = detail::entryFromStat(QString(), NativePath(), QByteArray(), st);
    e.path = m_path;
    e.nativePath = m_nativePath;
    e.nativeName = m_nativePath.fileName();
    e.name = QFile::decodeName(e.nativeName);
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
