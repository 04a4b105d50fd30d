#pragma once

#include "BrowserExtensionItem.h"
#include "ConfigurationProfilesReport.h"
#include "DylibAuditResult.h"
#include "GuardFinding.h"
#include "HardeningAuditReport.h"
#include "HardwareSpyReport.h"
#include "NetworkConnectionItem.h"
#include "NetworkIntegrityReport.h"
#include "ProcessTreeNode.h"
#include "QuarantineAuditItem.h"
#include "RansomwareThreatItem.h"
#include "SudoersIntegrityReport.h"
#include "SystemExtensionsReport.h"
#include "SystemIntegrityReport.h"
#include "TCCAuditResult.h"
#include "TCCPermissionCategory.h"
#include "USBVolumeScanResult.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

namespace zelvix {

/// The on-demand auditors the Guard engine runs in its scan stages and hands its audits to,
/// with the finding makers of those that build their own findings. Each call blocks until the
/// auditor is done and never fails: trouble is reported inside the results.
class GuardAuditors
{
public:
    virtual ~GuardAuditors() = default;

    virtual QList<ProcessTreeNode> auditProcessTree() = 0;
    /// Kills the process only while `pid` still names the process started at `startTime`.
    virtual bool terminateProcess(qint32 pid, std::uint64_t startTime) = 0;
    virtual QList<NetworkConnectionItem> inspectActiveSockets() = 0;
    virtual QList<BrowserExtensionItem> scanAllBrowsers() = 0;
    virtual DylibAuditResult auditDylibs() = 0;
    virtual ConfigurationProfilesReport auditProfiles() = 0;
    virtual NetworkIntegrityReport auditNetworkIntegrity() = 0;
    virtual bool flushDNSCache() = 0;

    virtual QList<QuarantineAuditItem> auditQuarantine(const std::optional<QStringList>& folders) = 0;
    virtual QList<GuardFinding> findingsFromQuarantineItems(const QList<QuarantineAuditItem>& items) = 0;
    virtual RansomwareAuditResult auditRansomware(const std::optional<QStringList>& directories) = 0;
    virtual QList<GuardFinding> findingsFromRansomwareThreats(const QList<RansomwareThreatItem>& threats) = 0;
    virtual QList<USBVolumeScanResult> scanAllExternalVolumes() = 0;
    virtual QList<GuardFinding> findingsFromUSBResults(const QList<USBVolumeScanResult>& results) = 0;
    virtual SystemExtensionsAuditReport auditAllExtensions() = 0;
    virtual QList<GuardFinding> findingsFromExtensionsReport(const SystemExtensionsAuditReport& report) = 0;
    virtual SudoersIntegrityReport auditSudoersAndHelpers() = 0;
    virtual QList<GuardFinding> findingsFromSudoersReport(const SudoersIntegrityReport& report) = 0;

    virtual TCCAuditResult auditPermissions() = 0;
    virtual std::pair<bool, GuardSentence> resetPermission(TCCPermissionCategory service,
                                                           const std::optional<QString>& client) = 0;
    virtual bool openPermissionSettings(TCCPermissionCategory service) = 0;
    virtual HardeningAuditReport auditHardeningPosture() = 0;
    virtual HardwareSpyReport auditHardwareSpy() = 0;
    /// Slow on a cache miss (six tools); the engine waits on it freed.
    virtual SystemIntegrityReport auditSystemIntegrity(bool forceRefresh) = 0;
};

} // namespace zelvix
