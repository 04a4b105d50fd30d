#pragma once

#include "BrowserExtensionItem.h"
#include "ConfigurationProfilesReport.h"
#include "DormantPermissionsReport.h"
#include "DylibAuditResult.h"
#include "GuardFinding.h"
#include "HardeningAuditReport.h"
#include "HardwareSpyReport.h"
#include "JsonValue.h"
#include "NetworkConnectionItem.h"
#include "NetworkIntegrityReport.h"
#include "PrivacyAccessEvent.h"
#include "ProcessTreeNode.h"
#include "QuarantineAuditItem.h"
#include "RansomwareThreatItem.h"
#include "RealTimeSecurityAlert.h"
#include "SudoersIntegrityReport.h"
#include "SystemExtensionsReport.h"
#include "SystemIntegrityReport.h"
#include "TCCPermissionEntry.h"
#include "USBVolumeScanResult.h"

#include <QVariant>

#include <optional>

namespace zelvix {

/// The Guard records as QML reads them: maps keyed by the records' field names, enumerations
/// as their case names (and, for those with a Polish name, the name under the field's name +
/// "Label"), dates in ISO 8601, URLs as their text, absent optionals left out.
namespace GuardQmlValues {

/// A coded record's JSON as a map.
QVariantMap mapOf(const platform::JsonValue& json);

/// The case name of a privacy service ("camera"); `fromCaseName` reads it back.
QString caseName(TCCPermissionCategory category);
std::optional<TCCPermissionCategory> tccCategoryFromCaseName(const QString& name);

QVariantMap of(const GuardFinding& finding);
QVariantMap of(const TCCPermissionEntry& entry);
QVariantMap of(const DormantPermissionsReport& report);
QVariantMap of(const NetworkConnectionItem& item);
QVariantMap of(const PrivacyAccessEvent& event);
QVariantMap of(const BrowserExtensionItem& item);
QVariantMap of(const ProcessTreeNode& node);
QVariantMap of(const HardeningAuditReport& report);
QVariantMap of(const DylibAuditResult& result);
QVariantMap of(const ConfigurationProfilesReport& report);
QVariantMap of(const NetworkIntegrityReport& report);
QVariantMap of(const HardwareSpyReport& report);
QVariantMap of(const RealTimeSecurityAlert& alert);
QVariantMap of(const QuarantineAuditItem& item);
QVariantMap of(const RansomwareAuditResult& result);
QVariantMap of(const USBVolumeScanResult& result);
QVariantMap of(const SystemExtensionsAuditReport& report);
QVariantMap of(const SudoersIntegrityReport& report);
QVariantMap of(const SystemIntegrityReport& report);

template <typename T> QVariantList listOf(const QList<T>& records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const T& record : records)
        list.append(of(record));
    return list;
}

template <typename T> QVariant optionalOf(const std::optional<T>& record)
{
    return record ? QVariant(of(*record)) : QVariant();
}

} // namespace GuardQmlValues

} // namespace zelvix
