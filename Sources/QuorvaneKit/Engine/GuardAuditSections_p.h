#pragma once

#include "GuardAuditReporter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The audit report's sections, each appending its lines to one report.
namespace zelvix::GuardAuditSections {

/// The report's lines, joined by line feeds at the end.
class ReportLines
{
public:
    explicit ReportLines(const GuardAuditWording& wording) : m_wording(wording) {}
    /// How the report words its texts.
    const GuardAuditWording& words() const { return m_wording; }
    void line(const QString& text) { m_lines.append(text); }
    /// A line ending in a Markdown hard break (two spaces).
    void hardBreak(const QString& text) { m_lines.append(text + QLatin1String("  ")); }
    void blank() { m_lines.append(QString()); }
    /// A blank line, "---", a blank line and the heading.
    void section(const QString& heading);
    /// The two header lines and one line per row.
    void table(const QString& header, const QString& alignment, const QList<QStringList>& rows);
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    const GuardAuditWording& m_wording;
    QStringList m_lines;
};

/// "yyyy-MM-dd HH:mm:ss" in local time.
QString dateText(const QDateTime& moment);
QString count(qint64 value);
QString boldCount(qint64 value);
/// The file path of a file URL, else the URL's path.
QString urlPath(const QUrl& url);

void writeShields(ReportLines& out, const GuardShieldStatus& status);
void writeLatestSession(ReportLines& out, const std::optional<ScanSession>& session);
void writeQuarantine(ReportLines& out, const QList<QuarantineRecord>& records);
void writeBrowserExtensions(ReportLines& out, const QList<BrowserExtensionItem>& extensions);
void writePrivacyPermissions(ReportLines& out, const QList<TCCPermissionEntry>& entries);
void writeNetworkConnections(ReportLines& out, const QList<NetworkConnectionItem>& connections);

void writeHardening(ReportLines& out, const HardeningAuditReport& report);
void writeDylibAudit(ReportLines& out, const DylibAuditResult& result);
void writeProfiles(ReportLines& out, const ConfigurationProfilesReport& report);
void writeNetworkIntegrity(ReportLines& out, const NetworkIntegrityReport& report);
void writeHardwareShield(ReportLines& out, const AuditHardwareShieldSummary& summary);
void writeBaselineDiff(ReportLines& out, const BaselineDiffReport& report);

} // namespace zelvix::GuardAuditSections
