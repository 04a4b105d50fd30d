// The sections every audit report has: the shields, the latest scan, the quarantine,
// browser extensions, privacy permissions and network sockets.

#include "GuardAuditSections_p.h"

#include "BrowserType.h"
#include "CodeSignStatus.h"
#include "MarkdownText.h"
#include "NetworkSocketProtocol.h"
#include "NetworkSocketState.h"
#include "NumberFormat.h"
#include "TCCPermissionCategory.h"
#include "ThreatSeverity.h"

namespace zelvix::GuardAuditSections {

namespace {

using MarkdownText::boldCell;
using MarkdownText::cell;
using MarkdownText::code;

constexpr qsizetype kPrivacyRowLimit = 30;
constexpr qsizetype kSocketRowLimit = 25;
constexpr qsizetype kDigestPrefixLength = 16;

QString shieldState(bool active)
{
    return active ? QStringLiteral("AKTYWNA") : QStringLiteral("WYŁĄCZONA");
}

QString remoteEnd(const NetworkConnectionItem& connection)
{
    if (!connection.remoteAddress)
        return QStringLiteral("—");
    return *connection.remoteAddress + QLatin1Char(':') + count(connection.remotePort.value_or(0));
}

} // namespace

void ReportLines::section(const QString& heading)
{
    blank();
    line(QStringLiteral("---"));
    blank();
    line(heading);
}

void ReportLines::table(const QString& header, const QString& alignment, const QList<QStringList>& rows)
{
    // Markdown renderers start a table only after a blank line; glued to a paragraph its
    // lines read as text.
    if (!m_lines.isEmpty() && !m_lines.last().isEmpty())
        blank();
    line(header);
    line(alignment);
    for (const QStringList& cells : rows)
        line(MarkdownText::row(cells));
}

QString dateText(const QDateTime& moment)
{
    // The format string form of toString is locale-independent.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString count(qint64 value)
{
    return platform::NumberFormat::integer(value);
}

QString urlPath(const QUrl& url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.path();
}

QString boldCount(qint64 value)
{
    return QLatin1String("**") + count(value) + QLatin1String("**");
}

void writeShields(ReportLines& out, const GuardShieldStatus& status)
{
    out.section(QStringLiteral("## 1. Status Aktywnych Tarcz Ochronnych"));
    out.table(
        QStringLiteral("| Tarcza Bezpieczeństwa | Status | Opis |"),
        QStringLiteral("| :--- | :---: | :--- |"),
        {
            {QStringLiteral("**Strażnik Persystencji (FSEvents)**"),
             shieldState(status.isPersistenceSentinelActive),
             QStringLiteral("Monitorowanie LaunchAgents, LaunchDaemons i wstrzyknięć w czasie rzeczywistym")},
            {QStringLiteral("**Strażnik Sprzętu AV**"), shieldState(status.isPrivacySentinelActive),
             QStringLiteral("Ochrona mikrofonu (CoreAudio) i kamery (AVFoundation) przed podsłuchem")},
            {QStringLiteral("**Inspektor Gniazd Sieciowych**"), shieldState(status.isNetworkMonitorActive),
             QStringLiteral("Ciągła inspekcja połączeń procesów, nasłuchujących portów i reverse shelli")},
            {QStringLiteral("**Aktywne Wykryte Zagrożenia**"), boldCount(status.activeThreatsCount),
             QStringLiteral("Liczba nieodizolowanych zagrożeń w systemie")},
        });
}

void writeLatestSession(ReportLines& out, const std::optional<ScanSession>& session)
{
    out.section(QStringLiteral("## 2. Podsumowanie Ostatniego Skanowania"));
    if (!session) {
        out.line(QStringLiteral("*Brak zarejestrowanej sesji skanowania w bieżącym uruchomieniu.*"));
        return;
    }
    out.line(QStringLiteral("- **Data skanowania:** ") + dateText(session->startedAt));
    out.line(QStringLiteral("- **Czas trwania:** ") +
             platform::NumberFormat::fixed(session->durationSeconds, 2) + QStringLiteral(" s"));
    out.line(QStringLiteral("- **Przeskanowane elementy:** ") + count(session->itemsScannedCount));
    out.line(QStringLiteral("- **Wykryte anomalie:** ") + count(session->findings.size()));
    out.blank();
    out.line(QStringLiteral("### Lista Wykryć"));
    if (session->findings.isEmpty()) {
        out.line(QStringLiteral(
            "*Nie wykryto żadnych aktywnych zagrożeń ani nieautoryzowanych wektorów persystencji.*"));
        return;
    }
    QList<QStringList> rows;
    for (const GuardFinding& finding : session->findings)
        rows.append({boldCell(ThreatSeverities::displayName(finding.severity)), cell(finding.title),
                     code(urlPath(finding.targetURL)), cell(finding.evidence.detectionEngine)});
    out.table(QStringLiteral("| Poziom | Tytuł | Ścieżka | Silnik Detekcji |"),
              QStringLiteral("| :--- | :--- | :--- | :--- |"), rows);
}

void writeQuarantine(ReportLines& out, const QList<QuarantineRecord>& records)
{
    out.section(QStringLiteral("## 3. Bezpieczny Magazyn Kwarantanny (Quarantine Vault)"));
    out.line(QStringLiteral("Liczba unieszkodliwionych obiektów w kwarantannie: ") +
             boldCount(records.size()));
    if (records.isEmpty()) {
        out.line(QStringLiteral("*Magazyn kwarantanny jest pusty.*"));
        return;
    }
    QList<QStringList> rows;
    for (const QuarantineRecord& record : records)
        rows.append({cell(record.threatName), code(urlPath(record.originalURL)),
                     code(record.sha256.left(kDigestPrefixLength) + QStringLiteral("...")),
                     dateText(record.quarantinedAt)});
    out.table(QStringLiteral("| Zagrożenie | Oryginalna Ścieżka | SHA256 | Data Izolacji |"),
              QStringLiteral("| :--- | :--- | :--- | :--- |"), rows);
}

void writeBrowserExtensions(ReportLines& out, const QList<BrowserExtensionItem>& extensions)
{
    out.section(QStringLiteral("## 4. Audyt Rozszerzeń Przeglądarek Internetowych"));
    out.line(QStringLiteral("Liczba zbadanych wtyczek: ") + boldCount(extensions.size()));
    if (extensions.isEmpty()) {
        out.line(QStringLiteral("*Brak zainstalowanych wtyczek w obsługiwanych przeglądarkach.*"));
        return;
    }
    QList<QStringList> rows;
    for (const BrowserExtensionItem& extension : extensions)
        rows.append(
            {BrowserTypes::displayName(extension.browser), cell(extension.name),
             cell(QLatin1Char('v') + extension.version),
             extension.hasFullWebAccess ? QStringLiteral("TAK (Ryzyko)") : QStringLiteral("NIE"),
             extension.isSuspicious ? QStringLiteral("**PODEJRZANA**") : QStringLiteral("Bezpieczna")});
    out.table(
        QStringLiteral("| Przeglądarka | Wtyczka | Wersja | Dostęp do Całej Sieci (<all_urls>) | Status |"),
        QStringLiteral("| :--- | :--- | :--- | :---: | :--- |"), rows);
}

void writePrivacyPermissions(ReportLines& out, const QList<TCCPermissionEntry>& entries)
{
    out.section(QStringLiteral("## 5. Audyt Bazy Uprawnień Prywatności macOS (TCC)"));
    out.line(QStringLiteral("Zarejestrowane uprawnienia aplikacji do wrażliwych zasobów systemowych: ") +
             boldCount(entries.size()));
    if (entries.isEmpty()) {
        out.line(QStringLiteral("*Brak wpisów lub brak uprawnienia Pełnego Dostępu do Dysku dla Zelvix.*"));
        return;
    }
    QList<QStringList> rows;
    for (const TCCPermissionEntry& entry : entries.first(std::min(entries.size(), kPrivacyRowLimit)))
        rows.append({TCCPermissionCategories::displayName(entry.service), code(entry.clientIdentifier),
                     CodeSignStatuses::displayName(entry.codeSigning.status),
                     entry.isAllowed ? QStringLiteral("TAK") : QStringLiteral("NIE")});
    out.table(QStringLiteral("| Usługa | Identyfikator Aplikacji | Status Podpisu | Zezwolono |"),
              QStringLiteral("| :--- | :--- | :--- | :---: |"), rows);
    if (entries.size() > kPrivacyRowLimit) {
        out.blank();
        out.line(QStringLiteral("*... oraz ") + count(entries.size() - kPrivacyRowLimit) +
                 QStringLiteral(" innych uprawnień w bazie com.apple.TCC.*"));
    }
}

void writeNetworkConnections(ReportLines& out, const QList<NetworkConnectionItem>& connections)
{
    out.section(QStringLiteral("## 6. Aktywne Połączenia Sieciowe i Gniazda Procesów"));
    out.line(QStringLiteral("Liczba aktualnie monitorowanych gniazd: ") + boldCount(connections.size()));
    if (connections.isEmpty()) {
        out.line(QStringLiteral("*Brak aktywnych połączeń sieciowych lub trwa inspekcja.*"));
        return;
    }
    QList<QStringList> rows;
    for (const NetworkConnectionItem& c : connections.first(std::min(connections.size(), kSocketRowLimit)))
        rows.append(
            {code(c.processName), count(c.pid),
             c.protocolType == NetworkSocketProtocol::udp ? QStringLiteral("UDP") : QStringLiteral("TCP"),
             cell(c.localAddress + QLatin1Char(':') + count(c.localPort)), cell(remoteEnd(c)),
             NetworkSocketStates::rawValue(c.state),
             c.isSuspicious ? QStringLiteral("**ZAGROŻENIE**") : QStringLiteral("Normalny")});
    out.table(QStringLiteral("| Proces | PID | Protokół | Adres Lokalny | Adres Zdalny | Stan | Ocena |"),
              QStringLiteral("| :--- | :---: | :---: | :--- | :--- | :---: | :--- |"), rows);
    if (connections.size() > kSocketRowLimit) {
        out.blank();
        out.line(QStringLiteral("*... oraz ") + count(connections.size() - kSocketRowLimit) +
                 QStringLiteral(" innych gniazd procesów.*"));
    }
}

} // namespace zelvix::GuardAuditSections
