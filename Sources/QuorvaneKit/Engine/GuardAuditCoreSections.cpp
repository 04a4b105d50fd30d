// The sections every audit report has: the shields, the latest scan, the quarantine,
// browser extensions, privacy permissions and network sockets.

#include "GuardAuditSections_p.h"

#include "BrowserType.h"
#include "MarkdownText.h"
#include "NetworkSocketProtocol.h"
#include "NetworkSocketState.h"
#include "NumberFormat.h"

namespace zelvix::GuardAuditSections {

namespace {

using MarkdownText::boldCell;
using MarkdownText::cell;
using MarkdownText::code;

constexpr qsizetype kPrivacyRowLimit = 30;
constexpr qsizetype kSocketRowLimit = 25;
constexpr qsizetype kDigestPrefixLength = 16;

using T = GuardAuditText;

QString shieldState(const GuardAuditWording& w, bool active)
{
    return w(active ? T::shieldActive : T::shieldOff);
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
    const GuardAuditWording& w = out.words();
    out.section(w(T::shieldsHeading));
    out.table(w(T::shieldsHeader), QStringLiteral("| :--- | :---: | :--- |"),
              {
                  {w(T::persistenceShield), shieldState(w, status.isPersistenceSentinelActive),
                   w(T::persistenceShieldText)},
                  {w(T::hardwareShield), shieldState(w, status.isPrivacySentinelActive), w(T::hardwareShieldText)},
                  {w(T::socketShield), shieldState(w, status.isNetworkMonitorActive), w(T::socketShieldText)},
                  {w(T::activeThreats), boldCount(status.activeThreatsCount), w(T::activeThreatsText)},
              });
}

void writeLatestSession(ReportLines& out, const std::optional<ScanSession>& session)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::sessionHeading));
    if (!session) {
        out.line(w(T::noSession));
        return;
    }
    out.line(w(T::scanDate, {dateText(session->startedAt)}));
    out.line(w(T::scanDuration, {platform::NumberFormat::fixed(session->durationSeconds, 2)}));
    out.line(w(T::scannedItems, {count(session->itemsScannedCount)}));
    out.line(w(T::anomalies, {count(session->findings.size())}));
    out.blank();
    out.line(w(T::findingsHeading));
    if (session->findings.isEmpty()) {
        out.line(w(T::noFindings));
        return;
    }
    QList<QStringList> rows;
    for (const GuardFinding& finding : session->findings)
        rows.append({boldCell(w.severity(finding.severity)), cell(w.sentence(finding.title)),
                     code(urlPath(finding.targetURL)), cell(finding.evidence.detectionEngine)});
    out.table(w(T::findingsHeader), QStringLiteral("| :--- | :--- | :--- | :--- |"), rows);
}

void writeQuarantine(ReportLines& out, const QList<QuarantineRecord>& records)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::quarantineHeading));
    out.line(w(T::quarantineCount, {boldCount(records.size())}));
    if (records.isEmpty()) {
        out.line(w(T::quarantineEmpty));
        return;
    }
    QList<QStringList> rows;
    for (const QuarantineRecord& record : records)
        rows.append({cell(w.sentence(record.threat())), code(urlPath(record.originalURL)),
                     code(record.sha256.left(kDigestPrefixLength) + QStringLiteral("...")),
                     dateText(record.quarantinedAt)});
    out.table(w(T::quarantineHeader), QStringLiteral("| :--- | :--- | :--- | :--- |"), rows);
}

void writeBrowserExtensions(ReportLines& out, const QList<BrowserExtensionItem>& extensions)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::extensionsHeading));
    out.line(w(T::extensionsCount, {boldCount(extensions.size())}));
    if (extensions.isEmpty()) {
        out.line(w(T::noExtensions));
        return;
    }
    QList<QStringList> rows;
    for (const BrowserExtensionItem& extension : extensions)
        rows.append({BrowserTypes::displayName(extension.browser), cell(extension.name),
                     cell(QLatin1Char('v') + extension.version),
                     w(extension.hasFullWebAccess ? T::fullAccessRisk : T::no),
                     w(extension.isSuspicious ? T::extensionSuspicious : T::extensionSafe)});
    out.table(w(T::extensionsHeader), QStringLiteral("| :--- | :--- | :--- | :---: | :--- |"), rows);
}

void writePrivacyPermissions(ReportLines& out, const QList<TCCPermissionEntry>& entries)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::permissionsHeading));
    out.line(w(T::permissionsCount, {boldCount(entries.size())}));
    if (entries.isEmpty()) {
        out.line(w(T::noPermissions));
        return;
    }
    QList<QStringList> rows;
    for (const TCCPermissionEntry& entry : entries.first(std::min(entries.size(), kPrivacyRowLimit)))
        rows.append({w.permission(entry.service), code(entry.clientIdentifier),
                     w.signature(entry.codeSigning.status), w(entry.isAllowed ? T::yes : T::no)});
    out.table(w(T::permissionsHeader), QStringLiteral("| :--- | :--- | :--- | :---: |"), rows);
    if (entries.size() > kPrivacyRowLimit) {
        out.blank();
        out.line(w(T::morePermissions, {count(entries.size() - kPrivacyRowLimit)}));
    }
}

void writeNetworkConnections(ReportLines& out, const QList<NetworkConnectionItem>& connections)
{
    const GuardAuditWording& w = out.words();
    out.section(w(T::socketsHeading));
    out.line(w(T::socketsCount, {boldCount(connections.size())}));
    if (connections.isEmpty()) {
        out.line(w(T::noSockets));
        return;
    }
    QList<QStringList> rows;
    for (const NetworkConnectionItem& c : connections.first(std::min(connections.size(), kSocketRowLimit)))
        rows.append(
            {code(c.processName), count(c.pid),
             c.protocolType == NetworkSocketProtocol::udp ? QStringLiteral("UDP") : QStringLiteral("TCP"),
             cell(c.localAddress + QLatin1Char(':') + count(c.localPort)), cell(remoteEnd(c)),
             NetworkSocketStates::rawValue(c.state), w(c.isSuspicious ? T::socketThreat : T::socketNormal)});
    out.table(w(T::socketsHeader), QStringLiteral("| :--- | :---: | :---: | :--- | :--- | :---: | :--- |"), rows);
    if (connections.size() > kSocketRowLimit) {
        out.blank();
        out.line(w(T::moreSockets, {count(connections.size() - kSocketRowLimit)}));
    }
}

} // namespace zelvix::GuardAuditSections
