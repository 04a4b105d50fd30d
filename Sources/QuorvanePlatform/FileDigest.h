#pragma once

#include "NativePath.h"

#include <QByteArrayView>
#include <QString>

namespace zelvix::platform {

class RegularFile;

/// Message digests of files and bytes as lower-case hexadecimal text (OpenSSL EVP). Files are
/// read in pieces of 65,536 bytes, so any size costs the same memory. Any thread. A file
/// that cannot be opened or read throws `FileSystemError`.
namespace FileDigest {

enum class Algorithm { sha256, md5 };

/// The digest of the regular file at `path` (links followed; anything else throws at once).
QString ofFile(Algorithm algorithm, const QString& path);
/// The digest of what is left of an open file, from its current position to its end.
QString ofFile(Algorithm algorithm, RegularFile& file);
/// The digest of the file a path names by its bytes.
QString ofFile(Algorithm algorithm, const NativePath& path);
QString ofBytes(Algorithm algorithm, QByteArrayView bytes);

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
