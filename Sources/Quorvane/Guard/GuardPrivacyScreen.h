#pragma once

#include "BrowserExtensionItem.h"
#include "GuardBrowserExtensionList.h"
#include "GuardController.h"
#include "GuardHardwareSpyItem.h"
#include "HardwareSpyReport.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The privacy hub's privacy group: grants, camera and microphone, browser extensions, removable volumes.
/// The browsers' extensions and the camera and microphone audit are its own, asked of the engine by
/// itself; the grants, the live camera and microphone state and the volumes come from the controller's
/// rounds and are forwarded under the same names, announced when the controller announces them.
class GuardPrivacyScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen of the Guard controller")
    Q_PROPERTY(zelvix::GuardTCCPermissionList tccPermissions READ tccPermissions NOTIFY tccPermissionsChanged)
    Q_PROPERTY(zelvix::GuardDormantReportItem dormantPermissionsReport READ dormantPermissionsReport NOTIFY
                   dormantPermissionsReportChanged)
    Q_PROPERTY(
        bool needsFullDiskAccessForTCC READ needsFullDiskAccessForTCC NOTIFY needsFullDiskAccessForTCCChanged)
    Q_PROPERTY(bool isMicActive READ isMicActive NOTIFY isMicActiveChanged)
    Q_PROPERTY(bool isCameraActive READ isCameraActive NOTIFY isCameraActiveChanged)
    Q_PROPERTY(zelvix::GuardPrivacyEventList recentPrivacyEvents READ recentPrivacyEvents NOTIFY
                   recentPrivacyEventsChanged)
    Q_PROPERTY(
        zelvix::GuardHardwareSpyItem hardwareSpyReport READ hardwareSpyReport NOTIFY hardwareSpyReportChanged)
    Q_PROPERTY(zelvix::GuardBrowserExtensionList browserExtensions READ browserExtensions NOTIFY
                   browserExtensionsChanged)
    Q_PROPERTY(bool isLoadingBrowserExtensions READ isLoadingBrowserExtensions NOTIFY
                   isLoadingBrowserExtensionsChanged)
    Q_PROPERTY(zelvix::GuardUSBVolumeList usbVolumeScanResults READ usbVolumeScanResults NOTIFY
                   usbVolumeScanResultsChanged)

public:
    explicit GuardPrivacyScreen(GuardController& controller);

    GuardTCCPermissionList tccPermissions() const { return m_controller.tccPermissionsValue(); }
    GuardDormantReportItem dormantPermissionsReport() const
    {
        return m_controller.dormantPermissionsReportValue();
    }
    bool needsFullDiskAccessForTCC() const { return m_controller.needsFullDiskAccessForTCCValue(); }
    bool isMicActive() const { return m_controller.isMicActiveValue(); }
    bool isCameraActive() const { return m_controller.isCameraActiveValue(); }
    GuardPrivacyEventList recentPrivacyEvents() const { return m_controller.recentPrivacyEventsValue(); }
    GuardHardwareSpyItem hardwareSpyReport() const { return GuardHardwareSpyItem(m_hardwareSpy); }
    /// The camera and microphone audit is this screen's own too, run once at the controller's start.
    const std::optional<HardwareSpyReport>& hardwareSpyRecord() const { return m_hardwareSpy; }
    void setHardwareSpyReport(std::optional<HardwareSpyReport> report);
    void refreshHardwareSpy();
    GuardBrowserExtensionList browserExtensions() const { return GuardBrowserExtensionList(m_browserExtensions); }
    bool isLoadingBrowserExtensions() const { return m_isLoadingBrowserExtensions; }
    /// The browser extensions are this screen's own, asked of the engine by itself; the records as C++
    /// reads them (the audit report, tests).
    const QList<BrowserExtensionItem>& browserExtensionRecords() const { return m_browserExtensions; }
    /// Set and announced by the screen's scan, and by tests and captures staging a state.
    void setBrowserExtensions(QList<BrowserExtensionItem> extensions);
    void setLoadingBrowserExtensions(bool loading);
    GuardUSBVolumeList usbVolumeScanResults() const { return GuardUSBVolumeList(m_usbVolumes); }
    /// The external volumes' audit is this screen's own; set by the controller's volume scans and
    /// round of the extended modules, and by tests and captures staging a state.
    const QList<USBVolumeScanResult>& usbVolumeRecords() const { return m_usbVolumes; }
    void setUSBVolumeScanResults(QList<USBVolumeScanResult> volumes);

    Q_INVOKABLE void resetTCCPermission(const QString& entryId) { m_controller.resetTCCPermission(entryId); }
    Q_INVOKABLE void revokeDormantPermission(const QString& itemId)
    {
        m_controller.revokeDormantPermission(itemId);
    }
    Q_INVOKABLE void openTCCSettings(zelvix::GuardTCCServices::GuardTCCService service)
    {
        m_controller.openTCCSettings(service);
    }
    Q_INVOKABLE void openFullDiskAccessSettings() { m_controller.openFullDiskAccessSettings(); }
    /// Flag on, the engine's scan of the browsers' extensions, the list shown, flag off; a failed
    /// scan keeps the last list.
    Q_INVOKABLE void refreshBrowserExtensions();
    Q_INVOKABLE void scanUSBMounts() { m_controller.scanUSBMounts(); }
    Q_INVOKABLE void refreshPrivacyHub() { m_controller.refreshPrivacyHub(); }

signals:
    void tccPermissionsChanged();
    void dormantPermissionsReportChanged();
    void needsFullDiskAccessForTCCChanged();
    void isMicActiveChanged();
    void isCameraActiveChanged();
    void recentPrivacyEventsChanged();
    void hardwareSpyReportChanged();
    void browserExtensionsChanged();
    void isLoadingBrowserExtensionsChanged();
    void usbVolumeScanResultsChanged();

private:
    GuardController& m_controller;
    std::optional<HardwareSpyReport> m_hardwareSpy;
    QList<BrowserExtensionItem> m_browserExtensions;
    bool m_isLoadingBrowserExtensions = false;
    QList<USBVolumeScanResult> m_usbVolumes;
};

} // namespace zelvix
