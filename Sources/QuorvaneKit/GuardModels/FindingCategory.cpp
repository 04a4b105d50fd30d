/*
 * Gives each finding category two texts, a stable key for storage and a Polish label for people,
 * and recovers a category from its key. The two switches are independent: a label can be reworded
 * without touching saved data, while a changed key cuts the link to everything saved under the old
 * one. Lookup walks allCases and compares against the key function, so a new category needs an
 * enumerator, an entry in allCases with the array size raised, a key and a label.
 */
#include "FindingCategory.h"

namespace zelvix::FindingCategories {

// Returns text that QStringLiteral builds at compile time, so a call does not allocate; this keeps
// the repeated calls made by fromRawValue cheap.
QString rawValue(FindingCategory category)
{
    // Leaving out a default branch lets a compiler with switch warnings on report a category that
    // has no key yet.
    switch (category) {
    case FindingCategory::userLaunchAgent:
        return QStringLiteral("userLaunchAgent");
    case FindingCategory::systemLaunchAgent:
        return QStringLiteral("systemLaunchAgent");
    case FindingCategory::systemLaunchDaemon:
        return QStringLiteral("systemLaunchDaemon");
    case FindingCategory::loginItem:
        return QStringLiteral("loginItem");
    case FindingCategory::cronJob:
        return QStringLiteral("cronJob");
    case FindingCategory::periodicScript:
        return QStringLiteral("periodicScript");
    case FindingCategory::shellProfile:
        return QStringLiteral("shellProfile");
    case FindingCategory::browserExtension:
        return QStringLiteral("browserExtension");
    case FindingCategory::malwareSignature:
        return QStringLiteral("malwareSignature");
    case FindingCategory::suspiciousEntropy:
        return QStringLiteral("suspiciousEntropy");
    // Not the same key as "invalidSignature" in CodeSignStatus; keys of the two enums cannot be
    // exchanged, and that text finds nothing here.
    case FindingCategory::invalidCodeSignature:
        return QStringLiteral("invalidCodeSignature");
    case FindingCategory::orphanedService:
        return QStringLiteral("orphanedService");
    case FindingCategory::authorizationPlugin:
        return QStringLiteral("authorizationPlugin");
    case FindingCategory::directoryServicePlugin:
        return QStringLiteral("directoryServicePlugin");
    case FindingCategory::eventRule:
        return QStringLiteral("eventRule");
    // The inner capitals belong to the key. Note the different spelling in "loginItem", where the
    // i is small; the exact comparison accepts neither variant for the other.
    case FindingCategory::logInOutHook:
        return QStringLiteral("logInOutHook");
    case FindingCategory::dylibInsert:
        return QStringLiteral("dylibInsert");
    case FindingCategory::dylibProxy:
        return QStringLiteral("dylibProxy");
    case FindingCategory::dockTilePlugin:
        return QStringLiteral("dockTilePlugin");
    case FindingCategory::suspiciousNetworkSocket:
        return QStringLiteral("suspiciousNetworkSocket");
    case FindingCategory::excessivePermission:
        return QStringLiteral("excessivePermission");
    case FindingCategory::hardwareAccessPrivacy:
        return QStringLiteral("hardwareAccessPrivacy");
    case FindingCategory::suspiciousProcessActivity:
        return QStringLiteral("suspiciousProcessActivity");
    case FindingCategory::preferencePane:
        return QStringLiteral("preferencePane");
    case FindingCategory::screenSaver:
        return QStringLiteral("screenSaver");
    case FindingCategory::audioPlugin:
        return QStringLiteral("audioPlugin");
    // The key has a small l although the label writes QuickLook, so "quickLookPlugin" would not be
    // recognized.
    case FindingCategory::quicklookPlugin:
        return QStringLiteral("quicklookPlugin");
    case FindingCategory::spotlightImporter:
        return QStringLiteral("spotlightImporter");
    case FindingCategory::systemExtension:
        return QStringLiteral("systemExtension");
    case FindingCategory::kernelExtension:
        return QStringLiteral("kernelExtension");
    case FindingCategory::startupScript:
        return QStringLiteral("startupScript");
    case FindingCategory::internetPlugin:
        return QStringLiteral("internetPlugin");
    case FindingCategory::appExtension:
        return QStringLiteral("appExtension");
    case FindingCategory::configurationProfile:
        return QStringLiteral("configurationProfile");
    case FindingCategory::dnsIntegrityThreat:
        return QStringLiteral("dnsIntegrityThreat");
    case FindingCategory::packedBinary:
        return QStringLiteral("packedBinary");
    case FindingCategory::rpathHijacking:
        return QStringLiteral("rpathHijacking");
    case FindingCategory::memoryWXViolation:
        return QStringLiteral("memoryWXViolation");
    case FindingCategory::quarantineUnsigned:
        return QStringLiteral("quarantineUnsigned");
    case FindingCategory::ransomwareActivity:
        return QStringLiteral("ransomwareActivity");
    case FindingCategory::usbRemovableThreat:
        return QStringLiteral("usbRemovableThreat");
    case FindingCategory::sudoersIntegrityViolation:
        return QStringLiteral("sudoersIntegrityViolation");
    case FindingCategory::privilegedHelperAbuse:
        return QStringLiteral("privilegedHelperAbuse");
    }
    // Only a value outside the enumerators gets here, for example a number cast to the enum. The
    // null string it yields is not a key, so it cannot be read back as a category.
    return {};
}

// Inverse of rawValue for every entry in allCases. Labels are not accepted: "cronJob" gives the
// category, "Zadanie harmonogramu (Cron Job)" gives nothing. The caller has to handle the empty
// result, which is also what an empty string or an unknown key produces.
std::optional<FindingCategory> fromRawValue(const QString& raw)
{
    // Tries the entries in order, at most 43 comparisons; "cronJob" matches on the fifth. A
    // category missing from allCases could be written but not read back. If the array had fewer
    // entries than its declared size, the rest would be zero, which is userLaunchAgent.
    for (FindingCategory category : allCases)
        if (rawValue(category) == raw)
            return category;
    return std::nullopt;
}

// Labels contain Polish letters, so the source has to be compiled as UTF-8 for them to come out
// right. Nothing here searches by label, which is why wording may change freely and need not be
// unique.
QString displayName(FindingCategory category)
{
    // Kept apart from the key switch, and likewise without a default, so that a missing label and
    // a missing key are each reported on their own.
    switch (category) {
    case FindingCategory::userLaunchAgent:
        return QStringLiteral("Agent użytkownika (LaunchAgent)");
    // Shares the bracketed LaunchAgent with the label above; only the leading words separate a
    // user's agent from a global one, so keep them when shortening.
    case FindingCategory::systemLaunchAgent:
        return QStringLiteral("Globalny agent systemu (LaunchAgent)");
    case FindingCategory::systemLaunchDaemon:
        return QStringLiteral("Demon systemowy (LaunchDaemon)");
    case FindingCategory::loginItem:
        return QStringLiteral("Element logowania (Login Item)");
    case FindingCategory::cronJob:
        return QStringLiteral("Zadanie harmonogramu (Cron Job)");
    case FindingCategory::periodicScript:
        return QStringLiteral("Skrypt okresowy (Periodic)");
    case FindingCategory::shellProfile:
        return QStringLiteral("Profil powłoki (Shell Startup)");
    case FindingCategory::browserExtension:
        return QStringLiteral("Rozszerzenie przeglądarki");
    case FindingCategory::malwareSignature:
        return QStringLiteral("Sygnatura złośliwego oprogramowania");
    case FindingCategory::suspiciousEntropy:
        return QStringLiteral("Podejrzana entropia / Obfuskacja");
    case FindingCategory::invalidCodeSignature:
        return QStringLiteral("Nieprawidłowy podpis cyfrowy");
    case FindingCategory::orphanedService:
        return QStringLiteral("Osierocona usługa w tle");
    case FindingCategory::authorizationPlugin:
        return QStringLiteral("Wtyczka autoryzacji (SecurityAgent)");
    case FindingCategory::directoryServicePlugin:
        return QStringLiteral("Wtyczka usług katalogowych");
    case FindingCategory::eventRule:
        return QStringLiteral("Reguła zdarzeń emond (Event Rule)");
    case FindingCategory::logInOutHook:
        return QStringLiteral("Skrypt logowania/wylogowania (Hook)");
    // One category stands for the inserted-library variable here, whereas DylibThreatCategory has
    // separate kinds for launch items and application bundles.
    case FindingCategory::dylibInsert:
        return QStringLiteral("Wstrzyknięcie biblioteki (DYLD_INSERT)");
    // Similar to the reexportProxy text of DylibThreatCategory but not equal to it. That text is a
    // stored key and this one is not, so do not copy one over the other.
    case FindingCategory::dylibProxy:
        return QStringLiteral("Biblioteka proxy / Hijacking (Dylib Proxy)");
    case FindingCategory::dockTilePlugin:
        return QStringLiteral("Wtyczka DockTile (Dock Tile Plugin)");
    case FindingCategory::suspiciousNetworkSocket:
        return QStringLiteral("Podejrzany nasłuch / połączenie sieciowe");
    case FindingCategory::excessivePermission:
        return QStringLiteral("Nadmiarowe uprawnienia TCC");
    case FindingCategory::hardwareAccessPrivacy:
        return QStringLiteral("Dostęp do kamery / mikrofonu");
    case FindingCategory::suspiciousProcessActivity:
        return QStringLiteral("Podejrzany proces / Anomalia RCE");
    case FindingCategory::preferencePane:
        return QStringLiteral("Panel preferencji (Preference Pane)");
    case FindingCategory::screenSaver:
        return QStringLiteral("Wygaszacz ekranu (Screen Saver)");
    case FindingCategory::audioPlugin:
        return QStringLiteral("Wtyczka audio (Audio HAL Plugin)");
    case FindingCategory::quicklookPlugin:
        return QStringLiteral("Wtyczka podglądu QuickLook (QuickLook Plugin)");
    case FindingCategory::spotlightImporter:
        return QStringLiteral("Importer wyszukiwania Spotlight (Spotlight Importer)");
    case FindingCategory::systemExtension:
        return QStringLiteral("Rozszerzenie systemowe (System Extension)");
    case FindingCategory::kernelExtension:
        return QStringLiteral("Rozszerzenie jądra (Kernel Extension kext)");
    // Names two startup mechanisms at once; text that must say which one was found needs its own
    // detail beside this label. The same holds for the labels that join MDM profile and CA
    // certificate, or DNS and the hosts file.
    case FindingCategory::startupScript:
        return QStringLiteral("Skrypt startowy systemu (Startup Item / rc.local)");
    case FindingCategory::internetPlugin:
        return QStringLiteral("Wtyczka internetowa (Internet Plug-In)");
    case FindingCategory::appExtension:
        return QStringLiteral("Rozszerzenie aplikacji (App Extension / PluginKit)");
    case FindingCategory::configurationProfile:
        return QStringLiteral("Profil konfiguracyjny MDM / Certyfikat CA");
    case FindingCategory::dnsIntegrityThreat:
        return QStringLiteral("Anomalia integralności DNS / Pliku hosts");
    case FindingCategory::packedBinary:
        return QStringLiteral("Spakowany plik Mach-O (UPX/MPRESS)");
    // Differs from the stored text of rpathHijackCandidate in DylibThreatCategory, which also
    // contains "/ Dylib"; the two are not interchangeable in lookups.
    case FindingCategory::rpathHijacking:
        return QStringLiteral("Podatność RPATH Hijacking");
    // W^X is the rule that memory may be writable or executable but not both at once; the
    // bracketed words spell out the two rights.
    case FindingCategory::memoryWXViolation:
        return QStringLiteral("Naruszenie W^X (Prawa zapisu i wykonania)");
    case FindingCategory::quarantineUnsigned:
        return QStringLiteral("Niepodpisany plik z kwarantanny sieciowej");
    case FindingCategory::ransomwareActivity:
        return QStringLiteral("Podejrzenie Ransomware / Masowe szyfrowanie");
    case FindingCategory::usbRemovableThreat:
        return QStringLiteral("Zagrożenie na nośniku USB / DMG");
    case FindingCategory::sudoersIntegrityViolation:
        return QStringLiteral("Naruszenie uprawnień /etc/sudoers lub root");
    case FindingCategory::privilegedHelperAbuse:
        return QStringLiteral("Podejrzany demon PrivilegedHelperTool");
    }
    // As in rawValue, reached only by a value that names no category; the caller then gets a null
    // string as the label.
    return {};
}

} // namespace zelvix::FindingCategories
