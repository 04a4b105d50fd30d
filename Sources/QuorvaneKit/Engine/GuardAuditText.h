#pragma once

#include <QString>
#include <QStringList>

namespace zelvix {

// The audit report's fixed texts, each with its Polish wording. "%@" marks where a value goes,
// filled in order. The application words the same texts in the interface language.
#define ZELVIX_GUARD_AUDIT_TEXTS(X) \
    X(title, "# Raport Audytu Bezpieczeństwa — Zelvix Guard") \
    X(generatedAt, "**Data wygenerowania:** %@") \
    X(workstation, "**Stacja robocza:** %@") \
    X(unnamedComputer, "Mac") \
    X(operatingSystem, "**System operacyjny:** %@ (%@)") \
    X(engine, "**Silnik ochronny:** Zelvix Guard Engine (Multi-Shield Architecture)") \
    X(footer, "*Wygenerowano automatycznie przez Zelvix Guard Enterprise Security Center.*") \
    X(desktopMissing, "Nie znaleziono folderu Biurka: %@") \
    X(yes, "TAK") \
    X(no, "NIE") \
    X(none, "Brak") \
    X(unknown, "Nieznany") \
    X(shieldActive, "AKTYWNA") \
    X(shieldOff, "WYŁĄCZONA") \
    X(shieldsHeading, "## 1. Status Aktywnych Tarcz Ochronnych") \
    X(shieldsHeader, "| Tarcza Bezpieczeństwa | Status | Opis |") \
    X(persistenceShield, "**Strażnik Persystencji (FSEvents)**") \
    X(persistenceShieldText, "Monitorowanie LaunchAgents, LaunchDaemons i wstrzyknięć w czasie rzeczywistym") \
    X(hardwareShield, "**Strażnik Sprzętu AV**") \
    X(hardwareShieldText, "Ochrona mikrofonu (CoreAudio) i kamery (AVFoundation) przed podsłuchem") \
    X(socketShield, "**Inspektor Gniazd Sieciowych**") \
    X(socketShieldText, "Ciągła inspekcja połączeń procesów, nasłuchujących portów i reverse shelli") \
    X(activeThreats, "**Aktywne Wykryte Zagrożenia**") \
    X(activeThreatsText, "Liczba nieodizolowanych zagrożeń w systemie") \
    X(sessionHeading, "## 2. Podsumowanie Ostatniego Skanowania") \
    X(noSession, "*Brak zarejestrowanej sesji skanowania w bieżącym uruchomieniu.*") \
    X(scanDate, "- **Data skanowania:** %@") \
    X(scanDuration, "- **Czas trwania:** %@ s") \
    X(scannedItems, "- **Przeskanowane elementy:** %@") \
    X(anomalies, "- **Wykryte anomalie:** %@") \
    X(findingsHeading, "### Lista Wykryć") \
    X(noFindings, "*Nie wykryto żadnych aktywnych zagrożeń ani nieautoryzowanych wektorów persystencji.*") \
    X(findingsHeader, "| Poziom | Tytuł | Ścieżka | Silnik Detekcji |") \
    X(quarantineHeading, "## 3. Bezpieczny Magazyn Kwarantanny (Quarantine Vault)") \
    X(quarantineCount, "Liczba unieszkodliwionych obiektów w kwarantannie: %@") \
    X(quarantineEmpty, "*Magazyn kwarantanny jest pusty.*") \
    X(quarantineHeader, "| Zagrożenie | Oryginalna Ścieżka | SHA256 | Data Izolacji |") \
    X(extensionsHeading, "## 4. Audyt Rozszerzeń Przeglądarek Internetowych") \
    X(extensionsCount, "Liczba zbadanych wtyczek: %@") \
    X(noExtensions, "*Brak zainstalowanych wtyczek w obsługiwanych przeglądarkach.*") \
    X(fullAccessRisk, "TAK (Ryzyko)") \
    X(extensionSuspicious, "**PODEJRZANA**") \
    X(extensionSafe, "Bezpieczna") \
    X(extensionsHeader, "| Przeglądarka | Wtyczka | Wersja | Dostęp do Całej Sieci (<all_urls>) | Status |") \
    X(permissionsHeading, "## 5. Audyt Bazy Uprawnień Prywatności macOS (TCC)") \
    X(permissionsCount, "Zarejestrowane uprawnienia aplikacji do wrażliwych zasobów systemowych: %@") \
    X(noPermissions, "*Brak wpisów lub brak uprawnienia Pełnego Dostępu do Dysku dla Zelvix.*") \
    X(permissionsHeader, "| Usługa | Identyfikator Aplikacji | Status Podpisu | Zezwolono |") \
    X(morePermissions, "*... oraz %@ innych uprawnień w bazie com.apple.TCC.*") \
    X(socketsHeading, "## 6. Aktywne Połączenia Sieciowe i Gniazda Procesów") \
    X(socketsCount, "Liczba aktualnie monitorowanych gniazd: %@") \
    X(noSockets, "*Brak aktywnych połączeń sieciowych lub trwa inspekcja.*") \
    X(socketThreat, "**ZAGROŻENIE**") \
    X(socketNormal, "Normalny") \
    X(socketsHeader, "| Proces | PID | Protokół | Adres Lokalny | Adres Zdalny | Stan | Ocena |") \
    X(moreSockets, "*... oraz %@ innych gniazd procesów.*") \
    X(hardeningHeading, "## 7. Ocena Utwardzenia Konfiguracji Systemu (Hardening Benchmark)") \
    X(hardeningScore, "Wynik utwardzenia systemu: **%@/100 pkt** (Ocena: **%@**)") \
    X(hardeningPassed, "Spełnione testy bezpieczeństwa: **%@ / %@**") \
    X(hardeningUnavailable, "Niedostępne w tym systemie: **%@**") \
    X(hardeningCheckUnavailable, "niedostępne w tym systemie") \
    X(hardeningCheckPassed, "✅ Spełniony") \
    X(hardeningCheckFailed, "❌ ZALECANA AKCJA") \
    X(hardeningHeader, "| Mechanizm Bezpieczeństwa | Kategoria | Stan | Rekomendacja |") \
    X(librariesHeading, "## 8. Audyt Wstrzyknięć Dylib i Wektorów DYLD") \
    X(librariesScanned, "Przeanalizowane obiekty i biblioteki: %@") \
    X(librariesSuspicious, "Wykryte podejrzane wstrzyknięcia i biblioteki proxy: %@") \
    X(noLibraryThreats, "*Nie wykryto żadnych manipulacji DYLD_INSERT_LIBRARIES ani podejrzanych bibliotek proxy w pamięci procesów.*") \
    X(librariesHeader, "| Kategoria | Obiekt | Ścieżka | Zagrożenie |") \
    X(profilesHeading, "## 9. Profile Konfiguracyjne MDM i Certyfikaty Główne (MDM & Root CA Audit)") \
    X(profilesCount, "Łączna liczba zainstalowanych profili: %@") \
    X(profilesMDM, "Zarządzanie MDM aktywne: %@") \
    X(profilesRootCA, "Certyfikaty główne (Root CA) obecne: %@") \
    X(profilesProxy, "Wymuszone globalne proxy HTTP: %@") \
    X(profilesDNS, "Zarządzany serwer DNS: %@") \
    X(detected, "⚠️ WYKRYTO") \
    X(noSuspiciousProfiles, "*Brak podejrzanych profili wymuszających podsłuch SSL lub przekierowania proxy.*") \
    X(unknownOrganization, "Nieznana") \
    X(profilesHeader, "| Identyfikator | Nazwa Profilu | Organizacja | Zagrożenie |") \
    X(networkHeading, "## 10. Integralność Sieci, Resolverów DNS i Pliku hosts (DNS & Network Integrity)") \
    X(hostsFile, "Status pliku `/etc/hosts`: %@") \
    X(hostsClean, "✅ Czysty (brak blokad)") \
    X(hostsTampered, "⚠️ WYKRYTO ZAKŁÓCENIA") \
    X(dnsServers, "Aktywne serwery DNS w systemie: %@") \
    X(arpSpoofing, "Podsłuch tablicy ARP (ARP Spoofing): %@") \
    X(arpAttack, "🚨 MOŻLIWY ATAK MITM") \
    X(noAnomalies, "Brak anomalii") \
    X(networkIntact, "*Wszystkie zapytania DNS i konfiguracja sieciowa wykazują pełną integralność.*") \
    X(networkHeader, "| Tytuł Zagrożenia | Domena / Adres | Priorytet | Opis Techniczny |") \
    X(hardwareHeading, "## 11. Ochrona Sprzętowa Peryferiów AV (Hardware Shield)") \
    X(cameras, "Podłączone kamery: %@") \
    X(microphones, "Podłączone mikrofony: %@") \
    X(hardwareAlerts, "Aktywne alerty podsłuchu AV: %@") \
    X(noHardwareAccess, "*Żaden nieautoryzowany proces w tle nie uzyskuje obecnie dostępu do kamery ani mikrofonu.*") \
    X(hardwareHeader, "| Urządzenie | Proces | PID | Priorytet |") \
    X(baselineHeading, "## 12. Punkt Odniesienia i Analiza Różnicowa (Baseline Diff)") \
    X(baselineDate, "Data utworzenia punktu odniesienia: %@") \
    X(baselineItems, "Elementów w punkcie odniesienia: %@") \
    X(baselineCurrentItems, "Elementów obecnie w autostarcie: %@") \
    X(baselineStatus, "Status zmian: %@") \
    X(baselineAddedHeading, "### Nowo dodane mechanizmy persystencji (+)") \
    X(baselineNoChanges, "*Brak jakichkolwiek modyfikacji od momentu utworzenia punktu odniesienia.*") \
    X(baselineModifiedHeading, "### Zmodyfikowane elementy (~)") \
    X(baselineRemovedHeading, "### Usunięte elementy (-)")

enum class GuardAuditText : unsigned char {
#define ZELVIX_GUARD_AUDIT_TEXT_CASE(name, polish) name,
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
