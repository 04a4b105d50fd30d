#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {

namespace ByteListingDetail {

/// A path's bytes as listing text: the text itself when the bytes are UTF-8 without control
/// characters, else every byte that is not printable ASCII as "\xNN", so two names that show
/// alike (a stray byte and its U+FFFD sibling) never list alike.
inline QString shown(const QByteArray& bytes)
{
    bool plain = QString::fromUtf8(bytes).toUtf8() == bytes;
    for (const char c : bytes)
        plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != '\\';
    if (plain)
        return QString::fromUtf8(bytes);
    QString out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x") + QString::number(byte, 16).rightJustified(2, QLatin1Char('0'));
    }
    return out;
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

inline void list(const QByteArray& root, const QByteArray& relative, QStringList& lines)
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
        const QString shownPath = shown(childRelative);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(full.constData(), target, sizeof target);
            lines << QStringLiteral("l ") + shownPath + QStringLiteral(" -> ") +
                         shown(QByteArray(target, n > 0 ? qsizetype(n) : 0));
        } else if (S_ISDIR(st.st_mode)) {
            lines << QStringLiteral("d ") + shownPath;
            list(root, childRelative, lines);
        } else {
            lines << QStringLiteral("f ") + shownPath + QLatin1Char(' ') + QString::number(qint64(st.st_size)) +
                         QLatin1Char(' ') + QString::fromLatin1(digestOf(full));
        }
    }
    ::closedir(dir);
}

} // namespace ByteListingDetail

/// Every entry below `root` as one line, sorted: "d <path>" for a folder, "l <path> -> <target>"
/// for a link (its own target text), "f <path> <size> <sha-256>" for a file, paths relative to
/// `root` and read as the file system stores them (`ByteListingDetail::shown`), so two
/// listings differ exactly where a byte, a name or an entry changed.
inline QStringList byteListing(const QByteArray& root)
{
    QStringList lines;
    ByteListingDetail::list(root, QByteArray(), lines);
    lines.sort();
    return lines;
}
inline QStringList byteListing(const QString& root)
{
    return byteListing(QFile::encodeName(root));
}

/// The listing text of a path's bytes, as a listing line shows it.
inline QString listedName(const QByteArray& bytes)
{
    return ByteListingDetail::shown(bytes);
}

/// The lines of `lines` naming one of `paths` (relative, as listed) or an entry inside one.
inline QStringList linesAt(const QStringList& lines, const QStringList& paths)
{
    QStringList found;
    for (const QString& line : lines) {
        const QString body = line.mid(2);
        const QString path = line.startsWith(QStringLiteral("f ")) ? body.section(QLatin1Char(' '), 0, -3)
                                                                   : body.section(QStringLiteral(" -> "), 0, 0);
        if (std::any_of(paths.cbegin(), paths.cend(), [&path](const QString& wanted) {
                return path == wanted || path.startsWith(wanted + QLatin1Char('/'));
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
