#include "SecurePath.h"

#include "SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::platform::SecurePath {
namespace {

bool fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

// One entry of the path, seen without following it.
bool entryIsTrusted(const QByteArray& path, bool mustBeDirectory, bool mustBeFile, bool allowSticky,
                    QString* reason)
{
    struct stat st;
    if (::lstat(path.constData(), &st) < 0)
        return fail(reason, QFile::decodeName(path) + QStringLiteral(": ") + systemErrorText(errno));
    const QString name = QFile::decodeName(path);
    if (S_ISLNK(st.st_mode))
        return fail(reason, name + QStringLiteral(" is a symbolic link"));
    if (mustBeDirectory && !S_ISDIR(st.st_mode))
        return fail(reason, name + QStringLiteral(" is not a folder"));
    if (mustBeFile && !S_ISREG(st.st_mode))
        return fail(reason, name + QStringLiteral(" is not a regular file"));
    if (!isTrustedOwner(st.st_uid))
        return fail(reason, name + QStringLiteral(" is owned by another user"));
    const bool writableByOthers = st.st_mode & (S_IWGRP | S_IWOTH);
    const bool sticky = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
    if (writableByOthers && !(allowSticky && sticky))
        return fail(reason, name + QStringLiteral(" is writable by others"));
    return true;
}

} // namespace

bool isTrusted(const QString& absolutePath, bool directory, QString* reason)
{
    const QByteArray path = QFile::encodeName(absolutePath);
    if (!path.startsWith('/'))
        return fail(reason, absolutePath + QStringLiteral(" is not an absolute path"));
    const QList<QByteArray> parts = path.split('/');
    QByteArray current;
    // Every folder from the root down to the parent of the last entry.
    if (!entryIsTrusted("/", true, false, true, reason))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray& part = parts[i];
        if (part.isEmpty() || part == "." || part == "..")
            return fail(reason, absolutePath + QStringLiteral(" is not a plain path"));
        current += '/' + part;
        const bool last = i == parts.size() - 1;
        if (!entryIsTrusted(current, !last || directory, last && !directory, !last, reason))
            return false;
    }
    return true;
}

std::optional<QByteArray> readTrustedFile(const QString& absolutePath, qsizetype maximumSize, QString* reason)
{
    if (!isTrusted(absolutePath, false, reason))
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(absolutePath).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        fail(reason, absolutePath + QStringLiteral(": ") + systemErrorText(errno));
        return std::nullopt;
    }
    struct stat st;
    QByteArray content;
    // Check the opened file again: the path could have changed after the walk.
    if (::fstat(fd, &st) < 0 || !S_ISREG(st.st_mode) || !isTrustedOwner(st.st_uid) ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) || st.st_size > maximumSize) {
        ::close(fd);
        fail(reason, absolutePath + QStringLiteral(" is not a trusted file"));
        return std::nullopt;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || content.size() + n > maximumSize) {
            ::close(fd);
            if (n == 0)
                return content;
            fail(reason, absolutePath + QStringLiteral(" could not be read"));
            return std::nullopt;
        }
        content.append(buffer, n);
    }
}

bool isTrustedOwner(uid_t owner)
{
    return owner == 0 || owner == ::geteuid();
}

std::optional<FileIdentity> identity(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) < 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

} // namespace zelvix::platform::SecurePath
