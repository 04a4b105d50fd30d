#pragma once

#include "DormantPermissionsReport.h"
#include "guard/PrivacyHubBadges.h"
#include "TCCPermissionEntry.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// One dormant grant of the permissions section's dormant card.
struct DormantPermissionRow
{
    /// The item's id, which the revoke button hands back.
    QString id;
    QString icon;
    QString appName;
    /// "(45 dni temu)".
    QString daysText;
    QString serviceLabel;
    /// False for a client a reset could not name alone (blank, or read as an option).
    bool canRevoke = false;
};

/// One grant row of the permissions section.
struct TCCGrantRow
{
    /// The entry's id as the controller publishes it, which the buttons hand back.
    QString id;
    QString icon;
    /// Red for a suspicious grant, else the accent.
    Tint iconTint = Tint::accent;
    QString clientIdentifier;
    bool isSuspicious = false;
    QString serviceLabel;
    /// Only when the audit gave one.
    std::optional<QString> reason;
    SignatureLabel signature;
    /// The service, which the settings button hands on.
    TCCPermissionCategory service = TCCPermissionCategory::camera;
    /// False for a client a reset could not name alone (blank, or read as an option).
    bool canReset = false;
};

/// What the permissions section shows, top to bottom.
struct TCCPermissionsSectionContent
{
    bool showsFullDiskAccessNotice = false;
    /// Present only with at least one dormant grant.
    std::optional<QString> dormantTitle;
    QList<DormantPermissionRow> dormantRows;
    /// "Audyt Uprawnień Aplikacji (3)".
    QString title;
    QList<TCCGrantRow> rows;
    /// The placeholder under the title while the list is empty.
    bool showsPlaceholder = true;
};

/// The privacy permissions section of the Guard privacy hub, as fixed Polish texts.
namespace TCCPermissionsPresenter {

TCCPermissionsSectionContent content(bool needsFullDiskAccess,
                                     const std::optional<DormantPermissionsReport>& dormantReport,
                                     const QList<TCCPermissionEntry>& permissions);
DormantPermissionRow dormantRow(const DormantPermissionItem& item);
TCCGrantRow grantRow(const TCCPermissionEntry& entry);
/// Whether the grant of this client may be reset on its own: reset and revoke hand the tool
/// one program's identifier, and a blank one would reset the service for every program.
bool isResettableClient(const QString& clientIdentifier);

} // namespace TCCPermissionsPresenter

} // namespace zelvix
