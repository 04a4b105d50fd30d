#include "HostsFileEdit.h"

#include "GuardPhrase.h"
#include "HostsFileBlockLines.h"
#include "MountBoundary.h"
#include "SystemErrorText.h"
#include "UniqueFd.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::HostsFileEdit {
namespace {

using Fd = platform::UniqueFd;

/// How a journal being written begins, beside the journal.
constexpr char journalTemporaryPrefix[] = "hosts-edit.";

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool readAll(int fd, QByteArray* contents)
{
    contents->clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        contents->append(buffer, n);
        at += n;
    }
}

bool writeAllAt(int fd, const QByteArray& bytes, qsizetype from)
{
    for (qsizetype at = from; at < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + at, size_t(bytes.size() - at), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

/// Writes `contents` over the file's own bytes from their first difference with `old` on.
bool rewriteInPlace(int fd, const QByteArray& old, const QByteArray& contents)
{
    qsizetype same = 0;
    while (same < contents.size() && same < old.size() && contents[same] == old[same])
        ++same;
    return writeAllAt(fd, contents, same) && ::ftruncate(fd, off_t(contents.size())) == 0 && ::fsync(fd) == 0;
}

/// The hosts file opened and locked; a writer that waited while another replaced the file
/// locks the file now in its place instead.
Fd openLocked(const QByteArray& path, struct stat* st)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        Fd fd(::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.valid())
            return fd;
        int locked;
        do
            locked = ::flock(fd.get(), LOCK_EX);
        while (locked < 0 && errno == EINTR);
        struct stat now;
        if (locked < 0 || ::fstat(fd.get(), st) < 0)
            return Fd();
        if (!S_ISREG(st->st_mode)) {
            errno = EINVAL;
            return Fd();
        }
        if (::lstat(path.constData(), &now) == 0 && now.st_dev == st->st_dev && now.st_ino == st->st_ino)
            return fd;
    }
    errno = EAGAIN;
    return Fd();
}

QByteArray identity(const struct stat& st)
{
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + '\n';
}

/// Makes the state folder (root-only) where it is missing.
QByteArray stateFolder(const HelperHost& host)
{
    const QString folder = host.map(parentOf(journalPath));
    QDir().mkpath(parentOf(folder));
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return QFile::encodeName(folder);
}

/// Keeps what an in-place edit is about to write, synced, under the file's identity.
bool writeJournal(const HelperHost& host, const struct stat& st, const QByteArray& contents)
{
    const QByteArray folder = stateFolder(host);
    QByteArray name = folder + '/' + journalTemporaryPrefix + "XXXXXX";
    Fd fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.valid())
        return false;
    const QByteArray record = identity(st) + contents;
    const bool written = writeAllAt(fd.get(), record, 0) && ::fsync(fd.get()) == 0 &&
                         ::rename(name.constData(), QFile::encodeName(host.map(journalPath)).constData()) == 0;
    if (!written) {
        ::unlink(name.constData());
        return false;
    }
    Fd folderFd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folderFd.valid() && ::fsync(folderFd.get()) == 0;
}

/// Completes the in-place edit a writer that died left in the journal, when it was an edit of
/// this very file; the journal goes either way.
bool completeInterruptedEdit(const HelperHost& host, int fd, const struct stat& st)
{
    const QByteArray journal = QFile::encodeName(host.map(journalPath));
    Fd record(::open(journal.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!record.valid())
        return errno == ENOENT;
    QByteArray bytes;
    if (!readAll(record.get(), &bytes))
        return false;
    const QByteArray header = identity(st);
    if (bytes.startsWith(header)) {
        QByteArray current;
        if (!readAll(fd, &current) || !rewriteInPlace(fd, current, bytes.mid(header.size())))
            return false;
    }
    return ::unlink(journal.constData()) == 0 || errno == ENOENT;
}

void removeLeftTemporaries(int folderFd, const char* prefix)
{
    DIR* listing = ::fdopendir(::dup(folderFd));
    if (!listing)
        return;
    ::rewinddir(listing);
    QByteArrayList left;
    while (const dirent* entry = ::readdir(listing))
        if (qstrncmp(entry->d_name, prefix, qstrlen(prefix)) == 0)
            left.append(entry->d_name);
    ::closedir(listing);
    for (const QByteArray& name : left)
        ::unlinkat(folderFd, name.constData(), 0);
}

/// Writes the new file beside the old one, with its owner and mode, and renames it over it.
bool replace(const QByteArray& folder, int folderFd, const QByteArray& name, const struct stat& st,
             const QByteArray& contents)
{
    QByteArray temporary = folder + '/' + temporaryPrefix + "XXXXXX";
    Fd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid())
        return false;
    const bool written = ::fchown(fd.get(), st.st_uid, st.st_gid) == 0 && ::fchmod(fd.get(), st.st_mode & 07777) == 0 &&
                         writeAllAt(fd.get(), contents, 0) && ::fsync(fd.get()) == 0;
    const QByteArray temporaryName = temporary.mid(temporary.lastIndexOf('/') + 1);
    if (!written || ::renameat(folderFd, temporaryName.constData(), folderFd, name.constData()) != 0) {
        const int error = errno;
        ::unlinkat(folderFd, temporaryName.constData(), 0);
        errno = error;
        return false;
    }
    return ::fsync(folderFd) == 0;
}

std::mutex& editing()
{
    static std::mutex lock;
    return lock;
}

} // namespace

OperationOutcome apply(const HelperHost& host, const std::function<QByteArray(const QByteArray&)>& edit)
{
    const QString logical = HostsFileBlockLines::hostsFile;
    const auto failed = [&logical](int error) {
        return OperationOutcome::failed(GuardPhraseKind::helperOperationFailed,
                                        {logical + QStringLiteral(": ") + platform::systemErrorText(error)});
    };
    std::lock_guard inThisDaemon(editing());
    const QByteArray path = QFile::encodeName(host.map(logical));
    const QByteArray folder = QFile::encodeName(host.map(parentOf(logical)));
    const QByteArray name = QFile::encodeName(logical.mid(logical.lastIndexOf(QLatin1Char('/')) + 1));
    struct stat st;
    Fd fd = openLocked(path, &st);
    if (!fd.valid())
        return failed(errno);
    Fd folderFd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid())
        return failed(errno);
    if (!completeInterruptedEdit(host, fd.get(), st))
        return failed(errno);
    // What a writer killed under the lock left half made goes first.
    const bool mountPoint = platform::isMountPointAt(folderFd.get(), name.constData());
    if (mountPoint) {
        Fd state(::open(stateFolder(host).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (state.valid())
            removeLeftTemporaries(state.get(), journalTemporaryPrefix);
    } else {
        removeLeftTemporaries(folderFd.get(), temporaryPrefix);
    }
    QByteArray contents;
    if (!readAll(fd.get(), &contents))
        return failed(errno);
    const QByteArray edited = edit(contents);
    if (edited == contents)
        return OperationOutcome::succeeded();
    bool done;
    if (mountPoint)
        done = writeJournal(host, st, edited) && rewriteInPlace(fd.get(), contents, edited) &&
               ::unlink(QFile::encodeName(host.map(journalPath)).constData()) == 0;
    else
        done = replace(folder, folderFd.get(), name, st, edited);
    if (!done)
        return failed(errno);
    return OperationOutcome::succeeded();
}

} // namespace zelvix::HostsFileEdit
