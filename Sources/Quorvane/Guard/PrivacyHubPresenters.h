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

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The Guard privacy hub's presenters for QML (singleton `PrivacyHubPresenters`): each takes
/// the controller's published values (the records in their QML value types) and answers what a section draws, as
/// maps of the presenter's field names with tints as colours and absent texts as null.
/// Stateless; main thread.
class PrivacyHubPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PrivacyHubPresenters(QObject* parent = nullptr);

    /// A verdict by its case name: { text, color, icon }; an unknown one reads as unsigned.
    Q_INVOKABLE QVariantMap signatureLabel(const QString& status) const;
    /// A severity by its case name: { text, color }; an unknown one reads as `info`.
    Q_INVOKABLE QVariantMap severityBadge(const QString& severity) const;

    /// The microphone and camera tiles: { icon, title, stateText, inUse, iconColor, dotColor,
    /// stateColor }.
    /// `hardwareSpyReport` is the controller's camera and microphone audit (absent before it
    /// answered), whose device names title the tiles.
    Q_INVOKABLE QVariantList hardwareTiles(bool isMicActive, bool isCameraActive,
                                           const zelvix::GuardHardwareSpyItem& hardwareSpyReport = {}) const;
    /// `recentPrivacyEvents` as rows: { icon, iconColor, processName, detailText, badgeText,
    /// isActive }, times in the default locale.
    Q_INVOKABLE QVariantList privacyEventRows(const zelvix::GuardPrivacyEventList& events) const;

    /// The permissions section: { showsFullDiskAccessNotice, dormantTitle (null without a
    /// dormant grant), dormantRows, title, rows, showsPlaceholder }.
    Q_INVOKABLE QVariantMap tccPermissionsSection(bool needsFullDiskAccess,
                                                  const zelvix::GuardDormantReportItem& dormantReport,
                                                  const zelvix::GuardTCCPermissionList& permissions) const;
    /// The browser extensions section: { title, isScanning, cards, emptyText }.
    Q_INVOKABLE QVariantMap browserExtensionsSection(const zelvix::GuardBrowserExtensionList& extensions, bool isScanning) const;
    /// `usbVolumeScanResults` as cards: { icon, iconColor, volumeName, badgeText, badgeColor,
    /// hasThreats, threats: [{ fileName, description }] }.
    Q_INVOKABLE QVariantList usbVolumeCards(const zelvix::GuardUSBVolumeList& results) const;

    /// The DNS and hosts integrity section: { statusLine (null before a report), resolvers,
    /// showsResolvers, threats: [{ id, title, details, severity: { text, color } }],
    /// showsCleanCard, isFlushing }.
    Q_INVOKABLE QVariantMap dnsIntegritySection(const zelvix::GuardNetworkIntegrityItem& report, bool isFlushing) const;
    /// The network connections card: { title, isLoading, badges: [{ icon, value, label,
    /// color }], cards, emptyText }.
    Q_INVOKABLE QVariantMap networkSection(const zelvix::GuardNetworkSocketList& sockets, bool isLoading) const;
    /// The process tree card: { title, isLoading, badges, totalMemoryText, filter: { icon,
    /// text, on }, countText, listState ("empty", "noSuspicious", "cards"), emptyText,
    /// noSuspiciousText, cards }.
    Q_INVOKABLE QVariantMap processTreeSection(const zelvix::GuardProcessNodeList& nodes, bool isLoading,
                                               bool showOnlySuspicious) const;
    /// The expanded socket id (null for none) after the chevron of the card with `id`.
    Q_INVOKABLE QVariant toggledSocketExpansion(const QVariant& expanded, const QString& id) const;
    /// The expanded pid (null for none) after the chevron of the card of `pid`.
    Q_INVOKABLE QVariant toggledProcessExpansion(const QVariant& expanded, int pid) const;
};

} // namespace zelvix
