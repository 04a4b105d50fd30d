// The sections an audit report has only when their audit ran: hardening, library injection,
// configuration profiles, network integrity, camera and microphone, and the baseline.

#include "GuardAuditSections_p.h"

#include "DylibThreatCategory.h"
#include "FindingCategory.h"
#include "MarkdownText.h"
#include "PostureTexts.h"
#include "ThreatSeverity.h"

namespace zelvix::GuardAuditSections {

namespace {

using MarkdownText::boldCell;
using MarkdownText::cell;
using MarkdownText::code;

QString bold(const QString& text)
{
    return QLatin1String("**") + text + QLatin1String("**");
}

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("TAK") : QStringLiteral("NIE");
}

QString detected(bool flag)
{
    return flag ? QStringLiteral("⚠️ WYKRYTO") : QStringLiteral("Brak");
}

QString deviceList(const QStringList& devices)
{
    return devices.isEmpty() ? QStringLiteral("Brak")
                             : MarkdownText::oneLine(devices.join(QLatin1String(", ")));
}

QString entryLocation(const PersistenceScanItem& item)
{
    if (item.executableURL)
        return urlPath(*item.executableURL);
    if (item.configurationURL)
        return urlPath(*item.configurationURL);
    return QStringLiteral("-");
}

} // namespace

void writeHardening(ReportLines& out, const HardeningAuditReport& report)
{
    out.section(QStringLiteral("## 7. Ocena Utwardzenia Konfiguracji Systemu (Hardening Benchmark)"));
    out.hardBreak(QStringLiteral("Wynik utwardzenia systemu: **") + count(report.score) +
                  QStringLiteral("/100 pkt** (Ocena: **") + MarkdownText::oneLine(report.grade) +
                  QStringLiteral("**)"));
    // The score weighs only the checks that ran; those that could not are counted apart.
    const qsizetype unavailable = report.unavailableCount();
    const QString passed = QStringLiteral("Spełnione testy bezpieczeństwa: **") + count(report.passedCount()) +
                           QStringLiteral(" / ") + count(report.items.size() - unavailable) + QStringLiteral("**");
    if (unavailable > 0) {
        QString notAvailable = PostureTexts::notAvailable();
        notAvailable[0] = notAvailable[0].toUpper();
        out.hardBreak(passed);
        out.line(notAvailable + QStringLiteral(": **") + count(unavailable) + QStringLiteral("**"));
    } else {
        out.line(passed);
    }
    out.blank();
    QList<QStringList> rows;
    for (const HardeningCheckItem& item : report.items) {
        const QString state = !item.isAvailable ? PostureTexts::notAvailable()
                              : item.isPassed   ? QStringLiteral("✅ Spełniony")
                                                : QStringLiteral("❌ ZALECANA AKCJA");
        rows.append({boldCell(item.title), cell(item.category), state, cell(item.recommendation)});
    }
    out.table(QStringLiteral("| Mechanizm Bezpieczeństwa | Kategoria | Stan | Rekomendacja |"),
              QStringLiteral("| :--- | :--- | :---: | :--- |"), rows);
}

void writeDylibAudit(ReportLines& out, const DylibAuditResult& result)
{
    out.section(QStringLiteral("## 8. Audyt Wstrzyknięć Dylib i Wektorów DYLD"));
    out.hardBreak(QStringLiteral("Przeanalizowane obiekty i biblioteki: ") +
                  boldCount(result.totalLoadedDylibsScanned));
    out.line(QStringLiteral("Wykryte podejrzane wstrzyknięcia i biblioteki proxy: ") +
             boldCount(result.suspiciousCount));
    const QList<DylibAuditItem> suspicious = result.suspiciousItems();
    if (suspicious.isEmpty()) {
        out.line(QStringLiteral(
            "*Nie wykryto żadnych manipulacji DYLD_INSERT_LIBRARIES ani podejrzanych bibliotek "
            "proxy w pamięci procesów.*"));
        return;
    }
    QList<QStringList> rows;
    for (const DylibAuditItem& item : suspicious)
        rows.append({boldCell(DylibThreatCategories::rawValue(item.category)), cell(item.name),
                     code(item.dylibPath), ThreatSeverities::displayName(item.severity)});
    out.table(QStringLiteral("| Kategoria | Obiekt | Ścieżka | Zagrożenie |"),
              QStringLiteral("| :--- | :--- | :--- | :--- |"), rows);
}

void writeProfiles(ReportLines& out, const ConfigurationProfilesReport& report)
{
    out.section(
        QStringLiteral("## 9. Profile Konfiguracyjne MDM i Certyfikaty Główne (MDM & Root CA Audit)"));
    out.hardBreak(QStringLiteral("Łączna liczba zainstalowanych profili: ") +
                  boldCount(report.totalProfilesCount));
    out.hardBreak(QStringLiteral("Zarządzanie MDM aktywne: ") + bold(yesNo(report.isMDMEnrolled)));
    out.hardBreak(QStringLiteral("Certyfikaty główne (Root CA) obecne: ") +
                  bold(detected(report.hasRootCACertificates)));
    out.hardBreak(QStringLiteral("Wymuszone globalne proxy HTTP: ") + bold(detected(report.hasForcedProxy)));
    out.line(QStringLiteral("Zarządzany serwer DNS: ") + bold(detected(report.hasManagedDNS)));
    if (report.suspiciousProfiles.isEmpty()) {
        out.line(QStringLiteral(
            "*Brak podejrzanych profili wymuszających podsłuch SSL lub przekierowania proxy.*"));
        return;
    }
    QList<QStringList> rows;
    for (const ConfigurationProfileItem& profile : report.suspiciousProfiles)
        rows.append({code(profile.profileIdentifier), boldCell(profile.profileName),
                     cell(profile.organization.value_or(QStringLiteral("Nieznana"))),
                     ThreatSeverities::displayName(profile.severity)});
    out.table(QStringLiteral("| Identyfikator | Nazwa Profilu | Organizacja | Zagrożenie |"),
              QStringLiteral("| :--- | :--- | :--- | :--- |"), rows);
}

