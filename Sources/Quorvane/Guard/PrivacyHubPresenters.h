#pragma once

#include "GuardBrowserExtensionList.h"
#include "GuardDormantReportItem.h"
#include "GuardHardwareSpyItem.h"
#include "GuardNetworkIntegrityItem.h"
#include "GuardNetworkSocketList.h"
#include "GuardPrivacyEventList.h"
#include "GuardProcessNodeList.h"
#include "GuardTCCPermissionList.h"
#include "GuardUSBVolumeList.h"
#include "PrivacyHubDNSSectionItem.h"
#include "PrivacyHubDeviceTileItem.h"
#include "PrivacyHubEventRowItem.h"
#include "PrivacyHubExtensionsSectionItem.h"
#include "PrivacyHubNetworkSectionItem.h"
#include "PrivacyHubProcessSectionItem.h"
#include "PrivacyHubSeverityItem.h"
#include "PrivacyHubSignatureItem.h"
#include "PrivacyHubTCCSectionItem.h"
#include "PrivacyHubUSBCardItem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The Guard privacy hub's presenters for QML (singleton `PrivacyHubPresenters`): each takes
/// the controller's published values (the records in their QML value types) and answers what a
/// section draws as its own value type, tints as colours and an absent text as empty with its
/// `has...` flag off; lists hold the rows' value types.
/// Stateless; main thread.
class PrivacyHubPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PrivacyHubPresenters(QObject* parent = nullptr);

    /// The microphone and camera tiles (`PrivacyHubDeviceTileItem` values).
    /// `hardwareSpyReport` is the controller's camera and microphone audit (absent before it
    /// answered), whose device names title the tiles.
    Q_INVOKABLE QList<zelvix::PrivacyHubDeviceTileItem> hardwareTiles(bool isMicActive, bool isCameraActive,
                                                               const zelvix::GuardHardwareSpyItem& hardwareSpyReport = {}) const;
    /// `recentPrivacyEvents` as `PrivacyHubEventRowItem` values, times in the default locale.
    Q_INVOKABLE QList<zelvix::PrivacyHubEventRowItem> privacyEventRows(const zelvix::GuardPrivacyEventList& events) const;

    /// The permissions section.
    Q_INVOKABLE zelvix::PrivacyHubTCCSectionItem tccPermissionsSection(bool needsFullDiskAccess,
                                                  const zelvix::GuardDormantReportItem& dormantReport,
                                                  const zelvix::GuardTCCPermissionList& permissions) const;
    /// The browser extensions section.
    Q_INVOKABLE zelvix::PrivacyHubExtensionsSectionItem browserExtensionsSection(const zelvix::GuardBrowserExtensionList& extensions, bool isScanning) const;
    /// `usbVolumeScanResults` as `PrivacyHubUSBCardItem` values.
    Q_INVOKABLE QList<zelvix::PrivacyHubUSBCardItem> usbVolumeCards(const zelvix::GuardUSBVolumeList& results) const;

    /// The DNS and hosts integrity section.
    Q_INVOKABLE zelvix::PrivacyHubDNSSectionItem dnsIntegritySection(const zelvix::GuardNetworkIntegrityItem& report, bool isFlushing) const;
    /// The network connections card.
    Q_INVOKABLE zelvix::PrivacyHubNetworkSectionItem networkSection(const zelvix::GuardNetworkSocketList& sockets, bool isLoading) const;
    /// The process tree card.
    Q_INVOKABLE zelvix::PrivacyHubProcessSectionItem processTreeSection(const zelvix::GuardProcessNodeList& nodes, bool isLoading,
                                               bool showOnlySuspicious) const;
    /// The expanded socket id (empty for none) after the chevron of the card with `id`.
    Q_INVOKABLE QString toggledSocketExpansion(const QString& expanded, const QString& id) const;
    /// The expanded pid (0 for none: no process shown has pid 0) after the chevron of the card of `pid`.
    Q_INVOKABLE int toggledProcessExpansion(int expanded, int pid) const;
};

} // namespace zelvix
