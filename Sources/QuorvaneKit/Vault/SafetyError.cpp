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

SafetyError SafetyError::operatingSystemPath(const QString& path)
{
    return SafetyError(
        Kind::operatingSystemPath,
        QStringLiteral("Operacja zablokowana: ścieżka należy do plików systemu operacyjnego: ") + path, path);
}

SafetyError SafetyError::protectedFolder(const QString& path)
{
    return SafetyError(Kind::protectedFolder,
                       QStringLiteral("Operacja zablokowana: folder jest chroniony jako całość "
                                      "(jego zawartość nie jest): ") +
                           path,
                       path);
}

SafetyError SafetyError::applicationDataPath(const QString& path)
{
    return SafetyError(
        Kind::applicationDataPath,
        QStringLiteral("Operacja zablokowana: ścieżka należy do danych aplikacji Zelvix: ") + path, path);
}

SafetyError SafetyError::otherUsersItem(const QString& path)
{
    return SafetyError(Kind::otherUsersItem,
                       QStringLiteral("Operacja zablokowana: element we wspólnym folderze należy do "
                                      "innego użytkownika: ") +
                           path,
                       path);
}

SafetyError SafetyError::persistenceDestination(const QString& path)
{
    return SafetyError(Kind::persistenceDestination,
                       QStringLiteral("Operacja zablokowana: przywrócenie trafiłoby do miejsca "
                                      "automatycznego uruchamiania, z którego plik nie pochodzi: ") +
                           path,
                       path);
}

} // namespace zelvix
