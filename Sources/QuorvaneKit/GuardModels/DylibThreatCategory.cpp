/*
 * Maps each kind of library injection to one fixed Polish text that serves as both stored form and
 * visible label, and finds the kind again from that text.
 */
#include "DylibThreatCategory.h"

namespace zelvix::DylibThreatCategories {

QString rawValue(DylibThreatCategory category)
{
    // Every character counts, accents and brackets included: once a text is edited, items saved
    // with the old one no longer match in fromRawValue.
    switch (category) {
    case DylibThreatCategory::envInsertLaunchItem:
        return QStringLiteral("Zmienna DYLD_INSERT w LaunchDaemon/Agent");
    case DylibThreatCategory::envInsertAppBundle:
        return QStringLiteral("Zmienna DYLD_INSERT w aplikacji (.app)");
    case DylibThreatCategory::loadedFromTemporaryDir:
        return QStringLiteral("Załadowana biblioteka z katalogu tymczasowego");
    case DylibThreatCategory::loadedUnsignedDylib:
        return QStringLiteral("Niepodpisana biblioteka w pamięci procesu");
    case DylibThreatCategory::reexportProxy:
        return QStringLiteral("Biblioteka proxy (LC_REEXPORT_DYLIB)");
    case DylibThreatCategory::rpathHijackCandidate:
        return QStringLiteral("Podatność RPATH / Dylib Hijacking");
    }
    return {};
}

std::optional<DylibThreatCategory> fromRawValue(const QString& raw)
{
    // "Biblioteka proxy (LC_REEXPORT_DYLIB)" matches on the fifth pass.
    for (DylibThreatCategory category : allCases)
        if (rawValue(category) == raw)
            return category;
    return std::nullopt;
}

// The label shown is the stored raw value itself.
QString displayName(DylibThreatCategory category)
{
    // Forwarding keeps label and stored form identical, so a separate wording for display has to
    // be introduced here, not in rawValue.
    return rawValue(category);
}

} // namespace zelvix::DylibThreatCategories
