#pragma once

#include "GuardAlertList.h"
#include "GuardBrowserExtensionList.h"
#include "GuardDormantReportItem.h"
#include "GuardDylibAuditItem.h"
#include "GuardHardeningReportItem.h"
#include "GuardHardwareSpyItem.h"
#include "GuardNetworkIntegrityItem.h"
#include "GuardNetworkSocketList.h"
#include "GuardPrivacyEventList.h"
#include "GuardProcessNodeList.h"
#include "GuardProfilesReportItem.h"
#include "GuardQuarantineAuditList.h"
#include "GuardRansomwareAuditItem.h"
#include "GuardSudoersReportItem.h"
#include "GuardSystemExtensionsItem.h"
#include "GuardTCCPermissionList.h"
#include "GuardUSBVolumeList.h"
#include "GuardVaultList.h"
#include "GuardBaselineItem.h"
#include "GuardDiffReportItem.h"
#include "GuardIntegrityReportItem.h"
#include "GuardScanProgressItem.h"
#include "GuardSessionItem.h"
#include "GuardShieldStatusItem.h"
#include "GuardSubTab.h"
#include "GuardTCCService.h"
#include "ScanSession.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The face the Guard tab's screens see of the module's controller: the state they show and the
/// operations they call, typed so QML and its linter check every use. `GuardViewModel` is the
/// one the application runs; tests and the screenshot captures drive the screens through a
/// recording implementation. Main thread.
class GuardController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the Guard controller is made in C++")
    Q_PROPERTY(zelvix::GuardSubTabs::GuardSubTab selectedSubTab READ selectedSubTabValue WRITE setSelectedSubTabValue
                   NOTIFY selectedSubTabChanged)
    Q_PROPERTY(bool isScanning READ isScanningValue NOTIFY isScanningChanged)
    Q_PROPERTY(zelvix::GuardScanProgressItem scanProgress READ scanProgressValue NOTIFY scanProgressChanged)
    Q_PROPERTY(zelvix::GuardSessionItem latestSession READ latestSessionValue NOTIFY latestSessionChanged)
    Q_PROPERTY(zelvix::GuardVaultList quarantinedItems READ quarantinedItemsValue NOTIFY quarantinedItemsChanged)
    Q_PROPERTY(zelvix::GuardShieldStatusItem shieldStatus READ shieldStatusValue NOTIFY shieldStatusChanged)
    Q_PROPERTY(QString alertMessage READ alertMessageValue NOTIFY alertMessageChanged)
    Q_PROPERTY(bool showAlert READ showAlertValue WRITE setShowAlertValue NOTIFY showAlertChanged)
    Q_PROPERTY(zelvix::GuardBaselineItem activeBaseline READ activeBaselineValue NOTIFY activeBaselineChanged)
    Q_PROPERTY(zelvix::GuardDiffReportItem baselineDiffReport READ baselineDiffReportValue NOTIFY
                   baselineDiffReportChanged)
    Q_PROPERTY(bool isProcessingBaseline READ isProcessingBaselineValue NOTIFY isProcessingBaselineChanged)
    Q_PROPERTY(zelvix::GuardAlertList activeAlerts READ activeAlertsValue NOTIFY activeAlertsChanged)
    Q_PROPERTY(zelvix::GuardIntegrityReportItem systemIntegrityReport READ systemIntegrityReportValue NOTIFY
                   systemIntegrityReportChanged)
    Q_PROPERTY(zelvix::GuardHardeningReportItem hardeningReport READ hardeningReportValue NOTIFY hardeningReportChanged)
    Q_PROPERTY(bool isLoadingHardening READ isLoadingHardeningValue NOTIFY isLoadingHardeningChanged)
    Q_PROPERTY(bool canOpenSystemSettings READ canOpenSystemSettingsValue CONSTANT)
    // The privacy hub: the records as values QML hands on to the presenters.
    Q_PROPERTY(zelvix::GuardTCCPermissionList tccPermissions READ tccPermissionsValue NOTIFY tccPermissionsChanged)
    Q_PROPERTY(zelvix::GuardDormantReportItem dormantPermissionsReport READ dormantPermissionsReportValue NOTIFY
                   dormantPermissionsReportChanged)
    Q_PROPERTY(bool needsFullDiskAccessForTCC READ needsFullDiskAccessForTCCValue NOTIFY
                   needsFullDiskAccessForTCCChanged)
    Q_PROPERTY(
        zelvix::GuardNetworkSocketList activeNetworkSockets READ activeNetworkSocketsValue NOTIFY activeNetworkSocketsChanged)
    Q_PROPERTY(bool isMicActive READ isMicActiveValue NOTIFY isMicActiveChanged)
    Q_PROPERTY(bool isCameraActive READ isCameraActiveValue NOTIFY isCameraActiveChanged)
    Q_PROPERTY(
        zelvix::GuardPrivacyEventList recentPrivacyEvents READ recentPrivacyEventsValue NOTIFY recentPrivacyEventsChanged)
    Q_PROPERTY(
        bool isLoadingPrivacyNetwork READ isLoadingPrivacyNetworkValue NOTIFY isLoadingPrivacyNetworkChanged)
    Q_PROPERTY(zelvix::GuardBrowserExtensionList browserExtensions READ browserExtensionsValue NOTIFY browserExtensionsChanged)
    Q_PROPERTY(bool isLoadingBrowserExtensions READ isLoadingBrowserExtensionsValue NOTIFY
                   isLoadingBrowserExtensionsChanged)
    Q_PROPERTY(zelvix::GuardProcessNodeList processTreeNodes READ processTreeNodesValue NOTIFY processTreeNodesChanged)
    Q_PROPERTY(bool isLoadingProcessTree READ isLoadingProcessTreeValue NOTIFY isLoadingProcessTreeChanged)
    Q_PROPERTY(zelvix::GuardDylibAuditItem dylibAuditResult READ dylibAuditResultValue NOTIFY dylibAuditResultChanged)
    Q_PROPERTY(bool isLoadingDylibs READ isLoadingDylibsValue NOTIFY isLoadingDylibsChanged)
    Q_PROPERTY(zelvix::GuardProfilesReportItem profilesReport READ profilesReportValue NOTIFY profilesReportChanged)
    Q_PROPERTY(bool isLoadingProfiles READ isLoadingProfilesValue NOTIFY isLoadingProfilesChanged)
    Q_PROPERTY(
        zelvix::GuardNetworkIntegrityItem networkIntegrityReport READ networkIntegrityReportValue NOTIFY networkIntegrityReportChanged)
    Q_PROPERTY(bool isFlushingDNS READ isFlushingDNSValue NOTIFY isFlushingDNSChanged)
    Q_PROPERTY(zelvix::GuardHardwareSpyItem hardwareSpyReport READ hardwareSpyReportValue NOTIFY hardwareSpyReportChanged)
    Q_PROPERTY(
        zelvix::GuardQuarantineAuditList quarantineAuditItems READ quarantineAuditItemsValue NOTIFY quarantineAuditItemsChanged)
    Q_PROPERTY(
        zelvix::GuardRansomwareAuditItem ransomwareAuditResult READ ransomwareAuditResultValue NOTIFY ransomwareAuditResultChanged)
    Q_PROPERTY(
        zelvix::GuardUSBVolumeList usbVolumeScanResults READ usbVolumeScanResultsValue NOTIFY usbVolumeScanResultsChanged)
    Q_PROPERTY(
        zelvix::GuardSystemExtensionsItem systemExtensionsReport READ systemExtensionsReportValue NOTIFY systemExtensionsReportChanged)
    Q_PROPERTY(zelvix::GuardSudoersReportItem sudoersReport READ sudoersReportValue NOTIFY sudoersReportChanged)

