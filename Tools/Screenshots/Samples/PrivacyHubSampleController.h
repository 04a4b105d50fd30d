#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace zelvix {

/// Stands in for the Guard controller on the privacy hub's screens, for the screenshot run and
/// the screen tests: the values the hub's sections read, set directly in the form the
/// controller publishes them (`GuardQmlValues`), and every action the hub calls, recorded as
/// "name(argument)" and otherwise not done. Main thread.
class PrivacyHubSampleController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isMicActive MEMBER isMicActive NOTIFY changed)
    Q_PROPERTY(bool isCameraActive MEMBER isCameraActive NOTIFY changed)
    Q_PROPERTY(QVariantList recentPrivacyEvents MEMBER recentPrivacyEvents NOTIFY changed)
    Q_PROPERTY(bool needsFullDiskAccessForTCC MEMBER needsFullDiskAccessForTCC NOTIFY changed)
    Q_PROPERTY(QVariant dormantPermissionsReport MEMBER dormantPermissionsReport NOTIFY changed)
    Q_PROPERTY(QVariantList tccPermissions MEMBER tccPermissions NOTIFY changed)
    Q_PROPERTY(QVariantList browserExtensions MEMBER browserExtensions NOTIFY changed)
    Q_PROPERTY(bool isLoadingBrowserExtensions MEMBER isLoadingBrowserExtensions NOTIFY changed)
    Q_PROPERTY(QVariantList usbVolumeScanResults MEMBER usbVolumeScanResults NOTIFY changed)
    Q_PROPERTY(QVariant dylibAuditResult MEMBER dylibAuditResult NOTIFY changed)
    Q_PROPERTY(bool isLoadingDylibs MEMBER isLoadingDylibs NOTIFY changed)
    Q_PROPERTY(QVariant profilesReport MEMBER profilesReport NOTIFY changed)
    Q_PROPERTY(bool isLoadingProfiles MEMBER isLoadingProfiles NOTIFY changed)
    Q_PROPERTY(QVariantList quarantineAuditItems MEMBER quarantineAuditItems NOTIFY changed)
    Q_PROPERTY(QVariant ransomwareAuditResult MEMBER ransomwareAuditResult NOTIFY changed)
    Q_PROPERTY(QVariant systemExtensionsReport MEMBER systemExtensionsReport NOTIFY changed)
    Q_PROPERTY(QVariant sudoersReport MEMBER sudoersReport NOTIFY changed)
    Q_PROPERTY(QVariantList activeNetworkSockets MEMBER activeNetworkSockets NOTIFY changed)
    Q_PROPERTY(bool isLoadingPrivacyNetwork MEMBER isLoadingPrivacyNetwork NOTIFY changed)
    Q_PROPERTY(QVariant networkIntegrityReport MEMBER networkIntegrityReport NOTIFY changed)
    Q_PROPERTY(bool isFlushingDNS MEMBER isFlushingDNS NOTIFY changed)
    Q_PROPERTY(QVariantList processTreeNodes MEMBER processTreeNodes NOTIFY changed)
    Q_PROPERTY(bool isLoadingProcessTree MEMBER isLoadingProcessTree NOTIFY changed)
    Q_PROPERTY(bool canOpenSystemSettings MEMBER canOpenSystemSettings NOTIFY changed)

public:
    bool isMicActive = false;
    bool isCameraActive = false;
    QVariantList recentPrivacyEvents;
    bool needsFullDiskAccessForTCC = false;
    QVariant dormantPermissionsReport;
    QVariantList tccPermissions;
    QVariantList browserExtensions;
    bool isLoadingBrowserExtensions = false;
    QVariantList usbVolumeScanResults;
    QVariant dylibAuditResult;
    bool isLoadingDylibs = false;
    QVariant profilesReport;
    bool isLoadingProfiles = false;
    QVariantList quarantineAuditItems;
    QVariant ransomwareAuditResult;
    QVariant systemExtensionsReport;
    QVariant sudoersReport;
    QVariantList activeNetworkSockets;
    bool isLoadingPrivacyNetwork = false;
    QVariant networkIntegrityReport;
    bool isFlushingDNS = false;
    QVariantList processTreeNodes;
    bool isLoadingProcessTree = false;
    bool canOpenSystemSettings = true;

    QStringList calls;

    /// Tells the screens that values were set directly.
    void publish() { emit changed(); }

    Q_INVOKABLE void refreshPrivacyAndNetwork()
    {
        calls.append(QStringLiteral("refreshPrivacyAndNetwork()"));
    }
    Q_INVOKABLE void refreshGuardUltraModules()
    {
        calls.append(QStringLiteral("refreshGuardUltraModules()"));
    }
    Q_INVOKABLE void refreshBrowserExtensions()
    {
        calls.append(QStringLiteral("refreshBrowserExtensions()"));
    }
    Q_INVOKABLE void scanUSBMounts() { calls.append(QStringLiteral("scanUSBMounts()")); }
    Q_INVOKABLE void refreshDylibAudit() { calls.append(QStringLiteral("refreshDylibAudit()")); }
    Q_INVOKABLE void refreshQuarantineAudit() { calls.append(QStringLiteral("refreshQuarantineAudit()")); }
    Q_INVOKABLE void runRansomwareCheck() { calls.append(QStringLiteral("runRansomwareCheck()")); }
    Q_INVOKABLE void refreshSystemExtensions() { calls.append(QStringLiteral("refreshSystemExtensions()")); }
    Q_INVOKABLE void refreshSudoersAudit() { calls.append(QStringLiteral("refreshSudoersAudit()")); }
    Q_INVOKABLE void openFullDiskAccessSettings()
    {
        calls.append(QStringLiteral("openFullDiskAccessSettings()"));
    }
    Q_INVOKABLE void openTCCSettings(const QString& category) { record("openTCCSettings", category); }
    Q_INVOKABLE void resetTCCPermission(const QString& entryId) { record("resetTCCPermission", entryId); }
    Q_INVOKABLE void revokeDormantPermission(const QString& itemId)
    {
        record("revokeDormantPermission", itemId);
    }
    Q_INVOKABLE void revealPath(const QString& path) { record("revealPath", path); }
    Q_INVOKABLE void flushDNSCache() { calls.append(QStringLiteral("flushDNSCache()")); }
    Q_INVOKABLE void refreshProcessTree() { calls.append(QStringLiteral("refreshProcessTree()")); }
    Q_INVOKABLE void terminateProcess(int pid) { record("terminateProcess", QString::number(pid)); }
    Q_INVOKABLE void openVirusTotalForProcess(int pid)
    {
        record("openVirusTotalForProcess", QString::number(pid));
    }
    Q_INVOKABLE void showMessage(const QString& text) { record("showMessage", text); }

signals:
    void changed();

private:
    void record(const char* name, const QString& argument)
    {
        calls.append(QLatin1String(name) + QLatin1Char('(') + argument + QLatin1Char(')'));
    }
};

} // namespace zelvix
