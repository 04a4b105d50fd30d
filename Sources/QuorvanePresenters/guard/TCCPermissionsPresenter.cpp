/*
 * Turns the permission audit into the section's notice, dormant card and grant rows. content()
 * puts the parts together, while dormantRow() and grantRow() each word one entry and share
 * isResettableClient() to decide whether its button may act.
 */
#include "guard/TCCPermissionsPresenter.h"

#include "GuardJson.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "TCCPermissionManager.h"
#include "texts/Text.h"

namespace zelvix::TCCPermissionsPresenter {

TCCPermissionsSectionContent content(bool needsFullDiskAccess,
                                     const std::optional<DormantPermissionsReport>& dormantReport,
                                     const QList<TCCPermissionEntry>& permissions)
{
    TCCPermissionsSectionContent c;
    c.showsFullDiskAccessNotice = needsFullDiskAccess;
    // A missing report and one without dormant items both leave dormantTitle unset, which hides
    // the dormant card.
    if (dormantReport && !dormantReport->dormantItems.isEmpty()) {
        c.dormantTitle = t("guardDormantTitle"_key, dormantReport->dormantItems.size());
        for (const DormantPermissionItem& item : dormantReport->dormantItems)
            c.dormantRows.append(dormantRow(item));
    }
    c.title = t("guardPermissionsTitle"_key, permissions.size());
    for (const TCCPermissionEntry& entry : permissions)
        c.rows.append(grantRow(entry));
    // Looks at the grants alone, so the placeholder can appear together with dormant rows.
    c.showsPlaceholder = permissions.isEmpty();
    return c;
}

DormantPermissionRow dormantRow(const DormantPermissionItem& item)
{
    // Filled by position, so the order must match the fields of DormantPermissionRow. Most of them
    // are strings, and swapping two would still compile.
    return {item.id,
            TCCPermissionCategories::iconName(item.service),
            item.appName,
            t("guardDormantAge"_key, item.daysSinceLastUse),
            GuardKindNames::of(item.service),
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
    row.serviceLabel = GuardKindNames::of(entry.service);
    row.reason = entry.suspiciousReason
                     ? std::optional<QString>(GuardKitTexts::worded(*entry.suspiciousReason))
                     : std::nullopt;
    row.signature = PrivacyHubBadges::signatureLabel(entry.codeSigning.status);
    row.service = entry.service;
    row.canReset = isResettableClient(entry.clientIdentifier);
    return row;
}

bool isResettableClient(const QString& clientIdentifier)
{
    // Trimming turns an identifier of spaces alone into an empty one before the check. Only the
    // checked copy is trimmed; grantRow() keeps the client identifier as it was given.
    return TCCPermissionManager::isUsableIdentifier(clientIdentifier.trimmed());
}

} // namespace zelvix::TCCPermissionsPresenter
