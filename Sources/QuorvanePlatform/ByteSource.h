#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace zelvix::platform {

class RegularFile;

/// Random-access bytes: a file read piece by piece, or bytes in memory. Reads past the end
/// return fewer bytes. Failures of the file throw `FileSystemError`.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual std::int64_t size() const = 0;
    /// At most `length` bytes from `offset` (fewer at the end, none past it).
    virtual QByteArray read(std::int64_t offset, std::int64_t length) const = 0;
};

/// Bytes in memory; the view must outlive the source.
class MemoryByteSource final : public ByteSource
{
public:
    explicit MemoryByteSource(QByteArrayView bytes) : m_bytes(bytes) {}
    std::int64_t size() const override { return m_bytes.size(); }
    QByteArray read(std::int64_t offset, std::int64_t length) const override;

private:
    QByteArrayView m_bytes;
};

/// An open regular file, read with positioned reads; the file must outlive the source.
class FileByteSource final : public ByteSource
{
public:
    explicit FileByteSource(const RegularFile& file);
    std::int64_t size() const override { return m_size; }
    QByteArray read(std::int64_t offset, std::int64_t length) const override;

private:
    const RegularFile& m_file;
    std::int64_t m_size;
};

/// A window [offset, offset + length) of another source, seen from 0 (a slice of a fat
/// file). The window is cut at the end of the underlying source.
class ByteSourceWindow final : public ByteSource
{
public:
    ByteSourceWindow(const ByteSource& source, std::int64_t offset, std::int64_t length);
    std::int64_t size() const override { return m_length; }
    QByteArray read(std::int64_t offset, std::int64_t length) const override;

private:
    const ByteSource& m_source;
    std::int64_t m_offset;
    std::int64_t m_length;
};

} // namespace zelvix::platform
