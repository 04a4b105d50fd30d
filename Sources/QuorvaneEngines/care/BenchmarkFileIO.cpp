#include "care/BenchmarkFileIO.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

QByteArray encoded(const QString& path)
{
    return path.toLocal8Bit();
}

} // namespace

int BenchmarkFileIO::create(const QString& path)
{
    // The scratch folder may be shared with other users: a name planted there beforehand is
    // refused rather than written through.
    return ::open(encoded(path).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_SYNC | O_NOFOLLOW | O_CLOEXEC, 0644);
}

int BenchmarkFileIO::openForWriting(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_SYNC | O_NOFOLLOW | O_CLOEXEC);
    // Each phase starts with none of the file in the page cache, whatever the one before left.
    if (fd >= 0)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    return fd;
}

int BenchmarkFileIO::openForReading(const QString& path)
{
    const QByteArray name = encoded(path);
    const int direct = ::open(name.constData(), O_RDONLY | O_DIRECT | O_NOFOLLOW | O_CLOEXEC);
    if (direct >= 0) {
        // Direct reads pass the cache by; the pages the writes left go too, so the memory a
        // read phase meets is the same with or without direct I/O.
        ::posix_fadvise(direct, 0, 0, POSIX_FADV_DONTNEED);
        return direct;
    }
    if (errno != EINVAL)
        return direct;
    // A file system without direct I/O: write the file's pages out and drop them, so the
    // reads still come from the device.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    }
    return fd;
}

std::int64_t BenchmarkFileIO::write(int fd, const void* buffer, std::size_t size)
{
    return ::write(fd, buffer, size);
}

std::int64_t BenchmarkFileIO::read(int fd, void* buffer, std::size_t size)
{
    return ::read(fd, buffer, size);
}

std::int64_t BenchmarkFileIO::seek(int fd, std::int64_t offset)
{
    return ::lseek(fd, offset, SEEK_SET);
}

void BenchmarkFileIO::flush(int fd)
{
    ::fsync(fd);
}

void BenchmarkFileIO::close(int fd)
{
    ::close(fd);
}

void BenchmarkFileIO::remove(const QString& path)
{
    ::unlink(encoded(path).constData());
}

int BenchmarkFileIO::holdLock(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void BenchmarkFileIO::releaseLock(int lockFd)
{
    if (lockFd >= 0)
        ::close(lockFd);
}

int BenchmarkFileIO::sweepLeftovers(const QString& folder, const QString& prefix,
                                    std::chrono::system_clock::time_point writtenBefore)
{
    const int folderFd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return 0;
    DIR* listing = ::fdopendir(::dup(folderFd));
    if (!listing) {
        ::close(folderFd);
        return 0;
    }
    const QByteArray wanted = encoded(prefix);
    const auto limit = std::chrono::duration_cast<std::chrono::seconds>(writtenBefore.time_since_epoch()).count();
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(wanted))
            continue;
        struct stat named
        {
        };
        if (::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid() || named.st_mtim.tv_sec >= limit)
            continue;
        // A run in progress holds its file locked; one that ended holds nothing.
        const int fd = ::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened
        {
        };
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino && ::unlinkat(folderFd, name.constData(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    ::close(folderFd);
    return removed;
}

} // namespace zelvix
