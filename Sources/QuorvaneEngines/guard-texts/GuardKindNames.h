#pragma once

#include "CodeSignStatus.h"
#include "DylibThreatCategory.h"
#include "FindingCategory.h"
#include "HardeningCategory.h"
#include "HardwareSpyReport.h"
#include "NetworkFirewallVerdict.h"
#include "PrivacyDeviceType.h"
#include "RansomwareThreatItem.h"
#include "ScanPhase.h"
#include "SecurityGrade.h"
#include "SystemExtensionsReport.h"
#include "TCCPermissionCategory.h"
#include "ThreatSeverity.h"

#include <QString>

namespace zelvix {

/// The names the screens show for the engine's kinds (severities, signatures, scan phases,
/// permissions, finding categories, devices, extension bundles, ransomware indicators,
/// socket verdicts, integrity grades, hardening categories), read from the text
/// tables in the interface language. The engine keeps its own Polish names for what it writes itself (its
/// messages, the audit report) and for stored values; the screens name a kind through here.
namespace GuardKindNames {

QString of(ThreatSeverity severity);
QString of(CodeSignStatus status);
QString of(ScanPhase phase);
QString of(TCCPermissionCategory category);
QString of(FindingCategory category);
QString of(DylibThreatCategory category);
QString of(PrivacyDeviceType device);
QString of(HardwareDeviceType device);
QString of(SystemExtensionKind kind);
QString of(RansomwareIndicatorType type);
QString of(NetworkFirewallVerdict verdict);
QString of(SecurityGrade grade);
QString of(HardeningCategory category);

/// A camera's own name when it has one, otherwise the device's kind.
QString deviceLabel(PrivacyDeviceType device, const QString& deviceName);

} // namespace GuardKindNames

} // namespace zelvix
