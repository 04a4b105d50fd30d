#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace zelvix::platform {

/// Small readers for the kernel's text files under /proc and /sys: one read call into
/// a buffer, no Qt I/O machinery, so a process-table walk stays cheap.
namespace KernelFiles {

/// The whole file, or absent when it cannot be opened or read.
std::optional<QByteArray> read(const QString& path);
std::optional<QByteArray> read(const char* path);

/// Reads from the start of an open file into `buffer`; the byte count, or -1 when the
/// first read fails (a process's file once the process has ended). The kernel renders a
/// process's small files in one piece, so a read that leaves room in the buffer has the
/// whole file and no second read is spent on the end. `owner`, when given, receives the
/// file's owner (a process's files belong to the user its folder does).
ssize_t readInto(int fd, char* buffer, std::size_t capacity, std::optional<std::uint32_t>* owner = nullptr);
/// `readInto` for a file relative to a folder descriptor (or AT_FDCWD), opened and closed
/// here; -1 also when it cannot be opened.
ssize_t readAt(int dirFd, const char* relative, char* buffer, std::size_t capacity,
               std::optional<std::uint32_t>* owner = nullptr);

/// The file's first line as a trimmed text.
std::optional<QString> readLine(const QString& path);

/// The file read as one decimal integer (leading/trailing white space allowed).
std::optional<std::int64_t> readInteger(const QString& path);

/// A decimal (optionally signed) integer at the start of `text`; absent when none.
std::optional<std::int64_t> parseInteger(std::string_view text);

/// The value of a "Key:   1234 kB" style line in a key/value file, as written (no unit
/// conversion). Absent when the key is missing.
std::optional<std::uint64_t> keyedValue(const QByteArray& content, std::string_view key);

} // namespace KernelFiles

} // namespace zelvix::platform
