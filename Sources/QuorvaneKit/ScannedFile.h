#pragma once

#include "FileDigest.h"
#include "NativePath.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix {

/// One regular file read once, front to back, for every check of a scan that needs its
/// bytes: the leading bytes the selection, the text rules and the Mach-O inspection look at
/// are kept, and the SHA-256 of the whole content is taken on the way. Use it from one
/// thread at a time.
class ScannedFile
{
public:
    /// The file at the host path when it is a regular file (links followed) that opens; a
    /// folder, FIFO, socket or device gives nothing at once, never a blocking read.
    static std::optional<ScannedFile> open(const platform::NativePath& hostPath, qsizetype keptBytes);

    qint64 size() const { return m_file.size(); }
    /// The file that was opened (device and inode).
    platform::FileIdentity identity() const { return m_file.identity(); }
    /// Reads until at least `count` bytes are kept (fewer at the end of the file or of the
    /// kept bytes) and answers the kept bytes.
    const QByteArray& leading(qsizetype count);
    /// Reads the rest of the file: the kept bytes grow to `keptBytes`, the remainder is only
    /// digested. A read that fails ends the reading there; the digest then stays unknown.
    void readThrough();

    /// The first bytes of the file, at most `keptBytes`.
    const QByteArray& kept() const { return m_kept; }
    /// Whether the file had more bytes than are kept (known after `readThrough`).
    bool wasCut() const { return m_cut; }
    /// Whether the kept bytes are the whole content (after `readThrough`).
    bool keptWholeFile() const { return m_readToEnd && !m_cut; }
    /// Whether every byte was read (after `readThrough`); false when a read failed.
    bool readToEnd() const { return m_readToEnd; }
    /// Whether the kept bytes are what the file holds there: no read failed before they
    /// were all in (a failure further on leaves them sound).
    bool keptIsSound() const { return !m_failed || m_kept.size() == m_keptLimit; }
    /// The lower-case hexadecimal SHA-256 of the whole content, once read to its end.
    const std::optional<QString>& sha256() const { return m_sha256; }

private:
    ScannedFile(platform::RegularFile file, qsizetype keptBytes);
    /// Appends up to `count` more bytes to the kept ones; false at the end or on a failure.
    bool keepMore(qsizetype count);

    platform::RegularFile m_file;
    qsizetype m_keptLimit = 0;
    QByteArray m_kept;
    bool m_endSeen = false;
    bool m_failed = false;
    bool m_cut = false;
    bool m_readToEnd = false;
    std::optional<QString> m_sha256;
};

} // namespace zelvix
