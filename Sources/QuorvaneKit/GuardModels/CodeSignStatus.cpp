/*
 * Turns a code-signature status into its stored key, its Polish label and a yes-or-no trust
 * answer, and turns a stored key back into a status. The functions share no state. Reading goes
 * through the writing function, so each key is spelled in one place; labels go one way only.
 */
#include "CodeSignStatus.h"

namespace zelvix::CodeSignStatuses {

QString rawValue(CodeSignStatus status)
{
    // There is no default branch, so a compiler with switch warnings on points out a status added
    // without a key.
    switch (status) {
    case CodeSignStatus::appleSystem:
        return QStringLiteral("appleSystem");
    case CodeSignStatus::appStore:
        return QStringLiteral("appStore");
    case CodeSignStatus::developerIDNotarized:
        return QStringLiteral("developerIDNotarized");
    case CodeSignStatus::developerIDUnnotarized:
        return QStringLiteral("developerIDUnnotarized");
    case CodeSignStatus::adHoc:
        return QStringLiteral("adHoc");
    case CodeSignStatus::selfSigned:
        return QStringLiteral("selfSigned");
    case CodeSignStatus::invalidSignature:
        return QStringLiteral("invalidSignature");
    case CodeSignStatus::unsigned_:
        return QStringLiteral("unsigned");
    }
    // Reached only for a value outside the enumerators, such as one made by a cast; yields a null
    // string.
    return {};
}

std::optional<CodeSignStatus> fromRawValue(const QString& raw)
{
    // Linear search: "appStore" fails against "appleSystem" and matches on the second pass. An
    // empty string matches nothing, because no key is empty.
    for (CodeSignStatus status : allCases)
        if (rawValue(status) == raw)
            return status;
    return std::nullopt;
}

QString displayName(CodeSignStatus status)
{
    switch (status) {
    case CodeSignStatus::appleSystem:
        return QStringLiteral("Apple System (Zaufany)");
    case CodeSignStatus::appStore:
        return QStringLiteral("Mac App Store (Zaufany)");
    // Counts as trusted in isTrusted too, though this label says notarized rather than trusted.
    case CodeSignStatus::developerIDNotarized:
        return QStringLiteral("Developer ID (Notaryzowany)");
    case CodeSignStatus::developerIDUnnotarized:
        return QStringLiteral("Developer ID (Brak notaryzacji)");
    case CodeSignStatus::adHoc:
        return QStringLiteral("Podpis ad-hoc (Lokalny)");
    case CodeSignStatus::selfSigned:
        return QStringLiteral("Certyfikat własny (Niezaufany)");
    case CodeSignStatus::invalidSignature:
        return QStringLiteral("Uszkodzona sygnatura (Zagrożenie!)");
    case CodeSignStatus::unsigned_:
        return QStringLiteral("Brak podpisu cyfrowego");
    }
    return {};
}

bool isTrusted(CodeSignStatus status)
{
    // Lists what is accepted, so a status added later is untrusted until it is named here.
    return status == CodeSignStatus::appleSystem || status == CodeSignStatus::appStore ||
           status == CodeSignStatus::developerIDNotarized;
}

} // namespace zelvix::CodeSignStatuses
