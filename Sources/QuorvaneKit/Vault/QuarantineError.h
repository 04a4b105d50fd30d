#pragma once

#include "FileSystemError.h"
#include "UserFacingError.h"

#include <QString>

namespace zelvix {

/// Why the quarantine vault refused or failed an operation: a fixed Polish text followed
/// by the payload.
class QuarantineError : public UserFacingError
{
public:
    enum class Kind {
        fileNotFound,
        destinationExists,
        permissionDenied,
        metadataCorrupted,
        privilegedOperationRequired,
        ioError,
    };

    QuarantineError(Kind kind, QString payload);

    /// A refused or failed file-system call, told with the path it failed on and the system's
    /// reason: `permissionDenied` for EACCES and EPERM, `fileNotFound` for ENOENT, else `ioError`.
    static QuarantineError naming(const platform::FileSystemError& error);
    /// "<path>: <the system's text for the error>".
    static QString pathAndReason(const QString& path, int errorNumber);

    Kind kind() const { return m_kind; }
    const QString& payload() const { return m_payload; }

    friend bool operator==(const QuarantineError& a, const QuarantineError& b)
    {
        return a.m_kind == b.m_kind && a.m_payload == b.m_payload;
    }

private:
    Kind m_kind;
    QString m_payload;
};

} // namespace zelvix
