#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace zelvix::test {

/// What the vault and settings screens read of the Guard controller and call on it, and
/// nothing more: values the test sets, and every call written down as "name" or
/// "name:argument". The three sentinel toggles and `toggleShield` flip their flag as the
/// controller does, so a switch can be seen to follow it.
class FakeGuardController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedSubTab MEMBER selectedSubTab NOTIFY selectedSubTabChanged)
    Q_PROPERTY(QVariantList quarantinedItems MEMBER quarantinedItems NOTIFY quarantinedItemsChanged)
    Q_PROPERTY(QVariantMap shieldStatus MEMBER shieldStatus NOTIFY shieldStatusChanged)
    Q_PROPERTY(QVariant hardeningReport MEMBER hardeningReport NOTIFY hardeningReportChanged)
    Q_PROPERTY(bool isLoadingHardening MEMBER isLoadingHardening NOTIFY isLoadingHardeningChanged)

public:
    QString selectedSubTab = QStringLiteral("settings");
    QVariantList quarantinedItems;
    QVariantMap shieldStatus{
        {QStringLiteral("isPersistenceSentinelActive"), true},
        {QStringLiteral("isDownloadsWatcherActive"), true},
        {QStringLiteral("isPrivacySentinelActive"), true},
        {QStringLiteral("isNetworkMonitorActive"), true},
    };
    QVariant hardeningReport;
    bool isLoadingHardening = false;
    QStringList calls;

    void publishItems(QVariantList items)
    {
        quarantinedItems = std::move(items);
        emit quarantinedItemsChanged();
    }
    void publishShields(QVariantMap shields)
    {
        shieldStatus = std::move(shields);
        emit shieldStatusChanged();
    }
    void publishHardening(QVariant report, bool loading)
    {
        hardeningReport = std::move(report);
        isLoadingHardening = loading;
        emit hardeningReportChanged();
        emit isLoadingHardeningChanged();
    }

    Q_INVOKABLE void refreshQuarantineList() { calls.append(QStringLiteral("refreshQuarantineList")); }
    Q_INVOKABLE void restoreRecord(const QString& id) { calls.append(QStringLiteral("restoreRecord:") + id); }
    Q_INVOKABLE void deleteVaultRecord(const QString& id)
    {
        calls.append(QStringLiteral("deleteVaultRecord:") + id);
    }
    Q_INVOKABLE void openVirusTotal(const QString& sha)
    {
        calls.append(QStringLiteral("openVirusTotal:") + sha);
    }
    Q_INVOKABLE void togglePersistenceSentinel() { flip(QStringLiteral("isPersistenceSentinelActive")); }
    Q_INVOKABLE void togglePrivacySentinel() { flip(QStringLiteral("isPrivacySentinelActive")); }
    Q_INVOKABLE void toggleNetworkMonitor() { flip(QStringLiteral("isNetworkMonitorActive")); }
    Q_INVOKABLE void toggleShield(const QString& flag) { flip(flag, QStringLiteral("toggleShield:") + flag); }
    Q_INVOKABLE void refreshHardeningPosture() { calls.append(QStringLiteral("refreshHardeningPosture")); }
    Q_INVOKABLE void exportSecurityAuditReport()
    {
        calls.append(QStringLiteral("exportSecurityAuditReport"));
    }
    Q_INVOKABLE void exportFindingsCSV() { calls.append(QStringLiteral("exportFindingsCSV")); }

signals:
    void selectedSubTabChanged();
    void quarantinedItemsChanged();
    void shieldStatusChanged();
    void hardeningReportChanged();
    void isLoadingHardeningChanged();

private:
    void flip(const QString& flag, QString call = {})
    {
        calls.append(call.isEmpty() ? flag : call);
        shieldStatus[flag] = !shieldStatus.value(flag).toBool();
        emit shieldStatusChanged();
    }
};

} // namespace zelvix::test
