#pragma once

#include "BrowserExtensionItem.h"
#include "design/Tint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One extension card of the browser extensions section.
struct BrowserExtensionCard
{
    QString icon;
    /// Red for a suspicious extension, else the accent.
    Tint iconTint = Tint::accent;
    QString name;
    /// "v" and the version.
    QString versionText;
    QString browserLabel;
    bool isSuspicious = false;
    /// Only when present and not empty.
    std::optional<QString> description;
    /// The permission row shows with full web access or any permission.
    bool showsPermissionRow = false;
    bool hasFullWebAccess = false;
    /// The first four permissions, in the scanner's order.
    QStringList permissionChips;
    /// "+2" for six permissions; only beyond four.
    std::optional<QString> morePermissionsText;
    QStringList reasons;
    /// The folder the reveal button shows, as a local path.
    QString directoryPath;
};

/// What the browser extensions section shows.
struct BrowserExtensionsSectionContent
{
    /// "Wtyczki Przeglądarek (3)".
    QString title;
    /// The spinner stands in for the scan button while a scan runs.
    bool isScanning = false;
    QList<BrowserExtensionCard> cards;
    /// The empty card's text while there are no cards; it follows the scan.
    QString emptyText;
};

/// The browser extensions section of the Guard privacy hub, as fixed Polish texts. A scan
/// decides the empty card's text only: the cards of the last list stay while the next runs.
namespace BrowserExtensionsPresenter {

BrowserExtensionsSectionContent content(const QList<BrowserExtensionItem>& extensions, bool isScanning);
BrowserExtensionCard card(const BrowserExtensionItem& item);

} // namespace BrowserExtensionsPresenter

} // namespace zelvix
