/*
 * Gives each scan phase its coded name and its Polish text, and finds the phase for a coded name.
 * The lookup compares with what rawValue returns, so renaming a phase there also changes which
 * text can be read back. Neither switch has a default branch, which lets compilers warn when a new
 * phase is not handled.
 */
#include "ScanPhase.h"

namespace zelvix::ScanPhases {

QString rawValue(ScanPhase phase)
{
    switch (phase) {
    case ScanPhase::idle:
        return QStringLiteral("idle");
    case ScanPhase::preparing:
        return QStringLiteral("preparing");
    case ScanPhase::enumeratingPersistence:
        return QStringLiteral("enumeratingPersistence");
    case ScanPhase::validatingSignatures:
        return QStringLiteral("validatingSignatures");
    case ScanPhase::evaluatingSignatures:
        return QStringLiteral("evaluatingSignatures");
    case ScanPhase::scanningFileSystem:
        return QStringLiteral("scanningFileSystem");
    case ScanPhase::finalizing:
        return QStringLiteral("finalizing");
    case ScanPhase::completed:
        return QStringLiteral("completed");
    case ScanPhase::cancelled:
        return QStringLiteral("cancelled");
    case ScanPhase::failed:
        return QStringLiteral("failed");
    }
    // Reached only by a value outside the enum, such as one made by a cast; it gives a null
    // string.
    return {};
}

std::optional<ScanPhase> fromRawValue(const QString& raw)
{
    // Walks the header's list, so a phase missing from it would encode but never be found here.
    // The names are all distinct, so the first match is the only one; "Failed" matches nothing.
    for (ScanPhase phase : allCases)
        if (rawValue(phase) == raw)
            return phase;
    return std::nullopt;
}

QString displayName(ScanPhase phase)
{
    switch (phase) {
    case ScanPhase::idle:
        return QStringLiteral("Gotowy do skanowania");
    case ScanPhase::preparing:
        return QStringLiteral("Przygotowywanie bazy...");
    case ScanPhase::enumeratingPersistence:
        return QStringLiteral("Weryfikacja autostartu i persystencji...");
    case ScanPhase::validatingSignatures:
        return QStringLiteral("Sprawdzanie podpisów cyfrowych...");
    case ScanPhase::evaluatingSignatures:
        return QStringLiteral("Analiza sygnatur i reguł YARA...");
    case ScanPhase::scanningFileSystem:
        return QStringLiteral("Głębokie skanowanie plików...");
    case ScanPhase::finalizing:
        return QStringLiteral("Finalizowanie raportu...");
    case ScanPhase::completed:
        return QStringLiteral("Skanowanie zakończone pomyślnie");
    case ScanPhase::cancelled:
        return QStringLiteral("Skanowanie anulowane");
    case ScanPhase::failed:
        return QStringLiteral("Wystąpił błąd podczas skanowania");
    }
    // As in rawValue, an unlisted value gives a null string, not a substitute phrase.
    return {};
}

} // namespace zelvix::ScanPhases
