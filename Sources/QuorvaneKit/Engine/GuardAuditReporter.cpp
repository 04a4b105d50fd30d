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
    const std::optional<BaselineDiffReport>& baselineDiffReport, const GuardAuditWording& wording) const
{
    using T = GuardAuditText;
    const GuardAuditWording& w = wording;
    ReportLines out(wording);
    const QString computerName = m_host.computerName();
    out.line(w(T::title));
    out.hardBreak(w(T::generatedAt, {dateText(m_host.now())}));
    out.hardBreak(w(T::workstation,
                    {computerName.isEmpty() ? w(T::unnamedComputer) : MarkdownText::oneLine(computerName)}));
    // The system's own name ("Debian GNU/Linux 12 (bookworm)") and the processor's
    // architecture as this machine reports them, never a fixed platform.
    out.hardBreak(w(T::operatingSystem,
                    {MarkdownText::oneLine(m_host.systemVersion()),
                     MarkdownText::oneLine(m_host.architecture ? m_host.architecture()
                                                               : platform::MachineArchitecture::name())}));
    out.hardBreak(w(T::engine));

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
    out.line(w(T::footer));
    return out.text();
}

QString GuardAuditReporter::saveReportToDesktop(const QString& markdown, const GuardAuditWording& wording) const
{
    const QString desktop = m_folders.path(platform::UserFolder::desktop);
    if (!QFileInfo(desktop).isDir())
        throw UserFacingError(wording(GuardAuditText::desktopMissing, {desktop}));

    const QString name = QStringLiteral("Zelvix_Guard_") + wording(GuardAuditText::fileNameWord) +
                         QLatin1Char('_') + m_host.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")) +
                         QStringLiteral(".md");
    const QString path = QDir(desktop).filePath(name);
    // The report lists this machine's files, processes and weaknesses: the user's alone, as
    // the findings export. A reader never sees half a report.
    platform::writePrivately(path, markdown.toUtf8());
    return path;
}

} // namespace zelvix
