#pragma once

#include "GuardAuditState.h"
#include "GuardEnvironment.h"
#include "GuardSubTab.h"

#include <QObject>
#include <QSet>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <optional>

namespace zelvix {

/// The security module's one controller: the state every Guard screen shows and the
/// operations they call. Lives on the main thread; every operation returns at once and
/// publishes when the engine answers (through `BackgroundWork::whenDone`, dropped when the
/// controller is gone). Made on the first read of `shared()`, never before.
class GuardViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedSubTab READ selectedSubTabName WRITE setSelectedSubTabName NOTIFY
                   selectedSubTabChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(QVariantMap scanProgress READ scanProgressValue NOTIFY scanProgressChanged)
    Q_PROPERTY(QVariant latestSession READ latestSessionValue NOTIFY latestSessionChanged)
    Q_PROPERTY(QVariantList quarantinedItems READ quarantinedItemsValue NOTIFY quarantinedItemsChanged)
    Q_PROPERTY(QVariantMap shieldStatus READ shieldStatusValue NOTIFY shieldStatusChanged)
    Q_PROPERTY(QVariant alertMessage READ alertMessageValue NOTIFY alertMessageChanged)
    Q_PROPERTY(bool showAlert READ showAlert WRITE setShowAlert NOTIFY showAlertChanged)
    Q_PROPERTY(QVariant activeBaseline READ activeBaselineValue NOTIFY activeBaselineChanged)
    Q_PROPERTY(QVariant baselineDiffReport READ baselineDiffReportValue NOTIFY baselineDiffReportChanged)
    Q_PROPERTY(bool isProcessingBaseline READ isProcessingBaseline NOTIFY isProcessingBaselineChanged)

public:
    /// The one controller, made with `GuardEnvironment::host()` (or the factory set for
    /// tests) on the first read, which also runs the start-up.
    static GuardViewModel& shared();
    /// Tests only: the environment the first read of `shared()` is made with.
    static void setSharedEnvironmentFactory(std::function<GuardEnvironment()> factory);

    explicit GuardViewModel(GuardEnvironment environment, QObject* parent = nullptr);

    /// Arms the automatic scans and loads the vault list and the baseline.
    void start();

    // State, as C++ reads it.
    GuardSubTab selectedSubTab() const { return m_selectedSubTab; }
    void setSelectedSubTab(GuardSubTab tab);
    bool isScanning() const { return m_isScanning; }
    const ScanProgress& scanProgress() const { return m_scanProgress; }
    const std::optional<ScanSession>& latestSession() const { return m_latestSession; }
    const QList<QuarantineRecord>& quarantinedItems() const { return m_quarantinedItems; }
    const GuardShieldStatus& shieldStatus() const { return m_shieldStatus; }
    const std::optional<QString>& alertMessage() const { return m_alertMessage; }
    bool showAlert() const { return m_showAlert; }
    void setShowAlert(bool show);
    const std::optional<SystemBaselineSnapshot>& activeBaseline() const { return m_activeBaseline; }
    const std::optional<BaselineDiffReport>& baselineDiffReport() const { return m_baselineDiffReport; }
    bool isProcessingBaseline() const { return m_isProcessingBaseline; }
    /// The audits, the privacy watch and the live alerts.
    const GuardAuditState& audits() const { return m_audits; }

    // Scans.
    Q_INVOKABLE void startQuickScan();
    Q_INVOKABLE void startDeepScan();
    Q_INVOKABLE void startFullDriveScan();
    void startCustomScan(const QList<QUrl>& urls);
    Q_INVOKABLE void promptCustomScanFolder();
    Q_INVOKABLE void cancelScan();

    // Findings and the vault.
    void quarantine(const GuardFinding& finding);
    /// Every quarantinable active finding of `findings`, once the whole batch is vetted.
    void quarantineAll(const QList<GuardFinding>& findings);
    void restore(const QuarantineRecord& record);
    void deleteRecord(const QuarantineRecord& record);
    Q_INVOKABLE void refreshQuarantineList();
    void trustItem(const GuardFinding& finding);
    void markAsFalsePositive(const GuardFinding& finding);

    // The same for QML, by the id of a finding of the latest session or of a vault record.
    Q_INVOKABLE void quarantineFinding(const QString& findingId);
    Q_INVOKABLE void quarantineAllFindings();
    Q_INVOKABLE void trustFinding(const QString& findingId);
    Q_INVOKABLE void markFindingAsFalsePositive(const QString& findingId);
    Q_INVOKABLE void restoreRecord(const QString& recordId);
    Q_INVOKABLE void deleteVaultRecord(const QString& recordId);

    // The persistence baseline.
    Q_INVOKABLE void refreshBaseline();
    Q_INVOKABLE void createBaselineSnapshot();
    Q_INVOKABLE void compareAgainstBaseline();
    Q_INVOKABLE void clearBaselineSnapshot();

    // QML readers.
    QString selectedSubTabName() const;
    void setSelectedSubTabName(const QString& name);
    QVariantMap scanProgressValue() const;
    QVariant latestSessionValue() const;
    QVariantList quarantinedItemsValue() const;
    QVariantMap shieldStatusValue() const;
    QVariant alertMessageValue() const;
    QVariant activeBaselineValue() const;
    QVariant baselineDiffReportValue() const;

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

private:
    /// A main-thread task: runs `work` from the event loop, never inside the caller.
    template <typename Work> void inTask(Work work)
    {
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    }
    void runScan(const ScanScope& scope);
    void finishScan(quint64 generation, const std::optional<ScanSession>& session);
    /// Sets the message, then raises it; both signals always, so a repeat still shows.
    void showMessage(const QString& text);
    void setScanning(bool scanning);
    void setScanProgress(const ScanProgress& progress);
    void setProcessingBaseline(bool processing);
    void setActiveBaseline(std::optional<SystemBaselineSnapshot> baseline);
    void setBaselineDiffReport(std::optional<BaselineDiffReport> report);
    /// Publishes an engine session without the findings trusted since the last scan, and
    /// the engine's shields with the active threats counted on what is published.
    void publishEngineSession(std::optional<ScanSession> session);
    void publishEngineShields();
    void recountActiveThreats();
    void dropTrusted(const GuardFinding& finding, bool confirm);
    std::optional<GuardFinding> findingWithId(const QString& id) const;
    std::optional<QuarantineRecord> recordWithId(const QString& id) const;

    GuardEnvironment m_environment;

    GuardSubTab m_selectedSubTab = GuardSubTab::dashboard;
    bool m_isScanning = false;
    ScanProgress m_scanProgress = ScanProgress::idle();
    std::optional<ScanSession> m_latestSession;
    QList<QuarantineRecord> m_quarantinedItems;
    GuardShieldStatus m_shieldStatus;
    std::optional<QString> m_alertMessage;
    bool m_showAlert = false;
    std::optional<SystemBaselineSnapshot> m_activeBaseline;
    std::optional<BaselineDiffReport> m_baselineDiffReport;
    bool m_isProcessingBaseline = false;
    GuardAuditState m_audits;

    /// The scan last started; a cancelled one publishes nothing and holds back new scans
    /// until it has returned, so scans never interleave.
    quint64 m_scanGeneration = 0;
    bool m_scanTaskRunning = false;
    bool m_scanTaskCancelled = false;
    /// Findings trusted since the last scan: kept out of every engine session published.
    QSet<QUuid> m_trustedSinceScan;
};

/// The shields the controller shows before the engine has answered.
GuardShieldStatus initialGuardShieldStatus();

} // namespace zelvix