public:
    /// The switchable shields, in the engine's order (`GuardEngine::Shield`).
    enum class Shield {
        persistenceSentinel,
        downloadsWatcher,
        clamAVSocket,
        privacySentinel,
        networkMonitor,
        ransomwareSentinel,
        usbSentry,
        quarantineAuditor,
    };
    Q_ENUM(Shield)

    using QObject::QObject;

    virtual GuardSubTab selectedSubTabValue() const = 0;
    virtual void setSelectedSubTabValue(GuardSubTab tab) = 0;
    virtual bool isScanningValue() const = 0;
    virtual GuardScanProgressItem scanProgressValue() const = 0;
    virtual GuardSessionItem latestSessionValue() const = 0;
    /// The latest session as the record itself, for the C++ models of the screens.
    virtual std::optional<ScanSession> latestSessionRecord() const = 0;
    virtual GuardVaultList quarantinedItemsValue() const = 0;
    virtual GuardShieldStatusItem shieldStatusValue() const = 0;
    /// Empty while there is none.
    virtual QString alertMessageValue() const = 0;
    virtual bool showAlertValue() const = 0;
    virtual void setShowAlertValue(bool show) = 0;
    virtual GuardBaselineItem activeBaselineValue() const = 0;
    virtual GuardDiffReportItem baselineDiffReportValue() const = 0;
    virtual bool isProcessingBaselineValue() const = 0;
    virtual GuardAlertList activeAlertsValue() const = 0;
    virtual GuardIntegrityReportItem systemIntegrityReportValue() const = 0;
    virtual GuardHardeningReportItem hardeningReportValue() const = 0;
    virtual bool isLoadingHardeningValue() const = 0;
    virtual bool canOpenSystemSettingsValue() const = 0;
    // The privacy hub.
    virtual GuardTCCPermissionList tccPermissionsValue() const = 0;
    virtual GuardDormantReportItem dormantPermissionsReportValue() const = 0;
    virtual bool needsFullDiskAccessForTCCValue() const = 0;
    virtual GuardNetworkSocketList activeNetworkSocketsValue() const = 0;
    virtual bool isMicActiveValue() const = 0;
    virtual bool isCameraActiveValue() const = 0;
    virtual GuardPrivacyEventList recentPrivacyEventsValue() const = 0;
    virtual bool isLoadingPrivacyNetworkValue() const = 0;
    virtual GuardBrowserExtensionList browserExtensionsValue() const = 0;
    virtual bool isLoadingBrowserExtensionsValue() const = 0;
    virtual GuardProcessNodeList processTreeNodesValue() const = 0;
    virtual bool isLoadingProcessTreeValue() const = 0;
    virtual GuardDylibAuditItem dylibAuditResultValue() const = 0;
    virtual bool isLoadingDylibsValue() const = 0;
    virtual GuardProfilesReportItem profilesReportValue() const = 0;
    virtual bool isLoadingProfilesValue() const = 0;
    virtual GuardNetworkIntegrityItem networkIntegrityReportValue() const = 0;
    virtual bool isFlushingDNSValue() const = 0;
    virtual GuardHardwareSpyItem hardwareSpyReportValue() const = 0;
    virtual GuardQuarantineAuditList quarantineAuditItemsValue() const = 0;
    virtual GuardRansomwareAuditItem ransomwareAuditResultValue() const = 0;
    virtual GuardUSBVolumeList usbVolumeScanResultsValue() const = 0;
    virtual GuardSystemExtensionsItem systemExtensionsReportValue() const = 0;
    virtual GuardSudoersReportItem sudoersReportValue() const = 0;

    // Scans.
    Q_INVOKABLE virtual void startQuickScan() = 0;
    Q_INVOKABLE virtual void startDeepScan() = 0;
    Q_INVOKABLE virtual void startFullDriveScan() = 0;
    Q_INVOKABLE virtual void promptCustomScanFolder() = 0;
    Q_INVOKABLE virtual void cancelScan() = 0;
    // Findings, by the id of a finding of the latest session.
    Q_INVOKABLE virtual void quarantineFinding(const QString& findingId) = 0;
    Q_INVOKABLE virtual void quarantineAllFindings() = 0;
    Q_INVOKABLE virtual void trustFinding(const QString& findingId) = 0;
    Q_INVOKABLE virtual void markFindingAsFalsePositive(const QString& findingId) = 0;
    // The vault, by the id of a record.
    Q_INVOKABLE virtual void refreshQuarantineList() = 0;
    Q_INVOKABLE virtual void restoreRecord(const QString& recordId) = 0;
    Q_INVOKABLE virtual void deleteVaultRecord(const QString& recordId) = 0;
    /// Every record of the vault list as it is now, one deletion each; a failure leaves the others.
    Q_INVOKABLE virtual void deleteAllVaultRecords() = 0;
    // The persistence baseline.
    Q_INVOKABLE virtual void createBaselineSnapshot() = 0;
    Q_INVOKABLE virtual void compareAgainstBaseline() = 0;
    Q_INVOKABLE virtual void clearBaselineSnapshot() = 0;
    // Shields and live alerts.
    /// Flips one shield's switch; the three with an operation of their own go through it.
    Q_INVOKABLE virtual void toggleShieldSwitch(zelvix::GuardController::Shield shield) = 0;
    Q_INVOKABLE virtual void quarantineAlert(const QString& alertId) = 0;
    Q_INVOKABLE virtual void dismissAlert(const QString& alertId) = 0;
    /// Every pending alert leaves, the ones beyond those shown too.
    Q_INVOKABLE virtual void dismissAllAlerts() = 0;
    // Audits, exports and outside lookups.
    Q_INVOKABLE virtual void refreshHardeningPosture() = 0;
    Q_INVOKABLE virtual void exportFindingsCSV() = 0;
    Q_INVOKABLE virtual void exportSecurityAuditReport() = 0;
    Q_INVOKABLE virtual void openVirusTotal(const QString& sha256) = 0;
    Q_INVOKABLE virtual void revealPath(const QString& pathOrFileUrl) = 0;
    // The privacy hub: a grant of `tccPermissions` or a dormant grant by its `id`, a service by its
    // case, a node of `processTreeNodes` by its `pid`; anything not listed changes
    // nothing.
    Q_INVOKABLE virtual void refreshPrivacyAndNetwork() = 0;
    Q_INVOKABLE virtual void refreshBrowserExtensions() = 0;
    Q_INVOKABLE virtual void refreshProcessTree() = 0;
    Q_INVOKABLE virtual void refreshDylibAudit() = 0;
    Q_INVOKABLE virtual void flushDNSCache() = 0;
    Q_INVOKABLE virtual void resetTCCPermission(const QString& entryId) = 0;
    Q_INVOKABLE virtual void revokeDormantPermission(const QString& itemId) = 0;
    Q_INVOKABLE virtual void openTCCSettings(zelvix::GuardTCCServices::GuardTCCService service) = 0;
    Q_INVOKABLE virtual void terminateProcess(int pid) = 0;
    Q_INVOKABLE virtual void refreshGuardUltraModules() = 0;
    /// Both broad refreshes the privacy hub asks for when it comes into view or its refresh
    /// button is pressed: privacy and network first, then the extended modules.
    Q_INVOKABLE void refreshPrivacyHub()
    {
        refreshPrivacyAndNetwork();
        refreshGuardUltraModules();
    }
    Q_INVOKABLE virtual void refreshQuarantineAudit() = 0;
    Q_INVOKABLE virtual void runRansomwareCheck() = 0;
    Q_INVOKABLE virtual void scanUSBMounts() = 0;
    Q_INVOKABLE virtual void refreshSystemExtensions() = 0;
    Q_INVOKABLE virtual void refreshSudoersAudit() = 0;
    Q_INVOKABLE virtual void openVirusTotalForProcess(int pid) = 0;
    Q_INVOKABLE virtual void openFullDiskAccessSettings() = 0;
    Q_INVOKABLE virtual void showMessage(const QString& text) = 0;

