/*
 * Builds a FileStamp from the device, inode, size, modification time and status change time that
 * stat reports for a path, or fstat for an open file.
 */
#include "FileStamp.h"

#include "RegularFile.h"

#include <QFile>

#include <sys/stat.h>

namespace zelvix::platform {
namespace {

// Whole seconds are widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
std::int64_t nanoseconds(const struct timespec& time)
{
    return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileStamp stampOf(const struct stat& st)
{
    return FileStamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                     nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

} // namespace

std::optional<FileStamp> FileStamp::of(const QString& path)
{
    return of(NativePath::fromText(path));
}

std::optional<FileStamp> FileStamp::of(const NativePath& path)
{
    struct stat st
    {
    };
    // stat follows symbolic links, so a link gives its target's stamp and a dangling link gives
    // nullopt.
    if (::stat(path.data(), &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

FileStamp FileStamp::of(const RegularFile& file)
{
    struct stat st
    {
    };
    // Failure here yields a default-built stamp, since this overload has no empty result to
    // return.
    if (::fstat(file.descriptor(), &st) != 0)
        return FileStamp{};
    return stampOf(st);
}

} // namespace zelvix::platform
