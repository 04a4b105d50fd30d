#pragma once

#include "GuardAlertList.h"
#include "GuardDormantReportItem.h"
#include "GuardNetworkSocketList.h"
#include "GuardPrivacyEventList.h"
#include "GuardProcessNodeList.h"
#include "GuardTCCPermissionList.h"
#include "GuardUSBVolumeList.h"
#include "GuardVaultList.h"
#include "GuardBaselineItem.h"
#include "GuardDiffReportItem.h"
#include "GuardScanProgressItem.h"
#include "GuardSessionItem.h"
#include "GuardShieldStatusItem.h"
#include "guard/GuardEngineCalls.h"
#include "guard/GuardSubTab.h"
#include "guard/GuardTCCService.h"
#include "ScanSession.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace zelvix {

class GuardDashboardScreen;
class GuardScannerScreen;
class GuardFindingsScreen;
class GuardPrivacyScreen;
class GuardNetworkScreen;
class GuardSystemScreen;
class GuardVaultScreen;
class GuardSettingsScreen;

/// The face the Guard tab's screens see of the module's controller: what they share (the engine,
/// the chosen sub-tab, the module's message, the extended modules' loading flag, revealing a path,
/// a VirusTotal look-up) and, for the values and operations no screen owns yet, those too, typed
/// so QML and its linter check every use. `GuardViewModel` is the one the application runs; tests
/// and the screenshot captures drive the screens through a recording implementation. Main thread.
///
/// QML reaches one screen's values and operations through that screen's face (`scanner`,
/// `privacy`…, each a `Guard…Screen` made with the controller). A screen that owns a value keeps
/// it and asks `engine()` for it itself; the others forward to the functions below.
class GuardController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the Guard controller is made in C++")
    Q_PROPERTY(zelvix::GuardSubTabs::GuardSubTab selectedSubTab READ selectedSubTabValue WRITE setSelectedSubTabValue
                   NOTIFY selectedSubTabChanged)
    Q_PROPERTY(QString alertMessage READ alertMessageValue NOTIFY alertMessageChanged)
    Q_PROPERTY(bool showAlert READ showAlertValue WRITE setShowAlertValue NOTIFY showAlertChanged)
    Q_PROPERTY(bool canOpenSystemSettings READ canOpenSystemSettingsValue CONSTANT)
    Q_PROPERTY(bool isLoadingGuardUltra READ isLoadingGuardUltra NOTIFY isLoadingGuardUltraChanged)
    Q_MOC_INCLUDE("GuardDashboardScreen.h")
    Q_MOC_INCLUDE("GuardScannerScreen.h")
    Q_MOC_INCLUDE("GuardFindingsScreen.h")
    Q_MOC_INCLUDE("GuardPrivacyScreen.h")
    Q_MOC_INCLUDE("GuardNetworkScreen.h")
    Q_MOC_INCLUDE("GuardSystemScreen.h")
    Q_MOC_INCLUDE("GuardVaultScreen.h")
    Q_MOC_INCLUDE("GuardSettingsScreen.h")
    Q_PROPERTY(zelvix::GuardDashboardScreen* dashboard READ dashboard CONSTANT)
    Q_PROPERTY(zelvix::GuardScannerScreen* scanner READ scanner CONSTANT)
    Q_PROPERTY(zelvix::GuardFindingsScreen* findings READ findings CONSTANT)
    Q_PROPERTY(zelvix::GuardPrivacyScreen* privacy READ privacy CONSTANT)
    Q_PROPERTY(zelvix::GuardNetworkScreen* network READ network CONSTANT)
    Q_PROPERTY(zelvix::GuardSystemScreen* system READ system CONSTANT)
    Q_PROPERTY(zelvix::GuardVaultScreen* vault READ vault CONSTANT)
    Q_PROPERTY(zelvix::GuardSettingsScreen* settings READ settings CONSTANT)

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

    /// `engine` is the one every screen asks; the controller and its screens share it.
    /// `canOpenSystemSettings`: whether the settings buttons have a program to open.
    explicit GuardController(std::shared_ptr<GuardEngineCalls> engine, bool canOpenSystemSettings = true,
                             QObject* parent = nullptr);

    const std::shared_ptr<GuardEngineCalls>& engine() const { return m_engine; }
    /// Whether one of the extended modules' audits runs; the system group's and the volume
    /// audits share it.
    bool isLoadingGuardUltra() const { return m_isLoadingGuardUltra; }
    void setLoadingGuardUltra(bool loading);

    GuardDashboardScreen* dashboard() const { return m_dashboard; }
    GuardScannerScreen* scanner() const { return m_scanner; }
    GuardFindingsScreen* findings() const { return m_findings; }
    GuardPrivacyScreen* privacy() const { return m_privacy; }
    GuardNetworkScreen* network() const { return m_network; }
    GuardSystemScreen* system() const { return m_system; }
    GuardVaultScreen* vault() const { return m_vault; }
    GuardSettingsScreen* settings() const { return m_settings; }

    GuardSubTab selectedSubTab() const { return m_selectedSubTab; }
    void setSelectedSubTab(GuardSubTab tab);
    GuardSubTab selectedSubTabValue() const { return m_selectedSubTab; }
    /// QML may write any number; only a sub-tab selects.
    void setSelectedSubTabValue(GuardSubTab tab);
    virtual bool isScanningValue() const = 0;
    virtual GuardScanProgressItem scanProgressValue() const = 0;
    virtual GuardSessionItem latestSessionValue() const = 0;
    /// The latest session as the record itself, for the C++ models of the screens.
    std::optional<ScanSession> latestSessionRecord() const { return latestSessionValue().record(); }
    virtual GuardVaultList quarantinedItemsValue() const = 0;
    virtual GuardShieldStatusItem shieldStatusValue() const = 0;
    /// The module's message; none until the first.
    const std::optional<QString>& alertMessage() const { return m_alertMessage; }
    /// Empty while there is none.
    QString alertMessageValue() const { return m_alertMessage.value_or(QString()); }
    bool showAlert() const { return m_showAlert; }
    bool showAlertValue() const { return m_showAlert; }
    void setShowAlert(bool show);
    void setShowAlertValue(bool show) { setShowAlert(show); }
    virtual GuardBaselineItem activeBaselineValue() const = 0;
    virtual GuardDiffReportItem baselineDiffReportValue() const = 0;
    virtual bool isProcessingBaselineValue() const = 0;
    virtual GuardAlertList activeAlertsValue() const = 0;
    /// Whether the settings buttons have a program to open; fixed for the session.
    bool canOpenSystemSettings() const { return m_canOpenSystemSettings; }
    bool canOpenSystemSettingsValue() const { return m_canOpenSystemSettings; }
    // The privacy hub.
    virtual GuardTCCPermissionList tccPermissionsValue() const = 0;
    virtual GuardDormantReportItem dormantPermissionsReportValue() const = 0;
    virtual bool needsFullDiskAccessForTCCValue() const = 0;
    virtual GuardNetworkSocketList activeNetworkSocketsValue() const = 0;
    virtual bool isMicActiveValue() const = 0;
    virtual bool isCameraActiveValue() const = 0;
    virtual GuardPrivacyEventList recentPrivacyEventsValue() const = 0;
    virtual bool isLoadingPrivacyNetworkValue() const = 0;
    virtual GuardProcessNodeList processTreeNodesValue() const = 0;
    virtual bool isLoadingProcessTreeValue() const = 0;

    // Scans.
    virtual void startQuickScan() = 0;
    virtual void startDeepScan() = 0;
    virtual void startFullDriveScan() = 0;
    virtual void promptCustomScanFolder() = 0;
    virtual void cancelScan() = 0;
    // Findings, by the id of a finding of the latest session.
    virtual void quarantineFinding(const QString& findingId) = 0;
    virtual void quarantineAllFindings() = 0;
    virtual void trustFinding(const QString& findingId) = 0;
    virtual void markFindingAsFalsePositive(const QString& findingId) = 0;
    // The vault, by the id of a record.
    virtual void refreshQuarantineList() = 0;
    virtual void restoreRecord(const QString& recordId) = 0;
    virtual void deleteVaultRecord(const QString& recordId) = 0;
    /// Every record of the vault list as it is now, one deletion each; a failure leaves the others.
    virtual void deleteAllVaultRecords() = 0;
    // The persistence baseline.
    virtual void createBaselineSnapshot() = 0;
    virtual void compareAgainstBaseline() = 0;
    virtual void clearBaselineSnapshot() = 0;
    // Shields and live alerts.
    /// Flips one shield's switch; the three with an operation of their own go through it.
    virtual void toggleShieldSwitch(zelvix::GuardController::Shield shield) = 0;
    virtual void quarantineAlert(const QString& alertId) = 0;
    virtual void dismissAlert(const QString& alertId) = 0;
    /// Every pending alert leaves, the ones beyond those shown too.
    virtual void dismissAllAlerts() = 0;
    // Audits, exports and outside lookups.
    virtual void exportFindingsCSV() = 0;
    virtual void exportSecurityAuditReport() = 0;
    Q_INVOKABLE virtual void openVirusTotal(const QString& sha256) = 0;
    Q_INVOKABLE virtual void revealPath(const QString& pathOrFileUrl) = 0;
    // The privacy hub: a grant of `tccPermissions` or a dormant grant by its `id`, a service by its
    // case, a node of `processTreeNodes` by its `pid`; anything not listed changes
    // nothing.
    virtual void refreshPrivacyAndNetwork() = 0;
    virtual void refreshProcessTree() = 0;
    virtual void resetTCCPermission(const QString& entryId) = 0;
    virtual void revokeDormantPermission(const QString& itemId) = 0;
    virtual void openTCCSettings(zelvix::GuardTCCServices::GuardTCCService service) = 0;
    virtual void terminateProcess(int pid) = 0;
    virtual void refreshGuardUltraModules() = 0;
    /// Both broad refreshes the privacy hub asks for when it comes into view or its refresh
    /// button is pressed: privacy and network first, then the extended modules.
    void refreshPrivacyHub()
    {
        refreshPrivacyAndNetwork();
        refreshGuardUltraModules();
    }
    virtual void scanUSBMounts() = 0;
    virtual void openVirusTotalForProcess(int pid) = 0;
    virtual void openFullDiskAccessSettings() = 0;
    /// Sets the module's alert message, then raises it; both signals always, so a repeat
    /// still shows. Also for the screens that report through the alert themselves.
    Q_INVOKABLE void showMessage(const QString& text);

signals:
    void isLoadingGuardUltraChanged();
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
    void tccPermissionsChanged();
    void dormantPermissionsReportChanged();
    void needsFullDiskAccessForTCCChanged();
    void activeNetworkSocketsChanged();
    void isMicActiveChanged();
    void isCameraActiveChanged();
    void recentPrivacyEventsChanged();
    void isLoadingPrivacyNetworkChanged();
    void processTreeNodesChanged();
    void isLoadingProcessTreeChanged();

protected:
    /// Fixed before any screen is shown; a stand-in's staging may set it.
    bool m_canOpenSystemSettings;

private:
    std::shared_ptr<GuardEngineCalls> m_engine;
    bool m_isLoadingGuardUltra = false;
    GuardSubTab m_selectedSubTab = GuardSubTab::DASHBOARD;
    std::optional<QString> m_alertMessage;
    bool m_showAlert = false;
    GuardDashboardScreen* m_dashboard;
    GuardScannerScreen* m_scanner;
    GuardFindingsScreen* m_findings;
    GuardPrivacyScreen* m_privacy;
    GuardNetworkScreen* m_network;
    GuardSystemScreen* m_system;
    GuardVaultScreen* m_vault;
    GuardSettingsScreen* m_settings;
};

} // namespace zelvix
