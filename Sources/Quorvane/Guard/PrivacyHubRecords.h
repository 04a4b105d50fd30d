#pragma once

#include "BrowserExtensionItem.h"
#include "DormantPermissionsReport.h"
#include "NetworkConnectionItem.h"
#include "NetworkIntegrityReport.h"
#include "PrivacyAccessEvent.h"
#include "ProcessTreeNode.h"
#include "TCCPermissionEntry.h"
#include "USBVolumeScanResult.h"

#include <QList>
#include <QVariant>

#include <optional>

namespace zelvix {

/// The Guard controller's published records (as `GuardQmlValues` writes them for QML) read
/// back into the records the hub's presenters take, with the fields the hub shows. An entry
/// that is no map, or whose enumeration names no case, is left out.
namespace PrivacyHubRecords {

QList<TCCPermissionEntry> tccPermissions(const QVariant& list);
std::optional<DormantPermissionsReport> dormantPermissionsReport(const QVariant& report);
QList<PrivacyAccessEvent> privacyEvents(const QVariant& list);
QList<BrowserExtensionItem> browserExtensions(const QVariant& list);
QList<USBVolumeScanResult> usbVolumeScanResults(const QVariant& list);
QList<NetworkConnectionItem> networkConnections(const QVariant& list);
std::optional<NetworkIntegrityReport> networkIntegrityReport(const QVariant& report);
QList<ProcessTreeNode> processTreeNodes(const QVariant& list);

} // namespace PrivacyHubRecords

} // namespace zelvix