void writeNetworkIntegrity(ReportLines& out, const NetworkIntegrityReport& report)
{
    out.section(
        QStringLiteral("## 10. Integralność Sieci, Resolverów DNS i Pliku hosts (DNS & Network Integrity)"));
    out.hardBreak(QStringLiteral("Status pliku `/etc/hosts`: ") +
                  bold(report.hostsFileClean ? QStringLiteral("✅ Czysty (brak blokad)")
                                             : QStringLiteral("⚠️ WYKRYTO ZAKŁÓCENIA")));
    out.hardBreak(QStringLiteral("Aktywne serwery DNS w systemie: ") +
                  bold(MarkdownText::oneLine(report.activeDNSServers.join(QLatin1String(", ")))));
    out.line(
        QStringLiteral("Podsłuch tablicy ARP (ARP Spoofing): ") +
        bold(report.isARPSpoofed ? QStringLiteral("🚨 MOŻLIWY ATAK MITM") : QStringLiteral("Brak anomalii")));
    if (report.threats.isEmpty()) {
        out.line(
            QStringLiteral("*Wszystkie zapytania DNS i konfiguracja sieciowa wykazują pełną integralność.*"));
        return;
    }
    QList<QStringList> rows;
    for (const NetworkIntegrityThreat& threat : report.threats)
        rows.append({boldCell(threat.title), code(threat.targetDomainOrIP.value_or(QStringLiteral("N/A"))),
                     ThreatSeverities::displayName(threat.severity), cell(threat.details)});
    out.table(QStringLiteral("| Tytuł Zagrożenia | Domena / Adres | Priorytet | Opis Techniczny |"),
              QStringLiteral("| :--- | :--- | :---: | :--- |"), rows);
}

void writeHardwareShield(ReportLines& out, const AuditHardwareShieldSummary& summary)
{
    out.section(QStringLiteral("## 11. Ochrona Sprzętowa Peryferiów AV (Hardware Shield)"));
    out.hardBreak(QStringLiteral("Podłączone kamery: ") + bold(deviceList(summary.connectedCameras)));
    out.hardBreak(QStringLiteral("Podłączone mikrofony: ") + bold(deviceList(summary.connectedMicrophones)));
    out.line(QStringLiteral("Aktywne alerty podsłuchu AV: ") + boldCount(summary.activeAlerts.size()));
    if (summary.activeAlerts.isEmpty()) {
        out.line(QStringLiteral(
            "*Żaden nieautoryzowany proces w tle nie uzyskuje obecnie dostępu do kamery ani mikrofonu.*"));
        return;
    }
    QList<QStringList> rows;
    for (const AuditHardwareShieldSummary::Alert& alert : summary.activeAlerts)
        rows.append({boldCell(alert.deviceName), code(alert.processName.value_or(QStringLiteral("Nieznany"))),
                     alert.processPID ? count(*alert.processPID) : QStringLiteral("-"),
                     ThreatSeverities::displayName(alert.severity)});
    out.table(QStringLiteral("| Urządzenie | Proces | PID | Priorytet |"),
              QStringLiteral("| :--- | :--- | :---: | :---: |"), rows);
}

void writeBaselineDiff(ReportLines& out, const BaselineDiffReport& report)
{
    out.section(QStringLiteral("## 12. Punkt Odniesienia i Analiza Różnicowa (Baseline Diff)"));
    out.hardBreak(QStringLiteral("Data utworzenia punktu odniesienia: ") +
                  bold(dateText(report.baselineDate)));
    out.hardBreak(QStringLiteral("Elementów w punkcie odniesienia: ") +
                  boldCount(report.totalBaselineItemsCount));
    out.hardBreak(QStringLiteral("Elementów obecnie w autostarcie: ") +
                  boldCount(report.totalCurrentItemsCount));
    out.line(QStringLiteral("Status zmian: ") + bold(report.summary()));

    if (!report.addedItems.isEmpty()) {
        out.blank();
        out.line(QStringLiteral("### Nowo dodane mechanizmy persystencji (+)"));
        for (const PersistenceScanItem& item : report.addedItems)
            out.line(QStringLiteral("- **+") + MarkdownText::oneLine(item.name) + QStringLiteral("** (") +
                     FindingCategories::displayName(item.category) + QStringLiteral("): ") +
                     code(entryLocation(item)));
    }
    if (report.addedItems.isEmpty() && report.modifiedItems.isEmpty() && report.removedItems.isEmpty()) {
        out.line(
            QStringLiteral("*Brak jakichkolwiek modyfikacji od momentu utworzenia punktu odniesienia.*"));
        return;
    }
    if (!report.modifiedItems.isEmpty()) {
        out.blank();
        out.line(QStringLiteral("### Zmodyfikowane elementy (~)"));
        for (const BaselineModifiedItem& item : report.modifiedItems)
            out.line(QStringLiteral("- **~") + MarkdownText::oneLine(item.currentItem.name) +
                     QStringLiteral("**: ") + MarkdownText::oneLine(item.changeDescription));
    }
    if (!report.removedItems.isEmpty()) {
        out.blank();
        out.line(QStringLiteral("### Usunięte elementy (-)"));
        for (const PersistenceScanItem& item : report.removedItems)
            out.line(QStringLiteral("- **-") + MarkdownText::oneLine(item.name) + QStringLiteral("** (") +
                     FindingCategories::displayName(item.category) + QStringLiteral(")"));
    }
}

} // namespace zelvix::GuardAuditSections
