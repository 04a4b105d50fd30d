#pragma once

#include "NativePath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace zelvix::platform {

class RegularFile;

/// Message digests of files and bytes as lower-case hexadecimal text, or as their own bytes for
/// comparing (OpenSSL EVP). Files are
/// read in pieces of 65,536 bytes, so any size costs the same memory. Any thread. A file
/// that cannot be opened or read throws `FileSystemError`.
namespace FileDigest {

enum class Algorithm { sha256, md5 };

/// A digest fed piece by piece, for a reader that has other uses for the same bytes (the
/// deep scan digests a file and matches its rules from one read). `path` names the file in
/// the errors. Throws `FileSystemError` (ENOMEM) when the library fails.
class Running
{
public:
    Running(Algorithm algorithm, const QString& path);
    ~Running();
    Running(Running&&) noexcept;
    Running& operator=(Running&&) noexcept;

    void add(QByteArrayView bytes);
    /// The lower-case hexadecimal digest of everything added; call it once.
    QString hex();
    /// The digest's own bytes (16 for MD5, 32 for SHA-256), for a caller that compares
    /// digests rather than shows them; call it, or `hex`, once.
    QByteArray bytes();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

/// The digest of the regular file at `path` (links followed; anything else throws at once).
QString ofFile(Algorithm algorithm, const QString& path);
/// The digest of what is left of an open file, from its current position to its end.
QString ofFile(Algorithm algorithm, RegularFile& file);
/// The digest of the file a path names by its bytes.
QString ofFile(Algorithm algorithm, const NativePath& path);
QString ofBytes(Algorithm algorithm, QByteArrayView bytes);
/// The digests' own bytes, as `Running::bytes` gives them.
QByteArray bytesOfFile(Algorithm algorithm, RegularFile& file);
QByteArray bytesOfBytes(Algorithm algorithm, QByteArrayView bytes);

inline QString sha256(const QString& path)
{
    return ofFile(Algorithm::sha256, path);
}
inline QString md5(const QString& path)
{
    return ofFile(Algorithm::md5, path);
}

} // namespace FileDigest

} // namespace zelvix::platform
