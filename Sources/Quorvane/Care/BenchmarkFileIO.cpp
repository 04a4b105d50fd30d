#include "BenchmarkFileIO.h"

#include <cerrno>
#include <fcntl.h>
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
    return ::open(encoded(path).constData(), O_WRONLY | O_SYNC | O_NOFOLLOW | O_CLOEXEC);
}

int BenchmarkFileIO::openForReading(const QString& path)
{
    const QByteArray name = encoded(path);
    const int direct = ::open(name.constData(), O_RDONLY | O_DIRECT | O_NOFOLLOW | O_CLOEXEC);
    if (direct >= 0 || errno != EINVAL)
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

} // namespace zelvix
