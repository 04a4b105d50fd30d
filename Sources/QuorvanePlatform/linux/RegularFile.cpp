#include "RegularFile.h"

#include "DirectoryHandle.h"
#include "FileSystemError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

int openDescriptor(int folder, const char* name, int flags)
{
    int fd;
    do {
        fd = ::openat(folder, name, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

RegularFile::RegularFile(int fd, QString path, std::int64_t size, FileIdentity identity)
    : m_fd(fd), m_path(std::move(path)), m_size(size), m_identity(identity)
{
}

RegularFile::~RegularFile()
{
    close();
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)), m_size(other.m_size),
      m_identity(other.m_identity)
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_size = other.m_size;
        m_identity = other.m_identity;
    }
    return *this;
}

void RegularFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

RegularFile RegularFile::open(const QString& path, const Options& options)
{
    return open(NativePath::fromText(path), options);
}

RegularFile RegularFile::open(const NativePath& native, const Options& options)
{
    return openAt(AT_FDCWD, native.bytes().constData(), [&] { return native.displayText(); }, options);
}

RegularFile RegularFile::openIn(const DirectoryHandle& folder, const QByteArray& nativeName, const Options& options)
{
    const auto path = [&] { return folder.nativePath().child(nativeName).displayText(); };
    if (!folder.isOpen())
        throw FileSystemError(ENOENT, path());
    return openAt(folder.descriptor(), nativeName.constData(), path, options);
}

template <typename PathText>
RegularFile RegularFile::openAt(int folder, const char* name, const PathText& pathText, const Options& options)
{
    // Non-blocking, so a FIFO swapped in at the path opens at once instead of waiting for a
    // writer; the type check below then refuses it.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (options.noFollow)
        flags |= O_NOFOLLOW;
    int fd = openDescriptor(folder, name, options.keepAccessTime ? flags | O_NOATIME : flags);
    // O_NOATIME is only for the file's owner (or a privileged caller).
    if (fd < 0 && errno == EPERM && options.keepAccessTime)
        fd = openDescriptor(folder, name, flags);
    if (fd < 0)
        throw FileSystemError(errno, pathText());

    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileSystemError(error, pathText());
    }
    const FileIdentity identity{st.st_dev, st.st_ino};
    int refusal = 0;
    if (S_ISDIR(st.st_mode))
        refusal = EISDIR;
    else if (!S_ISREG(st.st_mode))
        refusal = EINVAL;
    else if (options.expected && *options.expected != identity)
        refusal = ENOENT;
    if (refusal != 0) {
        ::close(fd);
        throw FileSystemError(refusal, pathText());
    }
    return RegularFile(fd, pathText(), std::int64_t(st.st_size), identity);
}

std::size_t RegularFile::read(char* buffer, std::size_t capacity)
{
    if (m_fd < 0)
        throw FileSystemError(EBADF, m_path);
    std::size_t total = 0;
    while (total < capacity) {
        const ssize_t n = ::read(m_fd, buffer + total, capacity - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError(errno, m_path);
        }
        if (n == 0)
            break;
        total += std::size_t(n);
    }
    return total;
}

std::optional<QByteArray> RegularFile::readWhole(const QString& path, std::int64_t maxBytes)
{
    try {
        RegularFile file = open(path);
        QByteArray bytes = file.readUpTo(maxBytes + 1);
        if (bytes.size() > maxBytes)
            return std::nullopt;
        return bytes;
    } catch (const FileSystemError&) {
        return std::nullopt;
    }
}

QByteArray RegularFile::readUpTo(std::int64_t maxBytes)
{
    QByteArray bytes;
    if (maxBytes <= 0)
        return bytes;
    constexpr std::int64_t kChunk = 65536;
    // The size from opening is a hint only: the file may have grown or shrunk since.
    bytes.reserve(qsizetype(std::min(maxBytes, std::max<std::int64_t>(m_size, 0) + 1)));
    while (bytes.size() < maxBytes) {
        const std::int64_t want = std::min<std::int64_t>(kChunk, maxBytes - bytes.size());
        const qsizetype start = bytes.size();
        bytes.resize(start + qsizetype(want));
        const std::size_t got = read(bytes.data() + start, std::size_t(want));
        bytes.resize(start + qsizetype(got));
        if (got < std::size_t(want))
            break;
    }
    return bytes;
}

QByteArray RegularFile::readAt(std::int64_t offset, std::int64_t maxBytes)
{
    if (offset < 0 || ::lseek(m_fd, off_t(offset), SEEK_SET) < 0)
        throw FileSystemError(offset < 0 ? EINVAL : errno, m_path);
    return readUpTo(maxBytes);
}

} // namespace zelvix::platform
