/*
 * Holds display values for QML in public members and logs the operations QML invokes, without
 * running any of them. An owner fills the values through the setters, which convert records with
 * the GuardScreenValues and GuardQmlValues helpers and then publish, or assigns a member directly
 * and calls publish afterwards. One change signal serves all the properties. Operations add text
 * to a shared list and leave the values alone, so a staged state stays put until its owner or a
 * QML write changes it.
 */
#pragma once

#include "GuardQmlValues.h"
#include "GuardScreenValues.h"
#include "GuardViewModel.h"
#include "ScanProgress.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace zelvix {

/// A stand-in for the Guard controller with the face the Guard screens see: the same
/// properties and operations by name, values set from records by its owner (the screenshots
/// stage states with it, tests check what the screens ask), every operation only recorded
/// as "name" or "name:argument". Main thread.
class GuardControllerStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedSubTab MEMBER selectedSubTab NOTIFY changed)
    Q_PROPERTY(bool isScanning MEMBER isScanning NOTIFY changed)
    Q_PROPERTY(QVariantMap scanProgress MEMBER scanProgress NOTIFY changed)
    Q_PROPERTY(QVariant latestSession MEMBER latestSession NOTIFY changed)
    Q_PROPERTY(QVariantList quarantinedItems MEMBER quarantinedItems NOTIFY changed)
    Q_PROPERTY(QVariantMap shieldStatus MEMBER shieldStatus NOTIFY changed)
    Q_PROPERTY(QVariant alertMessage MEMBER alertMessage NOTIFY changed)
    Q_PROPERTY(bool showAlert MEMBER showAlert NOTIFY changed)
    Q_PROPERTY(QVariant activeBaseline MEMBER activeBaseline NOTIFY changed)
    Q_PROPERTY(QVariant baselineDiffReport MEMBER baselineDiffReport NOTIFY changed)
    Q_PROPERTY(bool isProcessingBaseline MEMBER isProcessingBaseline NOTIFY changed)
    Q_PROPERTY(QVariantList activeAlerts MEMBER activeAlerts NOTIFY changed)
    Q_PROPERTY(QVariant systemIntegrityReport MEMBER systemIntegrityReport NOTIFY changed)
    Q_PROPERTY(QVariant hardeningReport MEMBER hardeningReport NOTIFY changed)
    Q_PROPERTY(bool isLoadingHardening MEMBER isLoadingHardening NOTIFY changed)
    Q_PROPERTY(bool canOpenSystemSettings MEMBER canOpenSystemSettings NOTIFY changed)

