#pragma once

#include "ConfigurationProfilesReport.h"
#include "DylibAuditResult.h"
#include "QuarantineAuditItem.h"
#include "RansomwareThreatItem.h"
#include "SudoersIntegrityReport.h"
#include "SystemExtensionsReport.h"

#include <QList>
#include <QVariant>

#include <optional>

namespace zelvix {

/// The system audits the Guard controller publishes (as `GuardQmlValues` writes them for QML)
/// read back into the records the hub's system sections take, with the fields those sections
/// show. A report that is absent reads as none; an entry that is no map, or whose enumeration
/// names no case, is left out.
namespace PrivacyHubSystemRecords {

std::optional<DylibAuditResult> dylibAuditResult(const QVariant& result);
std::optional<ConfigurationProfilesReport> profilesReport(const QVariant& report);
QList<QuarantineAuditItem> quarantineAuditItems(const QVariant& list);
std::optional<RansomwareAuditResult> ransomwareAuditResult(const QVariant& result);
std::optional<SystemExtensionsAuditReport> systemExtensionsReport(const QVariant& report);
std::optional<SudoersIntegrityReport> sudoersReport(const QVariant& report);

} // namespace PrivacyHubSystemRecords

} // namespace zelvix
