#include "SafetyError.h"

namespace zelvix {

SafetyError::SafetyError(Kind kind, QString description, QString path, QString resolved, int count)
    : UserFacingError(std::move(description)), m_kind(kind), m_path(std::move(path)),
      m_resolved(std::move(resolved)), m_count(count)
{
}

SafetyError SafetyError::sipProtectedPath(const QString& path)
{
    return SafetyError(
        Kind::sipProtectedPath,
        QStringLiteral("Ścieżka jest chroniona przez System Integrity Protection (SIP): ") + path, path);
}

SafetyError SafetyError::systemProtectedPath(const QString& path)
{
    return SafetyError(Kind::systemProtectedPath,
                       QStringLiteral("Operacja zablokowana: ścieżka należy do krytycznych zasobów "
                                      "systemowych macOS: ") +
                           path,
                       path);
}

SafetyError SafetyError::symlinkTraversalDetected(const QString& original, const QString& resolved)
{
    return SafetyError(Kind::symlinkTraversalDetected,
                       QStringLiteral("Wykryto niebezpieczne przekierowanie linku symbolicznego "
                                      "(Symlink Traversal): ") +
                           original + QStringLiteral(" \u2192 ") + resolved,
                       original, resolved);
}

SafetyError SafetyError::invalidPath(const QString& path)
{
    return SafetyError(
        Kind::invalidPath,
        QStringLiteral("Nieprawidłowa ścieżka pliku lub zawiera niedozwolone znaki NULL: ") + path, path);
}

SafetyError SafetyError::excessiveBatchCount(int count)
{
    return SafetyError(Kind::excessiveBatchCount,
                       QStringLiteral("Przekroczono bezpieczny limit jednorazowo przetwarzanych plików (") +
                           QString::number(count) + QLatin1Char(')'),
                       {}, {}, count);
}

} // namespace zelvix
