#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace zelvix::test {

/// File names that do not survive a trip through text, as files unpacked from old archives
/// or copied from other systems carry them, each with the sibling a lossy decode would land
/// on (the same name with U+FFFD in place of each invalid byte). The tools must find, show and
/// act on the odd file's own bytes and leave the sibling as it was.
namespace OddNames {

/// One odd name and the sibling its lossy text form encodes back to ("" when it has none:
/// the name is already text, or the sibling would be longer than a name may be).
struct Name
{
    QByteArray name;
    QByteArray sibling;
};

inline QByteArray lossySibling(const QByteArray& name)
{
    const QByteArray sibling = QString::fromUtf8(name).toUtf8();
    return sibling == name || sibling.size() > 255 ? QByteArray() : sibling;
}

/// The names: invalid UTF-8 (a stray byte, Latin-1), a line break, a leading dash, and
/// 255-byte names (the longest a name may be), one of them not UTF-8.
inline std::vector<Name> all()
{
    const QByteArray raw[] = {
        QByteArrayLiteral("doc\xffX.txt"),
        QByteArrayLiteral("caf\xe9-menu.txt"),
        QByteArrayLiteral("two\nlines.txt"),
        QByteArrayLiteral("-rf.txt"),
        QByteArray(251, 'L') + ".bin",
        QByteArray(250, 'M') + "\xfe.bin",
    };
    std::vector<Name> names;
    for (const QByteArray& name : raw)
        names.push_back({name, lossySibling(name)});
    return names;
}

/// True for one of the odd names themselves (not a sibling).
inline bool isOdd(const QByteArray& name)
{
    const std::vector<Name> names = all();
    return std::any_of(names.begin(), names.end(), [&](const Name& n) { return n.name == name; });
}

/// A folder named by its bytes (folders are `QByteArray`s here, so an odd folder works too).
inline QByteArray bytesOf(const QString& folder)
{
    return QFile::encodeName(folder);
}

/// The full path of `name` in `folder`.
inline QByteArray pathIn(const QByteArray& folder, const QByteArray& name)
{
    return folder + '/' + name;
}
inline QByteArray pathIn(const QString& folder, const QByteArray& name)
{
    return pathIn(bytesOf(folder), name);
}

/// Writes `contents` as the file `name` in `folder`, by its bytes.
inline void writeFile(const QByteArray& folder, const QByteArray& name, const QByteArray& contents)
{
    const QByteArray path = pathIn(folder, name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toHex().toStdString();
    ASSERT_EQ(::write(fd, contents.constData(), size_t(contents.size())), contents.size());
    ::close(fd);
}
inline void writeFile(const QString& folder, const QByteArray& name, const QByteArray& contents)
{
    writeFile(bytesOf(folder), name, contents);
}

/// Plants every odd name and every sibling in `folder` (which must exist), the contents of
/// each given by `contents(name)`.
template <typename Contents>
void plant(const QByteArray& folder, Contents contents)
{
    for (const Name& n : all()) {
        writeFile(folder, n.name, contents(n.name));
        if (!n.sibling.isEmpty())
            writeFile(folder, n.sibling, contents(n.sibling));
    }
}

template <typename Contents>
void plant(const QString& folder, Contents contents)
{
    plant(bytesOf(folder), contents);
}

/// Each file's contents unlike any other's, so no two are duplicates.
inline QByteArray distinctContents(const QByteArray& name)
{
    return "contents of " + name.toHex() + '\n';
}

inline bool exists(const QByteArray& path)
{
    struct stat st
    {
    };
    return ::lstat(path.constData(), &st) == 0;
}

inline QByteArray contentsOf(const QByteArray& path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fd);
    return out;
}

/// The byte listing of `folder`: each name's bytes mapped to a digest of its contents (for a
/// folder, "folder"), so a test compares exactly what is on the disk before and after.
inline std::map<QByteArray, QByteArray> listing(const QByteArray& dirPath)
{
    std::map<QByteArray, QByteArray> result;
    DIR* dir = ::opendir(dirPath.constData());
    if (!dir)
        return result;
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        const QByteArray name(d->d_name);
        const QByteArray path = dirPath + '/' + name;
        struct stat st
        {
        };
        ::lstat(path.constData(), &st);
        result[name] = S_ISDIR(st.st_mode)
                           ? QByteArrayLiteral("folder")
                           : QCryptographicHash::hash(contentsOf(path), QCryptographicHash::Sha256).toHex();
    }
    ::closedir(dir);
    return result;
}

inline std::map<QByteArray, QByteArray> listing(const QString& folder)
{
    return listing(bytesOf(folder));
}

/// `before` without `removed`: what the listing must be after a tool acted on `removed` only.
inline std::map<QByteArray, QByteArray> without(std::map<QByteArray, QByteArray> before, const QByteArray& removed)
{
    EXPECT_EQ(before.erase(removed), 1u) << removed.toHex().toStdString();
    return before;
}

} // namespace OddNames

} // namespace zelvix::test