public:
    // Starts from an idle scan and the initial shield flags, so both maps are filled before QML
    // first reads them. The signal setShields emits here reaches nobody, since nothing can be
    // connected yet.
    GuardControllerStandIn()
    {
        scanProgress = GuardScreenValues::progressValue(ScanProgress::idle());
        setShields(initialGuardShieldStatus());
    }

    // A text here, while GuardController holds the sub-tab as an enum value.
    QString selectedSubTab = QStringLiteral("dashboard");
    bool isScanning = false;
    QVariantMap scanProgress;
    // An invalid QVariant until setSession runs, which QML sees as undefined; the other plain
    // QVariant members start the same way.
    QVariant latestSession;
    QVariantList quarantinedItems;
    QVariantMap shieldStatus;
    // Has no setter of its own: assign it together with showAlert, then call publish once for
    // both.
    QVariant alertMessage;
    bool showAlert = false;
    QVariant activeBaseline;
    QVariant baselineDiffReport;
    bool isProcessingBaseline = false;
    QVariantList activeAlerts;
    QVariant systemIntegrityReport;
    QVariant hardeningReport;
    bool isLoadingHardening = false;
    // Matches the default of the GuardController constructor's argument.
    bool canOpenSystemSettings = true;

    /// Every operation called, in order.
    QStringList calls;

    // Needed after a direct assignment from C++, which emits nothing by itself. Because the
    // properties share this signal, bindings on any of them are evaluated again, not just those on
    // the changed one.
    void publish() { emit changed(); }
    void setSession(const ScanSession& session)
    {
        latestSession = GuardScreenValues::sessionValue(session);
        publish();
    }
    void setShields(const GuardShieldStatus& status)
    {
        shieldStatus = GuardScreenValues::shieldStatusValue(status);
        publish();
    }
    // Replaces the whole list; an empty one clears the alerts.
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

    // Only logs the call: isScanning and scanProgress stay as staged, so a running scan has to be
    // set by the owner.
    Q_INVOKABLE void startQuickScan() { calls << QStringLiteral("startQuickScan"); }
    Q_INVOKABLE void startDeepScan() { calls << QStringLiteral("startDeepScan"); }
    Q_INVOKABLE void startFullDriveScan() { calls << QStringLiteral("startFullDriveScan"); }
    Q_INVOKABLE void promptCustomScanFolder() { calls << QStringLiteral("promptCustomScanFolder"); }
    Q_INVOKABLE void cancelScan() { calls << QStringLiteral("cancelScan"); }
    // The id follows the colon unchanged, so the id f1 is logged as "quarantineFinding:f1". The
    // finding is not looked up, and latestSession keeps it.
    Q_INVOKABLE void quarantineFinding(const QString& id)
    {
        calls << QStringLiteral("quarantineFinding:") + id;
    }
    Q_INVOKABLE void quarantineAllFindings() { calls << QStringLiteral("quarantineAllFindings"); }
    Q_INVOKABLE void trustFinding(const QString& id) { calls << QStringLiteral("trustFinding:") + id; }
    Q_INVOKABLE void markFindingAsFalsePositive(const QString& id)
    {
        calls << QStringLiteral("markFindingAsFalsePositive:") + id;
    }
    Q_INVOKABLE void createBaselineSnapshot() { calls << QStringLiteral("createBaselineSnapshot"); }
    Q_INVOKABLE void compareAgainstBaseline() { calls << QStringLiteral("compareAgainstBaseline"); }
    Q_INVOKABLE void clearBaselineSnapshot() { calls << QStringLiteral("clearBaselineSnapshot"); }
    Q_INVOKABLE void togglePersistenceSentinel() { calls << QStringLiteral("togglePersistenceSentinel"); }
    Q_INVOKABLE void togglePrivacySentinel() { calls << QStringLiteral("togglePrivacySentinel"); }
    Q_INVOKABLE void toggleNetworkMonitor() { calls << QStringLiteral("toggleNetworkMonitor"); }
    // Logs the flag's name without flipping it in shieldStatus; a switch bound to that map changes
    // only after setShields.
    Q_INVOKABLE void toggleShield(const QString& flag) { calls << QStringLiteral("toggleShield:") + flag; }
    Q_INVOKABLE void quarantineAlert(const QString& id) { calls << QStringLiteral("quarantineAlert:") + id; }
    Q_INVOKABLE void dismissAlert(const QString& id) { calls << QStringLiteral("dismissAlert:") + id; }
    Q_INVOKABLE void exportFindingsCSV() { calls << QStringLiteral("exportFindingsCSV"); }
    // An empty hash is logged too, as "openVirusTotal:" with nothing after the colon.
    Q_INVOKABLE void openVirusTotal(const QString& sha256)
    {
        calls << QStringLiteral("openVirusTotal:") + sha256;
    }
    Q_INVOKABLE void revealPath(const QString& path) { calls << QStringLiteral("revealPath:") + path; }
    Q_INVOKABLE void refreshQuarantineList() { calls << QStringLiteral("refreshQuarantineList"); }
    Q_INVOKABLE void restoreRecord(const QString& id) { calls << QStringLiteral("restoreRecord:") + id; }
    Q_INVOKABLE void deleteVaultRecord(const QString& id)
    {
        calls << QStringLiteral("deleteVaultRecord:") + id;
    }
    // Leaves hardeningReport and isLoadingHardening as they are.
    Q_INVOKABLE void refreshHardeningPosture() { calls << QStringLiteral("refreshHardeningPosture"); }
    Q_INVOKABLE void exportSecurityAuditReport() { calls << QStringLiteral("exportSecurityAuditReport"); }

signals:
    void changed();
};

} // namespace zelvix
