#pragma once

#include "FileSystemError.h"
#include "GuardSentenceError.h"

#include <QString>

namespace zelvix {

/// Why the quarantine vault refused or failed an operation: one of the kit's vault errors
/// with its payload as the value (`sentence()`; the description is its Polish text).
class QuarantineError : public GuardSentenceError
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

    /// The payload as plain text (a path, "<path>: <reason>").
    QuarantineError(Kind kind, const QString& payload);
    /// The payload as one of the kit's own sentences (a move that failed, a payload missing).
    QuarantineError(Kind kind, GuardSentence payload);

    /// A refused or failed file-system call, told with the path it failed on and the system's
    /// reason: `permissionDenied` for EACCES and EPERM, `fileNotFound` for ENOENT, else `ioError`.
    static QuarantineError naming(const platform::FileSystemError& error);
    /// "<path>: <the system's text for the error>".
    static QString pathAndReason(const QString& path, int errorNumber);

    Kind kind() const { return m_kind; }
    /// The payload's Polish text.
    QString payload() const { return m_payload.polish(); }

    friend bool operator==(const QuarantineError& a, const QuarantineError& b)
    {
        return a.m_kind == b.m_kind && a.m_payload == b.m_payload;
    }

private:
    Kind m_kind;
    GuardSentence m_payload;
};

} // namespace zelvix
