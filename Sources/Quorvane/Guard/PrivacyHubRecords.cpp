#include "PrivacyHubRecords.h"

#include "DashboardRecords.h"
#include "GuardJson.h"
#include "GuardQmlValues.h"

#include <QJSValue>
#include <QVariantMap>

namespace zelvix::PrivacyHubRecords {
namespace {

QString text(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toString();
}

std::optional<QString> optionalText(const QVariantMap& map, const char* key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

bool flag(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toBool();
}

QUuid uuid(const QVariantMap& map, const char* key)
{
    return GuardJson::parseUuid(text(map, key)).value_or(QUuid());
}

QVariantMap fieldsOf(const QVariant& value)
{
    return DashboardRecords::fields(value).value_or(QVariantMap());
}

/// Every element of `list` that is a map and that `read` turns into a record. QML hands
/// lists back either as lists or as script values.
template <typename Record, typename Read> QList<Record> each(const QVariant& list, Read read)
{
    const QVariant plain =
        list.metaType() == QMetaType::fromType<QJSValue>() ? list.value<QJSValue>().toVariant() : list;
    QList<Record> records;
    for (const QVariant& element : plain.toList()) {
        const std::optional<QVariantMap> map = DashboardRecords::fields(element);
        if (!map)
            continue;
        if (std::optional<Record> record = read(*map))
            records.append(std::move(*record));
    }
    return records;
}

std::optional<TCCPermissionEntry> tccEntry(const QVariantMap& map)
{
    const auto service = GuardQmlValues::tccCategoryFromCaseName(text(map, "service"));
    if (!service)
        return std::nullopt;
    TCCPermissionEntry entry;
    entry.id = uuid(map, "id");
    entry.service = *service;
    entry.clientIdentifier = text(map, "clientIdentifier");
    entry.isAllowed = flag(map, "isAllowed");
    entry.isSuspicious = flag(map, "isSuspicious");
    entry.suspiciousReason = optionalText(map, "suspiciousReason");
    const QVariantMap signing = fieldsOf(map.value(QStringLiteral("codeSigning")));
    entry.codeSigning.status =
        CodeSignStatuses::fromRawValue(text(signing, "status")).value_or(CodeSignStatus::unsigned_);
    return entry;
}

std::optional<DormantPermissionItem> dormantItem(const QVariantMap& map)
{
    const auto service = GuardQmlValues::tccCategoryFromCaseName(text(map, "service"));
    if (!service)
        return std::nullopt;
    DormantPermissionItem item;
    item.id = text(map, "id");
    item.clientIdentifier = text(map, "clientIdentifier");
    item.appName = text(map, "appName");
    item.service = *service;
    item.daysSinceLastUse = map.value(QStringLiteral("daysSinceLastUse")).toInt();
    return item;
}

std::optional<PrivacyAccessEvent> privacyEvent(const QVariantMap& map)
{
    const auto device = PrivacyDeviceTypes::fromRawValue(text(map, "deviceType"));
    if (!device)
        return std::nullopt;
    PrivacyAccessEvent event;
    event.id = uuid(map, "id");
    event.timestamp = QDateTime::fromString(text(map, "timestamp"), Qt::ISODate);
    event.deviceType = *device;
    event.deviceName = text(map, "deviceName");
    event.processName = text(map, "processName");
    event.isActive = flag(map, "isActive");
    return event;
}

std::optional<BrowserExtensionItem> browserExtension(const QVariantMap& map)
{
    const auto browser = BrowserTypes::fromRawValue(text(map, "browser"));
    if (!browser)
        return std::nullopt;
    BrowserExtensionItem item;
    item.id = text(map, "id");
    item.browser = *browser;
    item.name = text(map, "name");
    item.version = text(map, "version");
    item.descriptionText = optionalText(map, "descriptionText");
    item.directoryURL = QUrl(text(map, "directoryURL"));
    item.permissions = map.value(QStringLiteral("permissions")).toStringList();
    item.hasFullWebAccess = flag(map, "hasFullWebAccess");
    item.isSuspicious = flag(map, "isSuspicious");
    item.suspiciousReasons = map.value(QStringLiteral("suspiciousReasons")).toStringList();
    return item;
}

std::optional<USBThreatItem> usbThreat(const QVariantMap& map)
{
    USBThreatItem threat;
    threat.id = uuid(map, "id");
    threat.fileName = text(map, "fileName");
    threat.description = text(map, "description");
    return threat;
}

std::optional<USBVolumeScanResult> usbVolume(const QVariantMap& map)
{
    USBVolumeScanResult result;
    result.id = uuid(map, "id");
    result.volumeName = text(map, "volumeName");
    result.isDMG = flag(map, "isDMG");
    result.threats = each<USBThreatItem>(map.value(QStringLiteral("threats")), usbThreat);
    return result;
}

} // namespace

QList<TCCPermissionEntry> tccPermissions(const QVariant& list)
{
    return each<TCCPermissionEntry>(list, tccEntry);
}

std::optional<DormantPermissionsReport> dormantPermissionsReport(const QVariant& report)
{
    const std::optional<QVariantMap> fields = DashboardRecords::fields(report);
    if (!fields)
        return std::nullopt;
    const QVariantMap& map = *fields;
    DormantPermissionsReport r;
    r.dormantItems = each<DormantPermissionItem>(map.value(QStringLiteral("dormantItems")), dormantItem);
    r.totalAuditedEntries = map.value(QStringLiteral("totalAuditedEntries")).toInt();
    return r;
}

QList<PrivacyAccessEvent> privacyEvents(const QVariant& list)
{
    return each<PrivacyAccessEvent>(list, privacyEvent);
}

QList<BrowserExtensionItem> browserExtensions(const QVariant& list)
{
    return each<BrowserExtensionItem>(list, browserExtension);
}

QList<USBVolumeScanResult> usbVolumeScanResults(const QVariant& list)
{
    return each<USBVolumeScanResult>(list, usbVolume);
}

} // namespace zelvix::PrivacyHubRecords
