/*
 * Feeds the Guard screens staged values and logs what they ask for. The owner fills the public
 * fields and calls publish(), or uses a setter that does both; the change signals make bindings
 * read again through the methods ending in "Value", which return the fields. Operations add text
 * to `calls` and change no field, so whatever should follow from one has to be staged. Calls that
 * reach the engine go to the fake engine's own log, so the two logs have no common order.
 */
#pragma once

#include "FakeGuardEngineCalls.h"
#include "GuardController.h"
#include "GuardJson.h"
#include "GuardDashboardScreen.h"
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"
#include "GuardViewModel.h"
#include "ScanProgress.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace zelvix {

/// A recording implementation of the Guard screens' controller: values set from records by its
/// owner (the screenshots stage states with it, tests check what the screens ask), every
/// operation only recorded as "name" or "name:argument", under the name of the controller's
/// own operation it stands for. The screens that own their state are staged through their own
/// setters, and ask `engine`, which records each call by the engine's name and never answers
/// unless the test finishes it. Main thread.
class GuardControllerStandIn : public GuardController
{
    Q_OBJECT

public:
    // Makes one fake engine and passes it on, so the base controller and `fakeEngine` hold the
    // same object.
    GuardControllerStandIn() : GuardControllerStandIn(std::make_shared<test::FakeGuardEngineCalls>()) {}

    /// The engine calls the screens made, in order, by the engine's names ("auditDylibs").
    const QStringList& engineCalls() const { return fakeEngine->log; }
    // Empties both logs. The engine's `calls` counter and its lists of pending calls stay, so
    // indexes into those lists still count from the first call ever made.
    void clearCalls()
    {
        calls.clear();
        fakeEngine->log.clear();
    }

    // Public so a test can finish pending calls or set the engine's own session and shields. The
    // pointer is const because the base was given the same engine; replacing it here alone would
    // split the two.
    const std::shared_ptr<test::FakeGuardEngineCalls> fakeEngine;

    // Assigning a field sends no signal, so bindings keep the old value until publish() runs.
    // Several fields can be set first and published once.
    bool isScanning = false;
    GuardScanProgressItem scanProgress;
    GuardSessionItem latestSession;
    GuardVaultList quarantinedItems;
    GuardShieldStatusItem shieldStatus;
    GuardBaselineItem activeBaseline;
    GuardDiffReportItem baselineDiffReport;
    bool isProcessingBaseline = false;
    GuardAlertList activeAlerts;
    // The privacy hub.
    GuardTCCPermissionList tccPermissions;
    GuardDormantReportItem dormantPermissionsReport;
    bool needsFullDiskAccessForTCC = false;
    GuardNetworkSocketList activeNetworkSockets;
    bool isMicActive = false;
    bool isCameraActive = false;
    GuardPrivacyEventList recentPrivacyEvents;
    bool isLoadingPrivacyNetwork = false;
    GuardProcessNodeList processTreeNodes;
    bool isLoadingProcessTree = false;

    /// Staging only, before a screen is loaded: the property is constant to QML.
    void setCanOpenSystemSettings(bool can) { m_canOpenSystemSettings = can; }

    /// Every operation called, in order.
    QStringList calls;

    /// Every value may have changed.
    void publish()
    {
        // Sends the signals whether or not a value changed, so the owner needn't track what it
        // touched. The signals for the sub-tab, the alert message and showing the alert have no
        // field here. A newly staged property needs its signal added, or bindings keep its old
        // value.
        emit selectedSubTabChanged();
        emit isScanningChanged();
        emit scanProgressChanged();
        emit latestSessionChanged();
        emit quarantinedItemsChanged();
        emit shieldStatusChanged();
        emit alertMessageChanged();
        emit showAlertChanged();
        emit activeBaselineChanged();
        emit baselineDiffReportChanged();
        emit isProcessingBaselineChanged();
        emit activeAlertsChanged();
        emit tccPermissionsChanged();
        emit dormantPermissionsReportChanged();
        emit needsFullDiskAccessForTCCChanged();
        emit activeNetworkSocketsChanged();
        emit isMicActiveChanged();
        emit isCameraActiveChanged();
        emit recentPrivacyEventsChanged();
        emit isLoadingPrivacyNetworkChanged();
        emit processTreeNodesChanged();
        emit isLoadingProcessTreeChanged();
    }
    // Replaces the whole session item. The publish covers the other fields too, including ones
    // assigned but not yet announced.
    void setSession(const ScanSession& session)
    {
        latestSession = GuardSessionItem(session);
        publish();
    }
    void setShields(const GuardShieldStatus& status)
    {
        shieldStatus = GuardShieldStatusItem(status);
        publish();
    }
    void setAlerts(const QList<RealTimeSecurityAlert>& alerts)
    {
        activeAlerts = GuardAlertList(alerts);
        publish();
    }
    void setProgress(const ScanProgress& progress)
    {
        scanProgress = GuardScanProgressItem(progress);
        publish();
    }