signals:
    void selectedSubTabChanged();
    void isScanningChanged();
    void scanProgressChanged();
    void latestSessionChanged();
    void quarantinedItemsChanged();
    void shieldStatusChanged();
    void alertMessageChanged();
    void showAlertChanged();
    void activeBaselineChanged();
    void baselineDiffReportChanged();
    void isProcessingBaselineChanged();
    void activeAlertsChanged();
    void systemIntegrityReportChanged();
    void hardeningReportChanged();
    void isLoadingHardeningChanged();
    void tccPermissionsChanged();
    void dormantPermissionsReportChanged();
    void needsFullDiskAccessForTCCChanged();
    void activeNetworkSocketsChanged();
    void isMicActiveChanged();
    void isCameraActiveChanged();
    void recentPrivacyEventsChanged();
    void isLoadingPrivacyNetworkChanged();
    void browserExtensionsChanged();
    void isLoadingBrowserExtensionsChanged();
    void processTreeNodesChanged();
    void isLoadingProcessTreeChanged();
    void dylibAuditResultChanged();
    void isLoadingDylibsChanged();
    void profilesReportChanged();
    void isLoadingProfilesChanged();
    void networkIntegrityReportChanged();
    void isFlushingDNSChanged();
    void hardwareSpyReportChanged();
    void quarantineAuditItemsChanged();
    void ransomwareAuditResultChanged();
    void usbVolumeScanResultsChanged();
    void systemExtensionsReportChanged();
    void sudoersReportChanged();
};

} // namespace zelvix
