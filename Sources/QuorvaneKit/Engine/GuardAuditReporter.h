#pragma once

#include "AuditHardwareShieldSummary.h"
#include "AuditReportHost.h"
#include "BaselineDiffReport.h"
#include "BrowserExtensionItem.h"
#include "ConfigurationProfilesReport.h"
#include "DylibAuditResult.h"
#include "GuardAuditWording.h"
#include "GuardShieldStatus.h"
#include "HardeningAuditReport.h"
#include "NetworkConnectionItem.h"
#include "NetworkIntegrityReport.h"
#include "QuarantineRecord.h"
#include "ScanSession.h"
#include "TCCPermissionEntry.h"
#include "UserFolders.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// Turns the security module's state into one Markdown audit report, worded as `wording`
/// gives it (the engine's Polish unless told otherwise), and writes it to the user's Desktop. Reads nothing itself but the clock, the computer's name and the
/// system version (through `AuditReportHost`); the caller hands over everything else.
class GuardAuditReporter
{
public:
    static const GuardAuditReporter& shared();

    explicit GuardAuditReporter(AuditReportHost host = AuditReportHost::system(),
                                platform::UserFolders folders = platform::UserFolders());

    /// The report: sections 1 to 6 always, 7 to 12 for each report given. Lines end in a
    /// line feed, the last one has none. Values from outside never break a table row.
    QString generateReportMarkdown(const GuardShieldStatus& shieldStatus,
                                   const std::optional<ScanSession>& latestSession,
                                   const QList<QuarantineRecord>& quarantinedItems,
                                   const QList<BrowserExtensionItem>& browserExtensions,
                                   const QList<TCCPermissionEntry>& tccEntries,
                                   const QList<NetworkConnectionItem>& networkConnections,
                                   const std::optional<HardeningAuditReport>& hardeningReport,
                                   const std::optional<DylibAuditResult>& dylibReport,
                                   const std::optional<ConfigurationProfilesReport>& profilesReport,
                                   const std::optional<NetworkIntegrityReport>& networkIntegrityReport,
                                   const std::optional<AuditHardwareShieldSummary>& hardwareSpyReport,
                                   const std::optional<BaselineDiffReport>& baselineDiffReport,
                                   const GuardAuditWording& wording = {}) const;

    /// Writes `markdown` as UTF-8 to "Zelvix_Guard_Raport_<yyyy-MM-dd_HHmmss>.md" on the
    /// Desktop ("Raport" as `wording` names the report: "Report" in English) in one step, replacing a file of that name, and answers its path. Throws a
    /// `UserFacingError` when the Desktop is missing or the file cannot be written; a failed
    /// write leaves no partial file.
    QString saveReportToDesktop(const QString& markdown, const GuardAuditWording& wording = {}) const;

private:
    AuditReportHost m_host;
    platform::UserFolders m_folders;
};

} // namespace zelvix
