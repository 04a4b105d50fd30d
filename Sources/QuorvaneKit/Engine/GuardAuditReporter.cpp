#include "GuardAuditReporter.h"

#include "GuardAuditSections_p.h"
#include "MachineArchitecture.h"
#include "MarkdownText.h"
#include "PrivateFile.h"
#include "UserFacingError.h"

#include <QDir>
#include <QFileInfo>

namespace zelvix {

using namespace GuardAuditSections;

const GuardAuditReporter& GuardAuditReporter::shared()
{
    static const GuardAuditReporter instance;
    return instance;
}

GuardAuditReporter::GuardAuditReporter(AuditReportHost host, platform::UserFolders folders)
    : m_host(std::move(host)), m_folders(std::move(folders))
{
}

QString GuardAuditReporter::generateReportMarkdown(
    const GuardShieldStatus& shieldStatus, const std::optional<ScanSession>& latestSession,
    const QList<QuarantineRecord>& quarantinedItems, const QList<BrowserExtensionItem>& browserExtensions,
    const QList<TCCPermissionEntry>& tccEntries, const QList<NetworkConnectionItem>& networkConnections,
    const std::optional<HardeningAuditReport>& hardeningReport,
    const std::optional<DylibAuditResult>& dylibReport,
    const std::optional<ConfigurationProfilesReport>& profilesReport,
    const std::optional<NetworkIntegrityReport>& networkIntegrityReport,
    const std::optional<AuditHardwareShieldSummary>& hardwareSpyReport,
    const std::optional<BaselineDiffReport>& baselineDiffReport) const
{
    ReportLines out;
    const QString computerName = m_host.computerName();
    out.line(QStringLiteral("# Raport Audytu Bezpieczeństwa — Zelvix Guard"));
    out.hardBreak(QStringLiteral("**Data wygenerowania:** ") + dateText(m_host.now()));
    out.hardBreak(QStringLiteral("**Stacja robocza:** ") +
                  (computerName.isEmpty() ? QStringLiteral("Mac") : MarkdownText::oneLine(computerName)));
    // The system's own name ("Debian GNU/Linux 12 (bookworm)") and the processor's
    // architecture as this machine reports them, never a fixed platform.
    out.hardBreak(QStringLiteral("**System operacyjny:** ") + MarkdownText::oneLine(m_host.systemVersion()) +
                  QStringLiteral(" (") +
                  MarkdownText::oneLine(m_host.architecture ? m_host.architecture()
                                                            : platform::MachineArchitecture::name()) +
                  QStringLiteral(")"));
    out.hardBreak(QStringLiteral("**Silnik ochronny:** Zelvix Guard Engine (Multi-Shield Architecture)"));

    writeShields(out, shieldStatus);
    writeLatestSession(out, latestSession);
    writeQuarantine(out, quarantinedItems);
    writeBrowserExtensions(out, browserExtensions);
    writePrivacyPermissions(out, tccEntries);
    writeNetworkConnections(out, networkConnections);
    if (hardeningReport)
        writeHardening(out, *hardeningReport);
    if (dylibReport)
        writeDylibAudit(out, *dylibReport);
    if (profilesReport)
        writeProfiles(out, *profilesReport);
    if (networkIntegrityReport)
        writeNetworkIntegrity(out, *networkIntegrityReport);
    if (hardwareSpyReport)
        writeHardwareShield(out, *hardwareSpyReport);
    if (baselineDiffReport)
        writeBaselineDiff(out, *baselineDiffReport);

    out.blank();
    out.line(QStringLiteral("---"));
    out.line(QStringLiteral("*Wygenerowano automatycznie przez Zelvix Guard Enterprise Security Center.*"));
    return out.text();
}

QString GuardAuditReporter::saveReportToDesktop(const QString& markdown) const
{
    const QString desktop = m_folders.path(platform::UserFolder::desktop);
    if (!QFileInfo(desktop).isDir())
        throw UserFacingError(QStringLiteral("Nie znaleziono folderu Biurka: ") + desktop);

    const QString name = QStringLiteral("Zelvix_Guard_Raport_") +
                         m_host.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")) +
                         QStringLiteral(".md");
    const QString path = QDir(desktop).filePath(name);
    // The report lists this machine's files, processes and weaknesses: the user's alone, as
    // the findings export. A reader never sees half a report.
    platform::writePrivately(path, markdown.toUtf8());
    return path;
}

} // namespace zelvix
