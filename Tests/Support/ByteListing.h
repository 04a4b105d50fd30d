#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QFile>
#include <QString>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace zelvix::test {

namespace detail {

// A name that is UTF-8 as its text; any other as "bytes:" and its percent-encoded bytes, so
// a name that is not UTF-8 and its U+FFFD-form sibling are two different lines.
inline QString listedName(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        return text;
    return QStringLiteral("bytes:") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

inline QByteArray digestOf(const QByteArray& path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            hash.addData(QByteArrayView(buffer, n));
        ::close(fd);
    }
    return hash.result().toHex();
}

/// What each listed file or folder held on the disk when it was last listed, by its line:
/// the blocks a removal of it gives back, and which file it was (a file listed under two names
/// holds its blocks once).
struct ListedBlocks
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t bytes = 0;
};

inline std::mutex& listedBlocksLock()
{
    static std::mutex lock;
    return lock;
}

inline QHash<QString, ListedBlocks>& listedBlocksByLine()
{
    static QHash<QString, ListedBlocks> seen;
    return seen;
}

inline void noteBlocks(const QString& line, const struct stat& st)
{
    std::lock_guard guard(listedBlocksLock());
    listedBlocksByLine().insert(line, {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_blocks) * 512});
}

inline void listInto(const QByteArray& root, const QByteArray& relative, QStringList& lines, bool inodes = false)
{
    const QByteArray folder = relative.isEmpty() ? root : root + '/' + relative;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        const QByteArray name(d->d_name);
        const QByteArray childRelative = relative.isEmpty() ? name : relative + '/' + name;
        const QByteArray full = root + '/' + childRelative;
        struct stat st
        {
        };
        if (::lstat(full.constData(), &st) != 0)
            continue;
        const QString shown = listedName(childRelative);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(full.constData(), target, sizeof target);
            lines << QStringLiteral("l ") + shown + QStringLiteral(" -> ") +
                         listedName(QByteArray(target, n > 0 ? n : 0));
        } else if (S_ISDIR(st.st_mode)) {
            lines << QStringLiteral("d ") + shown;
            noteBlocks(lines.last(), st);
            listInto(root, childRelative, lines, inodes);
        } else {
            lines << QStringLiteral("f ") + shown + QLatin1Char(' ') + QString::number(qint64(st.st_size)) +
                         QLatin1Char(' ') + QString::fromLatin1(digestOf(full)) +
                         (inodes ? QStringLiteral(" inode ") + QString::number(quint64(st.st_ino)) : QString());
            if (S_ISREG(st.st_mode))
                noteBlocks(lines.last(), st);
        }
    }
    ::closedir(dir);
}

} // namespace detail

/// Every entry below `root` as one line, sorted: "d <path>" for a folder, "l <path> -> <target>"
/// for a link, "f <path> <size> <sha-256>" for a file (paths relative to `root`, read by their
/// bytes; a path that is not UTF-8 shows as "bytes:<percent-encoded>"), so two listings differ
/// exactly where a byte, a name or an entry changed.
inline QStringList byteListing(const QString& root)
{
    QStringList lines;
    detail::listInto(QFile::encodeName(root), QByteArray(), lines);
    lines.sort();
    return lines;
}

/// `byteListing` with each file's inode number after its digest ("f <path> <size> <sha-256>
/// inode <n>"), for removals that must leave a hard link's other names, and a mount's files,
/// exactly as they were. (`linesAt` and `listedFileBytes` read the plain listing only.)
inline QStringList inodeListing(const QString& root)
{
    QStringList lines;
    detail::listInto(QFile::encodeName(root), QByteArray(), lines, true);
    lines.sort();
    return lines;
}

/// The listing text of a relative path's bytes, as a listing line shows it.
inline QString listedName(const QByteArray& bytes)
{
    return detail::listedName(bytes);
}

/// The bytes a listed path names (the way back of `listedName`).
inline QByteArray listedBytes(const QString& listed)
{
    const QLatin1String prefix("bytes:");
    return listed.startsWith(prefix) ? QByteArray::fromPercentEncoding(listed.mid(prefix.size()).toLatin1())
                                     : listed.toUtf8();
}

/// The lines of `lines` naming one of `paths` (relative, as listed) or an entry inside one.
inline QStringList linesAt(const QStringList& lines, const QStringList& paths)
{
    QList<QByteArray> wanted;
    for (const QString& path : paths)
        wanted << listedBytes(path);
    QStringList found;
    for (const QString& line : lines) {
        const QString body = line.mid(2);
        const QByteArray path = listedBytes(line.startsWith(QStringLiteral("f ")) ? body.section(QLatin1Char(' '), 0, -3)
                                                                                : body.section(QStringLiteral(" -> "), 0, 0));
        if (std::any_of(wanted.cbegin(), wanted.cend(), [&path](const QByteArray& place) {
                return path == place || path.startsWith(place + '/');
            }))
            found << line;
    }
    return found;
}

/// The lines of `before` that `after` no longer holds, in order.
inline QStringList linesGone(const QStringList& before, const QStringList& after)
{
    QStringList gone;
    for (const QString& line : before) {
        if (!after.contains(line))
            gone << line;
    }
    return gone;
}

/// The blocks the entry at the absolute `path` (by its bytes) holds on the disk
/// (`st_blocks` × 512): what its removal gives back. 0 when nothing is there.
inline std::int64_t blocksOf(const QByteArray& path)
{
    struct stat st{};
    return ::lstat(path.constData(), &st) == 0 ? std::int64_t(st.st_blocks) * 512 : 0;
}

/// The blocks the files and folders of listing lines held on the disk when they were listed,
/// each file once: what a removal of them gives back (`RemovalResult::removedBytes`), and what
/// a move of them to the Trash counts. Links add nothing.
inline std::int64_t listedBlocks(const QStringList& lines)
{
    std::lock_guard guard(detail::listedBlocksLock());
    std::int64_t total = 0;
    QSet<QPair<std::uint64_t, std::uint64_t>> counted;
    for (const QString& line : lines) {
        const auto seen = detail::listedBlocksByLine().constFind(line);
        if (seen != detail::listedBlocksByLine().constEnd() && !counted.contains({seen->device, seen->inode})) {
            counted.insert({seen->device, seen->inode});
            total += seen->bytes;
        }
    }
    return total;
}

/// The sum of the file sizes in listing lines (folders and links add nothing).
inline std::int64_t listedFileBytes(const QStringList& lines)
{
    std::int64_t total = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("f ")))
            total += line.section(QLatin1Char(' '), -2, -2).toLongLong();
    }
    return total;
}

} // namespace zelvix::test
