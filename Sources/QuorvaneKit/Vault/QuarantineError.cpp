/*
 * Builds the vault's errors: a kind selects the phrase, and the payload becomes the value in its
 * sentence. Plain text is wrapped as a sentence first, so both constructors end in the same one,
 * and naming() turns a file-system error into a kind with a path and reason.
 */
#include "QuarantineError.h"

#include "GuardSentence.h"
#include "SystemErrorText.h"

#include <cerrno>

namespace zelvix {
namespace {

GuardPhraseKind phraseOf(QuarantineError::Kind kind)
{
    switch (kind) {
    case QuarantineError::Kind::fileNotFound:
        return GuardPhraseKind::vaultFileNotFound;
    case QuarantineError::Kind::destinationExists:
        return GuardPhraseKind::vaultDestinationExists;
    case QuarantineError::Kind::permissionDenied:
        return GuardPhraseKind::vaultPermissionDenied;
    case QuarantineError::Kind::metadataCorrupted:
        return GuardPhraseKind::vaultMetadataCorrupted;
    case QuarantineError::Kind::privilegedOperationRequired:
        return GuardPhraseKind::vaultAdministratorRequired;
    case QuarantineError::Kind::ioError:
        // Leaves the switch for the general phrase below, which also covers a value outside the
        // enumeration.
        break;
    }
    return GuardPhraseKind::vaultIOError;
}

} // namespace

QuarantineError QuarantineError::naming(const platform::FileSystemError& error)
{
    const int number = error.errorNumber();
    // EEXIST ends as ioError here; restoreItem() raises destinationExists itself.
    const Kind kind = number == EACCES || number == EPERM ? Kind::permissionDenied
                      : number == ENOENT                  ? Kind::fileNotFound
                                                          : Kind::ioError;
    return QuarantineError(kind, pathAndReason(error.path(), number));
}

QString QuarantineError::pathAndReason(const QString& path, int errorNumber)
{
    return path + QStringLiteral(": ") + platform::systemErrorText(errorNumber);
}

QuarantineError::QuarantineError(Kind kind, const QString& payload)
    : QuarantineError(kind, GuardSentence::plain(payload))
{
}

// The base is initialised before the members, so its sentence copies the payload before the move
// into m_payload.
QuarantineError::QuarantineError(Kind kind, GuardSentence payload)
    : GuardSentenceError(GuardSentence::withValues(phraseOf(kind), {payload})), m_kind(kind),
      m_payload(std::move(payload))
{
}

} // namespace zelvix
