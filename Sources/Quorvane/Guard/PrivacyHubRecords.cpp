/*
 * Rebuilds typed records from the loosely typed maps and lists that come back from QML. The public
 * list readers pass `each` a private reader, which turns one map into a record or refuses it; the
 * two report readers unwrap a single map and send the lists inside it along the same route. A
 * record is refused where an enumeration without a fallback names no case, while signature and
 * severity texts fall back to a default. No state is kept here between calls.
 */
#include "PrivacyHubRecords.h"

#include "GuardQmlValues.h"
#include "PrivacyHubRecordFields.h"

namespace zelvix::PrivacyHubRecords {
namespace {

using namespace PrivacyHubRecordFields;

// The service is checked before anything is filled, as the entry has no default category to fall
// back on. Of three entries with one unknown service, `tccPermissions` returns two.
std::optional<TCCPermissionEntry> tccEntry(const QVariantMap& map)
{
    const auto service = GuardQmlValues::tccCategoryFromCaseName(text(map, "service"));
    if (!service)
        return std::nullopt;
    TCCPermissionEntry entry;
    // An id that does not parse becomes the null UUID and the entry is kept, so two such entries
    // carry the same id.
    entry.id = uuid(map, "id");
    entry.service = *service;
    entry.clientIdentifier = text(map, "clientIdentifier");
    entry.isAllowed = flag(map, "isAllowed");
    entry.isSuspicious = flag(map, "isSuspicious");
    // Stays absent for a missing or null value, where `text` would give an empty string.
    entry.suspiciousReason = optionalText(map, "suspiciousReason");
    // Fills only the status, taken from the "status" text of a nested map, unlike the flat text
    // the connection and process readers use.
    entry.codeSigning.status = signatureStatus(map, "codeSigning");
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
    // A missing or non-numeric value gives 0, which cannot be told from a real 0.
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
    // A text that is not an ISO 8601 date gives an invalid QDateTime, and the event is still
    // returned.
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
    item.permissions = texts(map, "permissions");
    item.hasFullWebAccess = flag(map, "hasFullWebAccess");
    item.isSuspicious = flag(map, "isSuspicious");
    item.suspiciousReasons = texts(map, "suspiciousReasons");
    return item;
}

std::optional<USBThreatItem> usbThreat(const QVariantMap& map)
{
    // No field can refuse the record, so a map without these keys still yields a threat with empty
    // texts.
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
    // The same filter runs one level down: an element that is no map is dropped from the threats
    // and the volume stays.
    result.threats = each<USBThreatItem>(map.value(QStringLiteral("threats")), usbThreat);
    return result;
}

std::optional<NetworkConnectionItem> networkConnection(const QVariantMap& map)
{
    // The enumerations are read from their labels, which are their raw values.
    const auto protocol = NetworkSocketProtocols::fromRawValue(text(map, "protocolTypeLabel"));
    const auto state = NetworkSocketStates::fromRawValue(text(map, "stateLabel"));
    const auto verdict = NetworkFirewallVerdicts::fromRawValue(text(map, "verdictLabel"));
    // One unknown label among the three drops the whole connection.
    if (!protocol || !state || !verdict)
        return std::nullopt;
    NetworkConnectionItem item;
    item.id = text(map, "id");
    // `number` gives 64 bits and the cast keeps the low 32, so 4294967297 would become 1.
    item.pid = qint32(number(map, "pid"));
    item.processName = text(map, "processName");
    item.executablePath = text(map, "executablePath");
    item.protocolType = *protocol;
    item.localAddress = text(map, "localAddress");
    item.localPort = number(map, "localPort");
    item.remoteAddress = optionalText(map, "remoteAddress");
    // `toLongLong` would turn a missing port into 0, so the member is touched only when there is a
    // value; a real 0 is still stored.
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
    threat.severity = severity(map);
    return threat;
}

std::optional<ProcessTreeNode> processNode(const QVariantMap& map)
{
    // A node without a pid is not refused; its pid and ppid read as 0.
    ProcessTreeNode node;
    node.pid = qint32(number(map, "pid"));
    node.ppid = qint32(number(map, "ppid"));
    node.name = text(map, "name");
    node.executablePath = text(map, "executablePath");
    node.arguments = texts(map, "arguments");
    node.parentName = optionalText(map, "parentName");
    node.codeSignStatus =
        CodeSignStatuses::fromRawValue(text(map, "codeSignStatus")).value_or(CodeSignStatus::unsigned_);
    node.isSuspicious = flag(map, "isSuspicious");
    node.suspiciousReasons = texts(map, "suspiciousReasons");
    node.cpuUsage = map.value(QStringLiteral("cpuUsage")).toDouble();
    node.memoryMB = number(map, "memoryMB");
    return node;
}

} // namespace

QList<TCCPermissionEntry> tccPermissions(const QVariant& list)
{
    // An invalid variant gives an empty list here, not a failure.
    return each<TCCPermissionEntry>(list, tccEntry);
}

std::optional<DormantPermissionsReport> dormantPermissionsReport(const QVariant& report)
{
    // An absent result means there is no report at all, which stays distinct from a report whose
    // list is empty.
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
    // Refers into `fields`, which has to live as long as the map is read.
    const QVariantMap& map = *fields;
    NetworkIntegrityReport r;
    r.threats = each<NetworkIntegrityThreat>(map.value(QStringLiteral("threats")), integrityThreat);
    r.activeDNSServers = texts(map, "activeDNSServers");
    // A missing flag reads as false, so without its key the hosts file counts as not clean, while
    // a missing "isARPSpoofed" counts as not spoofed.
    r.hostsFileClean = flag(map, "hostsFileClean");
    r.isARPSpoofed = flag(map, "isARPSpoofed");
    return r;
}

QList<ProcessTreeNode> processTreeNodes(const QVariant& list)
{
    return each<ProcessTreeNode>(list, processNode);
}

} // namespace zelvix::PrivacyHubRecords
