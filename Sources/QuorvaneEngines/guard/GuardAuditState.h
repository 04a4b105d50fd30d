#pragma once

#include "DormantPermissionsReport.h"
#include "NetworkConnectionItem.h"
#include "PrivacyAccessEvent.h"
#include "ProcessTreeNode.h"
#include "RansomwareThreatItem.h"
#include "RealTimeSecurityAlert.h"
#include "TCCPermissionEntry.h"
#include "USBVolumeScanResult.h"

#include <QList>

#include <optional>

namespace zelvix {

/// What the Guard controller shows of the audits, the privacy watch and the live alerts, in
/// the controller's declaration order, with the values it starts from: empty lists, no
/// reports, every flag off. The audit and live-alert operations write it; the system group's
/// audits are that screen's own (`GuardSystemScreen`).
struct GuardAuditState
{
    QList<TCCPermissionEntry> tccPermissions;
    std::optional<DormantPermissionsReport> dormantPermissionsReport;
    bool needsFullDiskAccessForTCC = false;
    QList<NetworkConnectionItem> activeNetworkSockets;
    bool isMicActive = false;
    bool isCameraActive = false;
    /// Newest first.
    QList<PrivacyAccessEvent> recentPrivacyEvents;
    bool isLoadingPrivacyNetwork = false;
    QList<ProcessTreeNode> processTreeNodes;
    bool isLoadingProcessTree = false;
    // The persistence baseline's three values sit here in the controller's order; they are
    // the controller's own members.
    /// Newest first, without limit.
    QList<RealTimeSecurityAlert> activeAlerts;
};

} // namespace zelvix
