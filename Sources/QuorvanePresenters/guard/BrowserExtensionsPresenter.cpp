/*
 * Turns the scanned extensions into the section's content, one card per item in list order.
 * content() fills the section and calls card() for each extension; both depend only on their
 * arguments. The scan flag changes the spinner state and the empty text but never filters the
 * cards.
 */
#include "guard/BrowserExtensionsPresenter.h"

#include "guard-texts/GuardKitTexts.h"
#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix::BrowserExtensionsPresenter {
namespace {

constexpr qsizetype kPermissionChips = 4;

} // namespace

BrowserExtensionsSectionContent content(const QList<BrowserExtensionItem>& extensions, bool isScanning)
{
    BrowserExtensionsSectionContent c;
    c.title = t("guardExtensionsTitle"_key, extensions.size());
    c.isScanning = isScanning;
    for (const BrowserExtensionItem& item : extensions)
        c.cards.append(card(item));
    // Set even when there are cards; the text matters only while the list is empty.
    c.emptyText =
        isScanning ? t("guardExtensionsLoading"_key) : t("guardExtensionsEmpty"_key);
    return c;
}

BrowserExtensionCard card(const BrowserExtensionItem& item)
{
    BrowserExtensionCard c;
    c.icon = BrowserTypes::iconName(item.browser);
    c.iconTint = item.isSuspicious ? Tint::red : Tint::accent;
    c.name = item.name;
    c.versionText = QLatin1Char('v') + item.version;
    c.browserLabel = BrowserTypes::displayName(item.browser);
    c.isSuspicious = item.isSuspicious;
    // This one known description is matched by equality and replaced with a text from the table.
    // Others pass unchanged, and an absent or empty one leaves the field unset.
    if (item.descriptionText == BrowserExtensionItem::legacySafariDescription())
        c.description = t("guardExtensionLegacySafari"_key);
    else if (item.descriptionText && !item.descriptionText->isEmpty())
        c.description = item.descriptionText;
    c.hasFullWebAccess = item.hasFullWebAccess;
    c.showsPermissionRow = item.hasFullWebAccess || !item.permissions.isEmpty();
    c.permissionChips = item.permissions.mid(0, kPermissionChips);
    // Seven permissions give four chips and "+3"; exactly four leave this text unset.
    if (item.permissions.size() > kPermissionChips)
        c.morePermissionsText =
            QLatin1Char('+') + platform::NumberFormat::integer(item.permissions.size() - kPermissionChips);
    c.reasons = GuardKitTexts::worded(item.suspiciousReasons);
    c.directoryPath = item.directoryURL.toLocalFile();
    return c;
}

} // namespace zelvix::BrowserExtensionsPresenter
