#pragma once

// The inputs of the hand-written audit reports in Fixtures/GuardAuditReport.

#include "GuardAuditReporter.h"

#include <QDateTime>
#include <QUrl>

namespace zelvix::test {

inline QDateTime localTime(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

inline AuditReportHost fixedHost(const QString& name, const QString& version)
{
    return AuditReportHost{[] { return localTime(2026, 3, 4, 5, 6, 7); }, [name] { return name; },
                           [version] { return version; }, [] { return QStringLiteral("x86-64"); }};
}

/// Every argument of the report, all empty or absent until a test fills them.
struct AuditReportInputs
{
    GuardShieldStatus shields;
    std::optional<ScanSession> session;
    QList<QuarantineRecord> quarantine;
    QList<BrowserExtensionItem> extensions;
    QList<TCCPermissionEntry> permissions;
    QList<NetworkConnectionItem> connections;
    std::optional<HardeningAuditReport> hardening;
    std::optional<DylibAuditResult> dylib;
    std::optional<ConfigurationProfilesReport> profiles;
    std::optional<NetworkIntegrityReport> networkIntegrity;
    std::optional<AuditHardwareShieldSummary> hardware;
    std::optional<BaselineDiffReport> baseline;

    QString markdown(const GuardAuditReporter& reporter) const
    {
        return reporter.generateReportMarkdown(shields, session, quarantine, extensions, permissions,
                                               connections, hardening, dylib, profiles, networkIntegrity,
                                               hardware, baseline);
    }
};

inline GuardFinding finding(ThreatSeverity severity, const QString& title, const QString& path,
                            const QString& engine)
{
    GuardFinding f;
    f.severity = severity;
    f.title = GuardSentence::plain(title);
    f.targetURL = QUrl::fromLocalFile(path);
    f.evidence.detectionEngine = engine;
    return f;
}

inline QuarantineRecord quarantined(const QString& threat, const QString& path, const QString& sha256)
{
    QuarantineRecord r;
    r.threatName = threat;
    r.originalURL = QUrl::fromLocalFile(path);
    r.sha256 = sha256;
    r.quarantinedAt = localTime(2026, 3, 3, 10, 11, 12);
    return r;
}

inline TCCPermissionEntry permission(TCCPermissionCategory service, const QString& client,
                                     CodeSignStatus status, bool allowed)
{
    TCCPermissionEntry e;
    e.service = service;
    e.clientIdentifier = client;
    e.codeSigning.status = status;
    e.isAllowed = allowed;
    return e;
}

inline NetworkConnectionItem connection(qint32 pid, const QString& process, qint64 localPort,
                                        std::optional<QString> remote, std::optional<qint64> remotePort)
{
    NetworkConnectionItem c;
    c.pid = pid;
    c.processName = process;
    c.localAddress = QStringLiteral("127.0.0.1");
    c.localPort = localPort;
    c.remoteAddress = std::move(remote);
    c.remotePort = remotePort;
    return c;
}

inline PersistenceScanItem persistenceItem(const QString& name, FindingCategory category)
{
    PersistenceScanItem item;
    item.id = name;
    item.name = GuardSentence::plain(name);
    item.category = category;
    return item;
}

/// The report with every section and at least one row in each table.
AuditReportInputs fullInputs();
/// 31 privacy entries, 26 sockets, short digests, a session without findings, a
/// removed-only baseline and cells holding "|", backticks and line breaks.
AuditReportInputs boundaryInputs();

} // namespace zelvix::test
