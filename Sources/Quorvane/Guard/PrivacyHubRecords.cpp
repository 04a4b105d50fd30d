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

std::optional<NetworkConnectionItem> networkConnection(const QVariantMap& map)
{
    // The enumerations are read from their labels, which are their raw values.
    const auto protocol = NetworkSocketProtocols::fromRawValue(text(map, "protocolTypeLabel"));
    const auto state = NetworkSocketStates::fromRawValue(text(map, "stateLabel"));
    const auto verdict = NetworkFirewallVerdicts::fromRawValue(text(map, "verdictLabel"));
    if (!protocol || !state || !verdict)
        return std::nullopt;
    NetworkConnectionItem item;
    item.id = text(map, "id");
    item.pid = map.value(QStringLiteral("pid")).toInt();
    item.processName = text(map, "processName");
    item.executablePath = text(map, "executablePath");
    item.protocolType = *protocol;
    item.localAddress = text(map, "localAddress");
    item.localPort = map.value(QStringLiteral("localPort")).toLongLong();
    item.remoteAddress = optionalText(map, "remoteAddress");
    const QVariant remotePort = map.value(QStringLiteral("remotePort"));
    if (remotePort.isValid() && !remotePort.isNull())
        item.remotePort = remotePort.toLongLong();
    item.state = *state;
    item.codeSignStatus =
        CodeSignStatuses::fromRawValue(text(map, "codeSignStatus")).value_or(CodeSignStatus::unsigned_);
    item.isSuspicious = flag(map, "isSuspicious");
    item.suspiciousReason = optionalText(map, "suspiciousReason");
    item.verdict = *verdict;
    return item;
}

std::optional<NetworkIntegrityThreat> integrityThreat(const QVariantMap& map)
{
    NetworkIntegrityThreat threat;
    threat.id = text(map, "id");
    threat.title = text(map, "title");
    threat.details = text(map, "details");
    threat.severity = ThreatSeverities::fromRawValue(text(map, "severity")).value_or(ThreatSeverity::info);
    return threat;
}

std::optional<ProcessTreeNode> processNode(const QVariantMap& map)
{
    ProcessTreeNode node;
    node.pid = map.value(QStringLiteral("pid")).toInt();
    node.ppid = map.value(QStringLiteral("ppid")).toInt();
    node.name = text(map, "name");
    node.executablePath = text(map, "executablePath");
    node.arguments = map.value(QStringLiteral("arguments")).toStringList();
    node.parentName = optionalText(map, "parentName");
    node.codeSignStatus =
        CodeSignStatuses::fromRawValue(text(map, "codeSignStatus")).value_or(CodeSignStatus::unsigned_);
    node.isSuspicious = flag(map, "isSuspicious");
    node.suspiciousReasons = map.value(QStringLiteral("suspiciousReasons")).toStringList();
    node.cpuUsage = map.value(QStringLiteral("cpuUsage")).toDouble();
    node.memoryMB = map.value(QStringLiteral("memoryMB")).toLongLong();
    return node;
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

QList<NetworkConnectionItem> networkConnections(const QVariant& list)
{
    return each<NetworkConnectionItem>(list, networkConnection);
}

std::optional<NetworkIntegrityReport> networkIntegrityReport(const QVariant& report)
{
    const std::optional<QVariantMap> fields = DashboardRecords::fields(report);
    if (!fields)
        return std::nullopt;
    const QVariantMap& map = *fields;
    NetworkIntegrityReport r;
    r.threats = each<NetworkIntegrityThreat>(map.value(QStringLiteral("threats")), integrityThreat);
    r.activeDNSServers = map.value(QStringLiteral("activeDNSServers")).toStringList();
    r.hostsFileClean = flag(map, "hostsFileClean");
    r.isARPSpoofed = flag(map, "isARPSpoofed");
    return r;
}

QList<ProcessTreeNode> processTreeNodes(const QVariant& list)
{
    return each<ProcessTreeNode>(list, processNode);
}

} // namespace zelvix::PrivacyHubRecords
