#pragma once

#include "GuardAlertList.h"
#include "GuardBaselineItem.h"
#include "GuardDiffReportItem.h"
#include "GuardIntegrityReportItem.h"
#include "GuardScanProgressItem.h"
#include "GuardSessionItem.h"
#include "GuardShieldStatusItem.h"
#include "ScanSession.h"

#include <QObject>
#include <QString>
#include <QVariant>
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
    Q_PROPERTY(QString selectedSubTab READ selectedSubTabName WRITE setSelectedSubTabName NOTIFY
                   selectedSubTabChanged)
    Q_PROPERTY(bool isScanning READ isScanningValue NOTIFY isScanningChanged)
    Q_PROPERTY(zelvix::GuardScanProgressItem scanProgress READ scanProgressValue NOTIFY scanProgressChanged)
    Q_PROPERTY(zelvix::GuardSessionItem latestSession READ latestSessionValue NOTIFY latestSessionChanged)
    Q_PROPERTY(QVariantList quarantinedItems READ quarantinedItemsValue NOTIFY quarantinedItemsChanged)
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
    Q_PROPERTY(QVariant hardeningReport READ hardeningReportValue NOTIFY hardeningReportChanged)
    Q_PROPERTY(bool isLoadingHardening READ isLoadingHardeningValue NOTIFY isLoadingHardeningChanged)
    Q_PROPERTY(bool canOpenSystemSettings READ canOpenSystemSettingsValue CONSTANT)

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

    virtual QString selectedSubTabName() const = 0;
    virtual void setSelectedSubTabName(const QString& name) = 0;
    virtual bool isScanningValue() const = 0;
    virtual GuardScanProgressItem scanProgressValue() const = 0;
    virtual GuardSessionItem latestSessionValue() const = 0;
    /// The latest session as the record itself, for the C++ models of the screens.
    virtual std::optional<ScanSession> latestSessionRecord() const = 0;
    virtual QVariantList quarantinedItemsValue() const = 0;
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
    virtual QVariant hardeningReportValue() const = 0;
    virtual bool isLoadingHardeningValue() const = 0;
    virtual bool canOpenSystemSettingsValue() const = 0;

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
};

} // namespace zelvix
