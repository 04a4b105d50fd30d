#include "KeptKernelFile.h"

#include "KernelFiles.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

// Both files the samplers read fit this (about 1.5 and 2 KiB on a desktop; /proc/stat grows
// by a line per processor and with the interrupt counts).
constexpr qsizetype initialCapacity = 16 * 1024;
constexpr qsizetype largestCapacity = 16 * 1024 * 1024;

} // namespace

KeptKernelFile::Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

KeptKernelFile::KeptKernelFile(QString path) : m_path(std::move(path)) {}

int KeptKernelFile::descriptor() const
{
    const std::lock_guard guard(m_descriptor->lock);
    if (m_descriptor->fd < 0)
        m_descriptor->fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    return m_descriptor->fd;
}

std::optional<QByteArray> KeptKernelFile::read() const
{
    const int fd = descriptor();
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    for (qsizetype capacity = initialCapacity; capacity <= largestCapacity; capacity *= 2) {
        content.resize(capacity);
        const ssize_t n = KernelFiles::readInto(fd, content.data(), std::size_t(capacity));
        if (n < 0)
            return std::nullopt;
        // The kernel renders such a file whole: a read that left room has all of it.
        if (n < capacity) {
            content.truncate(n);
            return content;
        }
    }
    return std::nullopt;
}

} // namespace zelvix::platform
