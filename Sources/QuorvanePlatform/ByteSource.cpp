#include "ByteSource.h"

#include "FileSystemError.h"
#include "RegularFile.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace zelvix::platform {
namespace {

// The part of [offset, offset + length) inside [0, size), as a length from `offset`.
std::int64_t clampedLength(std::int64_t size, std::int64_t offset, std::int64_t length)
{
    if (offset < 0 || length <= 0 || offset >= size)
        return 0;
    return std::min(length, size - offset);
}

} // namespace

QByteArray MemoryByteSource::read(std::int64_t offset, std::int64_t length) const
{
    const std::int64_t n = clampedLength(size(), offset, length);
    if (n == 0)
        return {};
    return m_bytes.sliced(qsizetype(offset), qsizetype(n)).toByteArray();
}

FileByteSource::FileByteSource(const RegularFile& file) : m_file(file), m_size(file.size()) {}

QByteArray FileByteSource::read(std::int64_t offset, std::int64_t length) const
{
    const std::int64_t n = clampedLength(m_size, offset, length);
    QByteArray bytes(qsizetype(n), Qt::Uninitialized);
    std::int64_t done = 0;
    while (done < n) {
        const ssize_t got =
            ::pread(m_file.descriptor(), bytes.data() + done, size_t(n - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileSystemError(errno, m_file.path());
        if (got == 0)
            break; // the file shrank since it was opened
        done += got;
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}

ByteSourceWindow::ByteSourceWindow(const ByteSource& source, std::int64_t offset, std::int64_t length)
    : m_source(source), m_offset(offset), m_length(clampedLength(source.size(), offset, length))
{
}

QByteArray ByteSourceWindow::read(std::int64_t offset, std::int64_t length) const
{
    return m_source.read(m_offset + offset, clampedLength(m_length, offset, length));
}

} // namespace zelvix::platform
