#pragma once

#include "GuardController.h"
#include "GuardQmlValues.h"
#include "GuardScreenValues.h"
#include "GuardViewModel.h"
#include "ScanProgress.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace zelvix {

/// A recording implementation of the Guard screens' controller: values set from records by its
/// owner (the screenshots stage states with it, tests check what the screens ask), every
/// operation only recorded as "name" or "name:argument", under the name of the controller's
/// own operation it stands for. Main thread.
class GuardControllerStandIn : public GuardController
{
    Q_OBJECT

public:
    GuardControllerStandIn()
    {
        scanProgress = GuardScreenValues::progressValue(ScanProgress::idle());
        setShields(initialGuardShieldStatus());
    }

    QString selectedSubTab = QStringLiteral("dashboard");
    bool isScanning = false;
    QVariantMap scanProgress;
    QVariant latestSession;
    QVariantList quarantinedItems;
    QVariantMap shieldStatus;
    QVariant alertMessage;
    bool showAlert = false;
    QVariant activeBaseline;
    QVariant baselineDiffReport;
    bool isProcessingBaseline = false;
    QVariantList activeAlerts;
    QVariant systemIntegrityReport;
    QVariant hardeningReport;
    bool isLoadingHardening = false;
    bool canOpenSystemSettings = true;

    /// The session `setSession` published last.
    std::optional<ScanSession> sessionRecord;

    /// Every operation called, in order.
    QStringList calls;

    /// Every value may have changed.
    void publish()
    {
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
        emit systemIntegrityReportChanged();
        emit hardeningReportChanged();
        emit isLoadingHardeningChanged();
    }
    void setSession(const ScanSession& session)
    {
        latestSession = GuardScreenValues::sessionValue(session);
        sessionRecord = session;
        publish();
    }
    void setShields(const GuardShieldStatus& status)
    {
        shieldStatus = GuardScreenValues::shieldStatusValue(status);
        publish();
    }
    void setAlerts(const QList<RealTimeSecurityAlert>& alerts)
    {
        activeAlerts = GuardQmlValues::listOf(alerts);
        publish();
    }
    void setProgress(const ScanProgress& progress)
    {
        scanProgress = GuardScreenValues::progressValue(progress);
        publish();
    }

    void startQuickScan() override { calls << QStringLiteral("startQuickScan"); }
    void startDeepScan() override { calls << QStringLiteral("startDeepScan"); }
    void startFullDriveScan() override { calls << QStringLiteral("startFullDriveScan"); }
    void promptCustomScanFolder() override { calls << QStringLiteral("promptCustomScanFolder"); }
    void cancelScan() override { calls << QStringLiteral("cancelScan"); }
    void quarantineFinding(const QString& id) override
    {
        calls << QStringLiteral("quarantineFinding:") + id;
    }
    void quarantineAllFindings() override { calls << QStringLiteral("quarantineAllFindings"); }
    void trustFinding(const QString& id) override { calls << QStringLiteral("trustFinding:") + id; }
    void markFindingAsFalsePositive(const QString& id) override
    {
        calls << QStringLiteral("markFindingAsFalsePositive:") + id;
    }
    void createBaselineSnapshot() override { calls << QStringLiteral("createBaselineSnapshot"); }
    void compareAgainstBaseline() override { calls << QStringLiteral("compareAgainstBaseline"); }
    void clearBaselineSnapshot() override { calls << QStringLiteral("clearBaselineSnapshot"); }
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
        for (const QVariant& record : std::as_const(quarantinedItems))
            deleteVaultRecord(record.toMap().value(QStringLiteral("id")).toString());
    }
    /// As the controller does it: each pending alert dismissed in turn.
    void dismissAllAlerts() override
    {
        for (const QVariant& alert : std::as_const(activeAlerts))
            dismissAlert(alert.toMap().value(QStringLiteral("id")).toString());
    }
    void exportFindingsCSV() override { calls << QStringLiteral("exportFindingsCSV"); }
    void openVirusTotal(const QString& sha256) override
    {
        calls << QStringLiteral("openVirusTotal:") + sha256;
    }
    void revealPath(const QString& path) override { calls << QStringLiteral("revealPath:") + path; }
    void refreshQuarantineList() override { calls << QStringLiteral("refreshQuarantineList"); }
    void restoreRecord(const QString& id) override { calls << QStringLiteral("restoreRecord:") + id; }
    void deleteVaultRecord(const QString& id) override
    {
        calls << QStringLiteral("deleteVaultRecord:") + id;
    }
    void refreshHardeningPosture() override { calls << QStringLiteral("refreshHardeningPosture"); }
    void exportSecurityAuditReport() override { calls << QStringLiteral("exportSecurityAuditReport"); }
    // The controller's readers.
    QString selectedSubTabName() const override { return selectedSubTab; }
    void setSelectedSubTabName(const QString& name) override
    {
        selectedSubTab = name;
        emit selectedSubTabChanged();
    }
    bool isScanningValue() const override { return isScanning; }
    QVariantMap scanProgressValue() const override { return scanProgress; }
    QVariant latestSessionValue() const override { return latestSession; }
    /// The record `setSession` was given; a value set by hand is read back from its fields.
    std::optional<ScanSession> latestSessionRecord() const override
    {
        if (!latestSession.isValid())
            return std::nullopt;
        return sessionRecord ? sessionRecord : GuardScreenValues::session(latestSession);
    }
    QVariantList quarantinedItemsValue() const override { return quarantinedItems; }
    QVariantMap shieldStatusValue() const override { return shieldStatus; }
    QVariant alertMessageValue() const override { return alertMessage; }
    bool showAlertValue() const override { return showAlert; }
    void setShowAlertValue(bool show) override
    {
        showAlert = show;
        emit showAlertChanged();
    }
    QVariant activeBaselineValue() const override { return activeBaseline; }
    QVariant baselineDiffReportValue() const override { return baselineDiffReport; }
    bool isProcessingBaselineValue() const override { return isProcessingBaseline; }
    QVariantList activeAlertsValue() const override { return activeAlerts; }
    QVariant systemIntegrityReportValue() const override { return systemIntegrityReport; }
    QVariant hardeningReportValue() const override { return hardeningReport; }
    bool isLoadingHardeningValue() const override { return isLoadingHardening; }
    bool canOpenSystemSettingsValue() const override { return canOpenSystemSettings; }

private:
    static QString flagOf(Shield shield)
    {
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
        return {};
    }
};

} // namespace zelvix
