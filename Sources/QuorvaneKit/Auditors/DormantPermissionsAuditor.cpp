#include "DormantPermissionsAuditor.h"

#include "TCCPermissionManager.h"
#include "ToolRunner.h"

#include <QFileInfo>

#include <algorithm>

namespace zelvix {

namespace {

bool isAudited(TCCPermissionCategory service)
{
    using enum TCCPermissionCategory;
    return service == camera || service == microphone || service == screenCapture ||
           service == fullDiskAccess || service == accessibility || service == inputMonitoring;
}

ThreatSeverity severityOf(TCCPermissionCategory service)
{
    using enum TCCPermissionCategory;
    return service == fullDiskAccess || service == screenCapture || service == camera
               ? ThreatSeverity::high
               : ThreatSeverity::medium;
}

QString nameWithoutExtension(const QString& path)
{
    const QString last = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? last.left(dot) : last;
}

} // namespace

DormantPermissionsAuditor& DormantPermissionsAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static DormantPermissionsAuditor& instance = *new DormantPermissionsAuditor;
    return instance;
}

DormantPermissionsAuditor::DormantPermissionsAuditor()
    : DormantPermissionsAuditor(TCCAuditor::shared(), platform::ToolRunner::system(),
                                &QDateTime::currentDateTime, &DormantPermissionsAuditor::noLastUsedRecord)
{
}

DormantPermissionsAuditor::DormantPermissionsAuditor(const TCCAuditor& auditor, platform::ToolRunner& runner,
                                                     Clock now, LastUsedSource lastUsed)
    : m_auditor(&auditor), m_runner(&runner), m_now(std::move(now)), m_lastUsed(std::move(lastUsed))
{
}

std::optional<QDateTime> DormantPermissionsAuditor::noLastUsedRecord(const QString&)
{
    return std::nullopt;
}

DormantPermissionsReport DormantPermissionsAuditor::auditDormantPermissions(int thresholdDays) const
{
    const TCCAuditResult audit = m_auditor->auditPermissions();
    DormantPermissionsReport report;
    report.totalAuditedEntries = int(audit.entries.size());
    const QDateTime now = m_now();
    for (const TCCPermissionEntry& entry : audit.entries) {
        if (!isAudited(entry.service))
            continue;
        DormantPermissionItem item;
        item.clientIdentifier = entry.clientIdentifier;
        item.service = entry.service;
        item.appPath = resolveAppPath(entry.clientIdentifier);
        item.appName = item.appPath ? nameWithoutExtension(*item.appPath) : entry.clientIdentifier;
        item.lastUsedDate = determineLastUsedDate(item.appPath);
        item.daysSinceLastUse =
            item.lastUsedDate ? int(std::max<qint64>(0, item.lastUsedDate->secsTo(now) / (24 * 60 * 60)))
                              : 90;
        if (item.daysSinceLastUse < thresholdDays)
            continue;
        item.id =
            TCCPermissionCategories::rawValue(entry.service) + QLatin1Char('_') + entry.clientIdentifier;
        item.severity = severityOf(entry.service);
        item.recommendation = QStringLiteral("Aplikacja nie była otwierana od ") +
                              QString::number(item.daysSinceLastUse) +
                              QStringLiteral(" dni. Zaleca się zresetowanie uprawnienia ") +
                              TCCPermissionCategories::displayName(entry.service) +
                              QStringLiteral(" dla zmniejszenia powierzchni ataku.");
        report.dormantItems.append(std::move(item));
    }
    return report;
}

bool DormantPermissionsAuditor::resetPermission(TCCPermissionCategory service,
                                                const QString& clientIdentifier) const
{
    if (!TCCPermissionManager::isUsableIdentifier(clientIdentifier.trimmed()))
        return false;
    platform::ToolRequest request;
    request.executable = m_auditor->locator().paths().map(TCCPermissionManager::tccutilPath);
    request.arguments = {QStringLiteral("reset"), TCCPermissionCategories::tccutilServiceName(service),
                         clientIdentifier};
    return m_runner->run(request).succeeded();
}

std::optional<QString> DormantPermissionsAuditor::resolveAppPath(const QString& clientIdentifier) const
{
    const platform::HostPaths& paths = m_auditor->locator().paths();
    if (clientIdentifier.startsWith(QLatin1Char('/')) && QFileInfo::exists(paths.map(clientIdentifier)))
        return clientIdentifier;
    return m_auditor->locator().applicationPath(clientIdentifier);
}

std::optional<QDateTime>
DormantPermissionsAuditor::determineLastUsedDate(const std::optional<QString>& appPath) const
{
    if (!appPath)
        return std::nullopt;
    if (auto recorded = m_lastUsed(*appPath))
        return recorded;
    const QFileInfo info(m_auditor->locator().paths().map(*appPath));
    const QDateTime modified = info.lastModified();
    if (!info.exists() || !modified.isValid())
        return std::nullopt;
    return modified;
}

} // namespace zelvix