    // The scan operations leave isScanning and scanProgress as staged, so a running scan shows
    // after this call only if the owner sets them.
    void startQuickScan() override { calls << QStringLiteral("startQuickScan"); }
    void startDeepScan() override { calls << QStringLiteral("startDeepScan"); }
    void startFullDriveScan() override { calls << QStringLiteral("startFullDriveScan"); }
    void promptCustomScanFolder() override { calls << QStringLiteral("promptCustomScanFolder"); }
    void cancelScan() override { calls << QStringLiteral("cancelScan"); }
    // The id follows a colon and isn't checked against the staged session: id "abc" is logged as
    // "quarantineFinding:abc".
    void quarantineFinding(const QString& id) override { calls << QStringLiteral("quarantineFinding:") + id; }
    void quarantineAllFindings() override { calls << QStringLiteral("quarantineAllFindings"); }
    void trustFinding(const QString& id) override { calls << QStringLiteral("trustFinding:") + id; }
    void markFindingAsFalsePositive(const QString& id) override
    {
        calls << QStringLiteral("markFindingAsFalsePositive:") + id;
    }
    void createBaselineSnapshot() override { calls << QStringLiteral("createBaselineSnapshot"); }
    void compareAgainstBaseline() override { calls << QStringLiteral("compareAgainstBaseline"); }
    void clearBaselineSnapshot() override { calls << QStringLiteral("clearBaselineSnapshot"); }
    // Three shields are logged under names of their own; the others share "toggleShield:" plus the
    // status flag, so downloadsWatcher gives "toggleShield:isDownloadsWatcherActive". shieldStatus
    // isn't flipped, so toggling twice logs the same line twice.
    void toggleShieldSwitch(Shield shield) override
    {
        switch (shield) {
        case Shield::persistenceSentinel:
            calls << QStringLiteral("togglePersistenceSentinel");
            return;
        case Shield::privacySentinel:
            calls << QStringLiteral("togglePrivacySentinel");
            return;
        case Shield::networkMonitor:
            calls << QStringLiteral("toggleNetworkMonitor");
            return;
        default:
            calls << QStringLiteral("toggleShield:") + flagOf(shield);
            return;
        }
    }
    void quarantineAlert(const QString& id) override { calls << QStringLiteral("quarantineAlert:") + id; }
    void dismissAlert(const QString& id) override { calls << QStringLiteral("dismissAlert:") + id; }
    /// As the controller does it: each record of the list deleted in turn.
    void deleteAllVaultRecords() override
    {
        // Logs one "deleteVaultRecord:" line per staged record and none under its own name: two
        // records give two lines, an empty vault none. The vault isn't emptied, so a second call
        // logs the same ids again.
        for (const QuarantineRecord& record : quarantinedItems.records())
            deleteVaultRecord(GuardJson::uuidText(record.id));
    }
    /// As the controller does it: each pending alert dismissed in turn.
    void dismissAllAlerts() override
    {
        // Goes through the virtual dismissAlert, so a subclass that overrides it gets each id. The
        // staged alerts stay in the list.
        for (const RealTimeSecurityAlert& alert : activeAlerts.records())
            dismissAlert(GuardJson::uuidText(alert.id));
    }
    void exportFindingsCSV() override { calls << QStringLiteral("exportFindingsCSV"); }
    void openVirusTotal(const QString& sha256) override
    {
        calls << QStringLiteral("openVirusTotal:") + sha256;
    }
    void revealPath(const QString& path) override { calls << QStringLiteral("revealPath:") + path; }
    void refreshQuarantineList() override { calls << QStringLiteral("refreshQuarantineList"); }
    void restoreRecord(const QString& id) override { calls << QStringLiteral("restoreRecord:") + id; }
    void deleteVaultRecord(const QString& id) override { calls << QStringLiteral("deleteVaultRecord:") + id; }
    void exportSecurityAuditReport() override { calls << QStringLiteral("exportSecurityAuditReport"); }
    // The privacy hub's operations, recorded as "name()" or "name(argument)".
    void refreshPrivacyAndNetwork() override { recordHub("refreshPrivacyAndNetwork"); }
    void refreshProcessTree() override { recordHub("refreshProcessTree"); }
    void refreshGuardUltraModules() override { recordHub("refreshGuardUltraModules"); }
    void scanUSBMounts() override { recordHub("scanUSBMounts"); }
    void openFullDiskAccessSettings() override { recordHub("openFullDiskAccessSettings"); }
    void resetTCCPermission(const QString& argument) override { recordHub("resetTCCPermission", argument); }
    void revokeDormantPermission(const QString& argument) override
    {
        recordHub("revokeDormantPermission", argument);
    }
    void openTCCSettings(GuardTCCServices::GuardTCCService service) override
    {
        // The enum value is turned into a category and then into its case name, so the log holds a
        // name instead of a number.
        recordHub("openTCCSettings", TCCPermissionCategories::caseName(GuardTCCServices::category(service)));
    }
    // Pid 42 is logged as "terminateProcess(42)". The engine isn't asked, so its `kills` list gets
    // no entry.
    void terminateProcess(int pid) override { recordHub("terminateProcess", QString::number(pid)); }
    void openVirusTotalForProcess(int pid) override
    {
        recordHub("openVirusTotalForProcess", QString::number(pid));
    }
    // The controller's readers.
    bool isScanningValue() const override { return isScanning; }
    // The readers return the field as it is at the moment of the call. A binding first evaluated
    // after an assignment sees the new value even before publish(), while one evaluated earlier
    // waits for the signal.
    GuardScanProgressItem scanProgressValue() const override { return scanProgress; }
    GuardSessionItem latestSessionValue() const override { return latestSession; }
    GuardVaultList quarantinedItemsValue() const override { return quarantinedItems; }
    GuardShieldStatusItem shieldStatusValue() const override { return shieldStatus; }
    GuardBaselineItem activeBaselineValue() const override { return activeBaseline; }
    GuardDiffReportItem baselineDiffReportValue() const override { return baselineDiffReport; }
    bool isProcessingBaselineValue() const override { return isProcessingBaseline; }
    GuardAlertList activeAlertsValue() const override { return activeAlerts; }
    GuardTCCPermissionList tccPermissionsValue() const override { return tccPermissions; }
    GuardDormantReportItem dormantPermissionsReportValue() const override { return dormantPermissionsReport; }
    bool needsFullDiskAccessForTCCValue() const override { return needsFullDiskAccessForTCC; }
    GuardNetworkSocketList activeNetworkSocketsValue() const override { return activeNetworkSockets; }
    bool isMicActiveValue() const override { return isMicActive; }
    bool isCameraActiveValue() const override { return isCameraActive; }
    GuardPrivacyEventList recentPrivacyEventsValue() const override { return recentPrivacyEvents; }
    bool isLoadingPrivacyNetworkValue() const override { return isLoadingPrivacyNetwork; }
    GuardProcessNodeList processTreeNodesValue() const override { return processTreeNodes; }
    bool isLoadingProcessTreeValue() const override { return isLoadingProcessTree; }

protected:
    // Protected, so a subclass can bring its own engine. The base is initialised first and takes a
    // copy of the pointer; moving it there would leave `fakeEngine` null, since the member is set
    // from the same parameter afterwards.
    explicit GuardControllerStandIn(std::shared_ptr<test::FakeGuardEngineCalls> engine)
        : GuardController(engine), fakeEngine(std::move(engine))
    {
        // Replaces the default-made item with the one for initialGuardShieldStatus(), which stays
        // in place if the owner stages no shields.
        setShields(initialGuardShieldStatus());
    }
    // The brackets are written even without an argument, as in "refreshProcessTree()", so an empty
    // argument reads the same as none. The operations logged directly, such as "startQuickScan",
    // have no brackets.
    void recordHub(const char* name, const QString& argument = {})
    {
        calls << QLatin1String(name) + QLatin1Char('(') + argument + QLatin1Char(')');
    }

private:
    // Names the status flag that follows "toggleShield:". toggleShieldSwitch handles
    // persistenceSentinel, privacySentinel and networkMonitor before it asks here.
    static QString flagOf(Shield shield)
    {
        // With no default case, a compiler that checks switches over enums can warn when a new
        // shield has no flag here.
        switch (shield) {
        case Shield::persistenceSentinel:
            return QStringLiteral("isPersistenceSentinelActive");
        case Shield::downloadsWatcher:
            return QStringLiteral("isDownloadsWatcherActive");
        case Shield::clamAVSocket:
            return QStringLiteral("isClamAVSocketConnected");
        case Shield::privacySentinel:
            return QStringLiteral("isPrivacySentinelActive");
        case Shield::networkMonitor:
            return QStringLiteral("isNetworkMonitorActive");
        case Shield::ransomwareSentinel:
            return QStringLiteral("isRansomwareSentinelActive");
        case Shield::usbSentry:
            return QStringLiteral("isUSBSentryActive");
        case Shield::quarantineAuditor:
            return QStringLiteral("isQuarantineAuditorActive");
        }
        // Reached by a value that matches no case; the log line then ends at "toggleShield:".
        return {};
    }
};

} // namespace zelvix
