#pragma once

#include <QString>
#include <QStringList>

namespace zelvix {

// The audit report's fixed texts: each case, the suffix of its text key ("auditReport" + suffix)
// and its Polish wording. "%@" marks where a value goes, filled in order. The application words
// the same texts in the interface language.
#define ZELVIX_GUARD_AUDIT_TEXTS(X) \
    X(title, Title, "# Raport Audytu Bezpieczeństwa — Zelvix Guard") \
    X(generatedAt, GeneratedAt, "**Data wygenerowania:** %@") \
    X(workstation, Workstation, "**Stacja robocza:** %@") \
    X(unnamedComputer, UnnamedComputer, "Mac") \
    X(operatingSystem, OperatingSystem, "**System operacyjny:** %@ (%@)") \
    X(engine, Engine, "**Silnik ochronny:** Zelvix Guard Engine (Multi-Shield Architecture)") \
    X(footer, Footer, "*Wygenerowano automatycznie przez Zelvix Guard Enterprise Security Center.*") \
    X(desktopMissing, DesktopMissing, "Nie znaleziono folderu Biurka: %@") \
    X(yes, Yes, "TAK") \
    X(no, No, "NIE") \
    X(none, None, "Brak") \
    X(unknown, Unknown, "Nieznany") \
    X(shieldActive, ShieldActive, "AKTYWNA") \
    X(shieldOff, ShieldOff, "WYŁĄCZONA") \
    X(shieldsHeading, ShieldsHeading, "## 1. Status Aktywnych Tarcz Ochronnych") \
    X(shieldsHeader, ShieldsHeader, "| Tarcza Bezpieczeństwa | Status | Opis |") \
    X(persistenceShield, PersistenceShield, "**Strażnik Persystencji (FSEvents)**") \
    X(persistenceShieldText, PersistenceShieldText, "Monitorowanie LaunchAgents, LaunchDaemons i wstrzyknięć w czasie rzeczywistym") \
    X(hardwareShield, HardwareShield, "**Strażnik Sprzętu AV**") \
    X(hardwareShieldText, HardwareShieldText, "Ochrona mikrofonu (CoreAudio) i kamery (AVFoundation) przed podsłuchem") \
    X(socketShield, SocketShield, "**Inspektor Gniazd Sieciowych**") \
    X(socketShieldText, SocketShieldText, "Ciągła inspekcja połączeń procesów, nasłuchujących portów i reverse shelli") \
    X(activeThreats, ActiveThreats, "**Aktywne Wykryte Zagrożenia**") \
    X(activeThreatsText, ActiveThreatsText, "Liczba nieodizolowanych zagrożeń w systemie") \
    X(sessionHeading, SessionHeading, "## 2. Podsumowanie Ostatniego Skanowania") \
    X(noSession, NoSession, "*Brak zarejestrowanej sesji skanowania w bieżącym uruchomieniu.*") \
    X(scanDate, ScanDate, "- **Data skanowania:** %@") \
    X(scanDuration, ScanDuration, "- **Czas trwania:** %@ s") \
    X(scannedItems, ScannedItems, "- **Przeskanowane elementy:** %@") \
    X(anomalies, Anomalies, "- **Wykryte anomalie:** %@") \
    X(findingsHeading, FindingsHeading, "### Lista Wykryć") \
    X(noFindings, NoFindings, "*Nie wykryto żadnych aktywnych zagrożeń ani nieautoryzowanych wektorów persystencji.*") \
    X(findingsHeader, FindingsHeader, "| Poziom | Tytuł | Ścieżka | Silnik Detekcji |") \
    X(quarantineHeading, QuarantineHeading, "## 3. Bezpieczny Magazyn Kwarantanny (Quarantine Vault)") \
    X(quarantineCount, QuarantineCount, "Liczba unieszkodliwionych obiektów w kwarantannie: %@") \
    X(quarantineEmpty, QuarantineEmpty, "*Magazyn kwarantanny jest pusty.*") \
    X(quarantineHeader, QuarantineHeader, "| Zagrożenie | Oryginalna Ścieżka | SHA256 | Data Izolacji |") \
    X(extensionsHeading, ExtensionsHeading, "## 4. Audyt Rozszerzeń Przeglądarek Internetowych") \
    X(extensionsCount, ExtensionsCount, "Liczba zbadanych wtyczek: %@") \
    X(noExtensions, NoExtensions, "*Brak zainstalowanych wtyczek w obsługiwanych przeglądarkach.*") \
    X(fullAccessRisk, FullAccessRisk, "TAK (Ryzyko)") \
    X(extensionSuspicious, ExtensionSuspicious, "**PODEJRZANA**") \
    X(extensionSafe, ExtensionSafe, "Bezpieczna") \
    X(extensionsHeader, ExtensionsHeader, "| Przeglądarka | Wtyczka | Wersja | Dostęp do Całej Sieci (<all_urls>) | Status |") \
    X(permissionsHeading, PermissionsHeading, "## 5. Audyt Bazy Uprawnień Prywatności macOS (TCC)") \
    X(permissionsCount, PermissionsCount, "Zarejestrowane uprawnienia aplikacji do wrażliwych zasobów systemowych: %@") \
    X(noPermissions, NoPermissions, "*Brak wpisów lub brak uprawnienia Pełnego Dostępu do Dysku dla Zelvix.*") \
    X(permissionsHeader, PermissionsHeader, "| Usługa | Identyfikator Aplikacji | Status Podpisu | Zezwolono |") \
    X(morePermissions, MorePermissions, "*... oraz %@ innych uprawnień w bazie com.apple.TCC.*") \
    X(socketsHeading, SocketsHeading, "## 6. Aktywne Połączenia Sieciowe i Gniazda Procesów") \
    X(socketsCount, SocketsCount, "Liczba aktualnie monitorowanych gniazd: %@") \
    X(noSockets, NoSockets, "*Brak aktywnych połączeń sieciowych lub trwa inspekcja.*") \
    X(socketThreat, SocketThreat, "**ZAGROŻENIE**") \
    X(socketNormal, SocketNormal, "Normalny") \
    X(socketsHeader, SocketsHeader, "| Proces | PID | Protokół | Adres Lokalny | Adres Zdalny | Stan | Ocena |") \
    X(moreSockets, MoreSockets, "*... oraz %@ innych gniazd procesów.*") \
    X(hardeningHeading, HardeningHeading, "## 7. Ocena Utwardzenia Konfiguracji Systemu (Hardening Benchmark)") \
    X(hardeningScore, HardeningScore, "Wynik utwardzenia systemu: **%@/100 pkt** (Ocena: **%@**)") \
    X(hardeningPassed, HardeningPassed, "Spełnione testy bezpieczeństwa: **%@ / %@**") \
    X(hardeningUnavailable, HardeningUnavailable, "Niedostępne w tym systemie: **%@**") \
    X(hardeningCheckUnavailable, HardeningCheckUnavailable, "niedostępne w tym systemie") \
    X(hardeningCheckPassed, HardeningCheckPassed, "✅ Spełniony") \
    X(hardeningCheckFailed, HardeningCheckFailed, "❌ ZALECANA AKCJA") \
    X(hardeningHeader, HardeningHeader, "| Mechanizm Bezpieczeństwa | Kategoria | Stan | Rekomendacja |") \
    X(librariesHeading, LibrariesHeading, "## 8. Audyt Wstrzyknięć Dylib i Wektorów DYLD") \
    X(librariesScanned, LibrariesScanned, "Przeanalizowane obiekty i biblioteki: %@") \
    X(librariesSuspicious, LibrariesSuspicious, "Wykryte podejrzane wstrzyknięcia i biblioteki proxy: %@") \
    X(noLibraryThreats, NoLibraryThreats, "*Nie wykryto żadnych manipulacji DYLD_INSERT_LIBRARIES ani podejrzanych bibliotek proxy w pamięci procesów.*") \
    X(librariesHeader, LibrariesHeader, "| Kategoria | Obiekt | Ścieżka | Zagrożenie |") \
    X(profilesHeading, ProfilesHeading, "## 9. Profile Konfiguracyjne MDM i Certyfikaty Główne (MDM & Root CA Audit)") \
    X(profilesCount, ProfilesCount, "Łączna liczba zainstalowanych profili: %@") \
    X(profilesMDM, ProfilesMDM, "Zarządzanie MDM aktywne: %@") \
    X(profilesRootCA, ProfilesRootCA, "Certyfikaty główne (Root CA) obecne: %@") \
    X(profilesProxy, ProfilesProxy, "Wymuszone globalne proxy HTTP: %@") \
    X(profilesDNS, ProfilesDNS, "Zarządzany serwer DNS: %@") \
    X(detected, Detected, "⚠️ WYKRYTO") \
    X(noSuspiciousProfiles, NoSuspiciousProfiles, "*Brak podejrzanych profili wymuszających podsłuch SSL lub przekierowania proxy.*") \
    X(unknownOrganization, UnknownOrganization, "Nieznana") \
    X(profilesHeader, ProfilesHeader, "| Identyfikator | Nazwa Profilu | Organizacja | Zagrożenie |") \
    X(networkHeading, NetworkHeading, "## 10. Integralność Sieci, Resolverów DNS i Pliku hosts (DNS & Network Integrity)") \
    X(hostsFile, HostsFile, "Status pliku `/etc/hosts`: %@") \
    X(hostsClean, HostsClean, "✅ Czysty (brak blokad)") \
    X(hostsTampered, HostsTampered, "⚠️ WYKRYTO ZAKŁÓCENIA") \
    X(dnsServers, DnsServers, "Aktywne serwery DNS w systemie: %@") \
    X(arpSpoofing, ArpSpoofing, "Podsłuch tablicy ARP (ARP Spoofing): %@") \
    X(arpAttack, ArpAttack, "🚨 MOŻLIWY ATAK MITM") \
    X(noAnomalies, NoAnomalies, "Brak anomalii") \
    X(networkIntact, NetworkIntact, "*Wszystkie zapytania DNS i konfiguracja sieciowa wykazują pełną integralność.*") \
    X(networkHeader, NetworkHeader, "| Tytuł Zagrożenia | Domena / Adres | Priorytet | Opis Techniczny |") \
    X(hardwareHeading, HardwareHeading, "## 11. Ochrona Sprzętowa Peryferiów AV (Hardware Shield)") \
    X(cameras, Cameras, "Podłączone kamery: %@") \
    X(microphones, Microphones, "Podłączone mikrofony: %@") \
    X(hardwareAlerts, HardwareAlerts, "Aktywne alerty podsłuchu AV: %@") \
    X(noHardwareAccess, NoHardwareAccess, "*Żaden nieautoryzowany proces w tle nie uzyskuje obecnie dostępu do kamery ani mikrofonu.*") \
    X(hardwareHeader, HardwareHeader, "| Urządzenie | Proces | PID | Priorytet |") \
    X(baselineHeading, BaselineHeading, "## 12. Punkt Odniesienia i Analiza Różnicowa (Baseline Diff)") \
    X(baselineDate, BaselineDate, "Data utworzenia punktu odniesienia: %@") \
    X(baselineItems, BaselineItems, "Elementów w punkcie odniesienia: %@") \
    X(baselineCurrentItems, BaselineCurrentItems, "Elementów obecnie w autostarcie: %@") \
    X(baselineStatus, BaselineStatus, "Status zmian: %@") \
    X(baselineAddedHeading, BaselineAddedHeading, "### Nowo dodane mechanizmy persystencji (+)") \
    X(baselineNoChanges, BaselineNoChanges, "*Brak jakichkolwiek modyfikacji od momentu utworzenia punktu odniesienia.*") \
    X(baselineModifiedHeading, BaselineModifiedHeading, "### Zmodyfikowane elementy (~)") \
    X(baselineRemovedHeading, BaselineRemovedHeading, "### Usunięte elementy (-)") \
    X(fileNameWord, FileNameWord, "Raport")

enum class GuardAuditText : unsigned char {
#define ZELVIX_GUARD_AUDIT_TEXT_CASE(name, keySuffix, polish) name,
    ZELVIX_GUARD_AUDIT_TEXTS(ZELVIX_GUARD_AUDIT_TEXT_CASE)
#undef ZELVIX_GUARD_AUDIT_TEXT_CASE
};

namespace GuardAuditTexts {
/// The text's Polish wording, placeholders unfilled.
QString polish(GuardAuditText text);
/// `pattern` with each "%@" replaced by the next of `values`, left to right; a value's own
/// "%@" stays as it is, and a placeholder without a value becomes empty.
QString fill(const QString& pattern, const QStringList& values);
} // namespace GuardAuditTexts

} // namespace zelvix
