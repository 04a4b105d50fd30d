/*
 * Reads small kernel text files whole and picks numbers out of them. The two `read` overloads
 * open, drain and close a file by path, and `readLine` and `readInteger` build on them. `readInto`
 * fills a caller's buffer from a descriptor that stays open, and `readAt` wraps it with an open
 * and a close. `parseInteger` and `keyedValue` work on text already in memory. Failure is an
 * absent value, or -1 from the two buffer readers.
 */
#include "KernelFiles.h"

#include <QFile>

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::platform::KernelFiles {

std::optional<QByteArray> read(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Files under /proc usually report a size of 0, so the content is collected in pieces until a
    // read returns nothing.
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(buffer, n);
    }
    ::close(fd);
    return out;
}

std::optional<QByteArray> read(const QString& path)
{
    return read(QFile::encodeName(path).constData());
}

// `pread` takes its offset from `total` and leaves the descriptor's own position alone, so a kept
// descriptor can be read repeatedly without seeking. A result equal to `capacity` may mean the
// file was cut off; `KeptKernelFile::read` then retries with twice the buffer.
ssize_t readInto(int fd, char* buffer, std::size_t capacity, std::optional<std::uint32_t>* owner)
{
    std::size_t total = 0;
    while (total < capacity) {
        const ssize_t n = ::pread(fd, buffer + total, capacity - total, off_t(total));
        if (n < 0 && errno == EINTR)
            continue;
        // An error after some bytes have arrived ends the loop and keeps those bytes.
        if (n < 0 && total == 0)
            return -1;
        if (n <= 0)
            break;
        total += std::size_t(n);
        if (total < capacity)
            break;
    }
    if (owner) {
        struct stat info
        {
        };
        // When `fstat` fails, `owner` keeps the value the caller gave it.
        if (::fstat(fd, &info) == 0)
            *owner = std::uint32_t(info.st_uid);
    }
    return ssize_t(total);
}

ssize_t readAt(int dirFd, const char* relative, char* buffer, std::size_t capacity,
               std::optional<std::uint32_t>* owner)
{
    const int fd = ::openat(dirFd, relative, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const ssize_t n = readInto(fd, buffer, capacity, owner);
    ::close(fd);
    return n;
}

std::optional<QString> readLine(const QString& path)
{
    auto content = read(path);
    if (!content)
        return std::nullopt;
    // Without a newline the whole content is the line; an empty file gives an empty text, not an
    // absent one.
    const qsizetype end = content->indexOf('\n');
    return QString::fromUtf8(end < 0 ? *content : content->left(end)).trimmed();
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    // `std::from_chars` accepts a minus sign but neither a plus sign nor leading blanks, so both
    // are skipped by hand. Text after the digits is ignored, and a number too large for 64 bits is
    // absent.
    if (i < text.size() && text[i] == '+')
        ++i;
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (ec != std::errc() || ptr == text.data() + i)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> readInteger(const QString& path)
{
    auto content = read(path);
    if (!content)
        return std::nullopt;
    return parseInteger(std::string_view(content->constData(), std::size_t(content->size())));
}

std::optional<std::uint64_t> keyedValue(const QByteArray& content, std::string_view key)
{
    const std::string_view all(content.constData(), std::size_t(content.size()));
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view line = all.substr(pos, end - pos);
        // The separator check keeps a key from matching a longer one: "Active" does not match
        // "Active(anon):". For "MemTotal:   1234 kB" the key has 8 characters, the scan starts at
        // 9, stops at 12 and yields 1234.
        if (line.size() > key.size() && line.substr(0, key.size()) == key &&
            (line[key.size()] == ':' || line[key.size()] == ' ' || line[key.size()] == '\t')) {
            std::size_t i = key.size() + 1;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ':'))
                ++i;
            std::uint64_t value = 0;
            const auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + line.size(), value);
            if (ec == std::errc() && ptr != line.data() + i)
                return value;
            // The first line with the key decides; a later one is not tried when this value is no
            // unsigned number.
            return std::nullopt;
        }
        pos = end + 1;
    }
    return std::nullopt;
}

} // namespace zelvix::platform::KernelFiles
