#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <QUrl>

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

    /// The path a local-file URL names, its percent-encoded bytes taken as they are (a URL from
    /// a drop or a portal keeps a name that is not UTF-8 that way); absent for any other URL.
    static std::optional<NativePath> fromLocalFileUrl(const QUrl& url);
    /// A "file:" URL whose percent-encoded path is exactly these bytes (the way back of
    /// `fromLocalFileUrl`, and what a file manager is handed).
    QUrl toLocalFileUrl() const;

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

    /// A text that names these bytes and no other path, for a row's identity (never for
    /// showing): the exact text when there is one, else the "file:" URL of the bytes, which no
    /// absolute text path starts like.
    QString identifier() const;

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
