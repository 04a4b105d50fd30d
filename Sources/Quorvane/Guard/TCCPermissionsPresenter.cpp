/*
 * Builds the privacy grants section from the access flag, the optional report on unused grants and
 * the full grant list. Both row builders use the same reset check, so an application is judged
 * alike in either list.
 */
#include "TCCPermissionsPresenter.h"

#include "GuardJson.h"
#include "GuardQmlValues.h"
#include "NumberFormat.h"
#include "TCCPermissionManager.h"

namespace zelvix::TCCPermissionsPresenter {

TCCPermissionsSectionContent content(bool needsFullDiskAccess,
                                     const std::optional<DormantPermissionsReport>& dormantReport,
                                     const QList<TCCPermissionEntry>& permissions)
{
    TCCPermissionsSectionContent c;
    c.showsFullDiskAccessNotice = needsFullDiskAccess;
    // A missing report and an empty one are treated alike: neither title nor rows are set. The 30
    // days are only wording here; the items arrive already selected.
    if (dormantReport && !dormantReport->dormantItems.isEmpty()) {
        c.dormantTitle = QStringLiteral("Uśpione Uprawnienia (>30 dni bezczynności: ") +
                         platform::NumberFormat::integer(dormantReport->dormantItems.size()) +
                         QLatin1Char(')');
        for (const DormantPermissionItem& item : dormantReport->dormantItems)
            c.dormantRows.append(dormantRow(item));
    }
    c.title = QStringLiteral("Audyt Uprawnień Aplikacji (") +
              platform::NumberFormat::integer(permissions.size()) + QLatin1Char(')');
    for (const TCCPermissionEntry& entry : permissions)
        c.rows.append(grantRow(entry));
    // Looks at the grants alone, so the placeholder can appear together with dormant rows.
    c.showsPlaceholder = permissions.isEmpty();
    return c;
}

DormantPermissionRow dormantRow(const DormantPermissionItem& item)
{
    // Filled by position, so the order must match the row's fields. An item unused for 45 days
    // reads "(45 dni temu)".
    return {item.id,
            TCCPermissionCategories::iconName(item.service),
            item.appName,
            QLatin1Char('(') + platform::NumberFormat::integer(item.daysSinceLastUse) +
                QStringLiteral(" dni temu)"),
            TCCPermissionCategories::displayName(item.service),
            isResettableClient(item.clientIdentifier)};
}

TCCGrantRow grantRow(const TCCPermissionEntry& entry)
{
    TCCGrantRow row;
    row.id = GuardJson::uuidText(entry.id);
    row.icon = TCCPermissionCategories::iconName(entry.service);
    row.iconTint = entry.isSuspicious ? Tint::red : Tint::accent;
    row.clientIdentifier = entry.clientIdentifier;
    row.isSuspicious = entry.isSuspicious;
    row.serviceLabel = TCCPermissionCategories::displayName(entry.service);
    row.reason = entry.suspiciousReason;
    row.signature = PrivacyHubBadges::signatureLabel(entry.codeSigning.status);
    // The case name identifies the service to QML, while serviceLabel is the text to display.
    row.serviceCaseName = GuardQmlValues::caseName(entry.service);
    row.canReset = isResettableClient(entry.clientIdentifier);
    return row;
}

// Trims only for the check: " com.example.app " is tested without its spaces, but the grant row
// keeps the identifier as it came.
bool isResettableClient(const QString& clientIdentifier)
{
    return TCCPermissionManager::isUsableIdentifier(clientIdentifier.trimmed());
}

} // namespace zelvix::TCCPermissionsPresenter
