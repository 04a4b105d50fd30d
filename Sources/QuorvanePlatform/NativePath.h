#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <optional>

namespace zelvix::platform {

/// A path as the file system stores it: bytes, which need not be UTF-8 and may hold any byte
/// but NUL (line breaks included). Every action on a file the user picked from a listing takes
/// one of these, so it acts on the very bytes that were listed; the text form is for showing.
/// The path is logical (see `HostPaths`): map it at the I/O call. A plain value; any thread.
class NativePath
{
public:
    NativePath() = default;
    explicit NativePath(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    /// A path the application composed itself as text (a configured folder, a fixed place).
    static NativePath fromText(const QString& path);

    /// The bytes as stored, for the I/O call (`bytes().constData()` is NUL-terminated).
    const QByteArray& bytes() const { return m_bytes; }
    const char* data() const { return m_bytes.constData(); }
    bool isEmpty() const { return m_bytes.isEmpty(); }

    /// The path for showing and matching: a byte sequence that is not UTF-8 shows as U+FFFD, so
    /// two different paths may show alike. Never turn this back into a path to act on.
    QString displayText() const;
    /// The text that encodes back to exactly these bytes; absent when there is none (the bytes
    /// are not UTF-8).
    std::optional<QString> exactText() const;
    /// True when `exactText` exists: the path can travel as text without loss.
    bool isExactText() const { return exactText().has_value(); }

    /// The last component's bytes ("" for "/" or an empty path).
    QByteArray fileName() const;
    /// The last component for showing.
    QString displayName() const;
    /// Everything before the last component ("/" for a top-level entry, empty when there is
    /// no slash).
    NativePath parentPath() const;
    /// This folder joined with one more component.
    NativePath child(const QByteArray& name) const;
    /// True when `ancestor` is this path or one of the folders above it.
    bool isWithin(const NativePath& ancestor) const;

    friend bool operator==(const NativePath& a, const NativePath& b) { return a.m_bytes == b.m_bytes; }
    /// Byte order, for sorted containers.
    friend bool operator<(const NativePath& a, const NativePath& b) { return a.m_bytes < b.m_bytes; }

private:
    QByteArray m_bytes;
};

inline size_t qHash(const NativePath& path, size_t seed = 0)
{
    return qHash(path.bytes(), seed);
}

} // namespace zelvix::platform

template <>
struct std::hash<zelvix::platform::NativePath>
{
    size_t operator()(const zelvix::platform::NativePath& path) const noexcept
    {
        return qHash(path.bytes());
    }
};
