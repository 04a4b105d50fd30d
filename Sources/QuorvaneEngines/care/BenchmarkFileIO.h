#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace zelvix {

/// The file calls of the disk benchmark, one system call each, on plain descriptors. The
/// POSIX implementation keeps the caches out of the figures: writes are synchronous, a flush
/// reaches the device, and reads bypass the page cache. Tests put a seam here to shorten a
/// write or refuse an open. Blocking; one run uses it from one thread.
class BenchmarkFileIO
{
public:
    virtual ~BenchmarkFileIO() = default;

    /// A new file for synchronous writing, 0644, never one that exists already and never
    /// through a symbolic link. -1 on failure.
    virtual int create(const QString& path);
    /// The existing file for synchronous writing, not through a link, its cached pages
    /// dropped. -1 on failure.
    virtual int openForWriting(const QString& path);
    /// The existing file for reading past the page cache (direct I/O, its cached pages
    /// dropped; where the file system refuses direct I/O, the file's cached pages are written
    /// out and dropped first). -1 on failure.
    virtual int openForReading(const QString& path);
    /// `size` bytes from `buffer`, whose address and size are multiples of 4096.
    virtual std::int64_t write(int fd, const void* buffer, std::size_t size);
    virtual std::int64_t read(int fd, void* buffer, std::size_t size);
    /// Moves to `offset` from the start.
    virtual std::int64_t seek(int fd, std::int64_t offset);
    /// Makes the device keep what was written, its own cache included.
    virtual void flush(int fd);
    virtual void close(int fd);
    /// Removes the file (a link itself, never what it points to); failures are ignored.
    virtual void remove(const QString& path);
    /// An exclusive `flock` on the file, held until the descriptor is given to
    /// `releaseLock`, so that no sweep of leftovers takes a file in use. -1 when it cannot be
    /// had (no such file, a link, locked elsewhere).
    virtual int holdLock(const QString& path);
    virtual void releaseLock(int lockFd);

    /// Removes the regular files of `folder` named `prefix`… that belong to this user, are
    /// not locked by anyone and were last written before `writtenBefore`: scratch files an
    /// ended run left behind. The number removed.
    static int sweepLeftovers(const QString& folder, const QString& prefix,
                              std::chrono::system_clock::time_point writtenBefore);
};

} // namespace zelvix
