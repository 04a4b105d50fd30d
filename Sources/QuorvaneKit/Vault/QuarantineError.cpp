#include "QuarantineError.h"

#include "SystemErrorText.h"

#include <cerrno>

namespace zelvix {
namespace {

QString fixedText(QuarantineError::Kind kind)
{
    switch (kind) {
    case QuarantineError::Kind::fileNotFound:
        return QStringLiteral("Plik nie został znaleziony: ");
    case QuarantineError::Kind::destinationExists:
        return QStringLiteral("Plik docelowy już istnieje: ");
    case QuarantineError::Kind::permissionDenied:
        return QStringLiteral("Brak uprawnień do operacji na pliku: ");
    case QuarantineError::Kind::metadataCorrupted:
        return QStringLiteral("Uszkodzone metadane kwarantanny: ");
    case QuarantineError::Kind::privilegedOperationRequired:
        return QStringLiteral("Wymagane uprawnienia administratora dla ścieżki: ");
    case QuarantineError::Kind::ioError:
        return QStringLiteral("Błąd wejścia/wyjścia: ");
    }
    return {};
}

} // namespace

QuarantineError QuarantineError::naming(const platform::FileSystemError& error)
{
    const int number = error.errorNumber();
    const Kind kind = number == EACCES || number == EPERM ? Kind::permissionDenied
                      : number == ENOENT                  ? Kind::fileNotFound
                                                          : Kind::ioError;
    return QuarantineError(kind, pathAndReason(error.path(), number));
}

QString QuarantineError::pathAndReason(const QString& path, int errorNumber)
{
    return path + QStringLiteral(": ") + platform::systemErrorText(errorNumber);
}

QuarantineError::QuarantineError(Kind kind, QString payload)
    : UserFacingError(fixedText(kind) + payload), m_kind(kind), m_payload(std::move(payload))
{
}

} // namespace zelvix
