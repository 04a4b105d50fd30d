#pragma once

#include "NativePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <utility>

namespace zelvix::platform::detail {

/// A folder a walk has opened and is still to list: its descriptor (closed with it), its path
/// and its own `statx` (to tell a mount below it by). Movable, not copyable.
struct OpenFolder
{
    int fd = -1;
    NativePath path;
    struct statx self{};

    OpenFolder() = default;
    OpenFolder(int descriptor, NativePath at, const struct statx& st) : fd(descriptor), path(std::move(at)), self(st) {}
    OpenFolder(OpenFolder&& other) noexcept : fd(std::exchange(other.fd, -1)), path(std::move(other.path)), self(other.self)
    {
    }
    OpenFolder& operator=(OpenFolder&& other) noexcept
    {
        std::swap(fd, other.fd);
        path = std::move(other.path);
        self = other.self;
        return *this;
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

/// Calls `visit(const dirent64&)` for each entry of the folder open as `fd` ("." and ".."
/// included), listed with `getdents64` into `buffer` of `size` bytes, until the listing ends or
/// fails.
template <typename Visit>
void eachListedEntry(int fd, char* buffer, std::size_t size, Visit&& visit)
{
    for (;;) {
        const ssize_t read = ::getdents64(fd, buffer, size);
        if (read <= 0)
            return;
        for (ssize_t at = 0; at < read;) {
            const auto* d = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += d->d_reclen;
            visit(*d);
        }
    }
}

} // namespace zelvix::platform::detail
