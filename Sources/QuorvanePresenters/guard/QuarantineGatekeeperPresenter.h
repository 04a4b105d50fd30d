#pragma once

#include "guard/PrivacyHubBadges.h"
#include "QuarantineAuditItem.h"
#include "design/Tint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One downloaded file of the download quarantine section, with the button that lifts its mark.
struct QuarantineFileCard
{
    /// The file's URL text, which the button hands to the auditor.
    QString fileUrl;
    bool isSuspicious = false;
    /// "exclamationmark.triangle.fill" (orange) for a suspicious file, else
    /// "shippingbox.and.arrow.backward.fill" (the accent).
    QString icon;
    Tint iconTint = Tint::accent;
    QString fileName;
    SignatureLabel signature;
    /// "Pobrano przez: <agent>", only when the downloading application is known.
    std::optional<QString> agentText;
    /// "Źródło: <origin>", only when the origin is known.
    std::optional<QString> originText;
    /// "• <reason>" per reason, in order.
    QStringList reasonLines;

    friend bool operator==(const QuarantineFileCard&, const QuarantineFileCard&) = default;
};

/// The download quarantine section of the Guard privacy hub, as fixed Polish texts: one card
/// per marked file, or the clean card when there are none.
namespace QuarantineGatekeeperPresenter {

QList<QuarantineFileCard> cards(const QList<QuarantineAuditItem>& items);
QuarantineFileCard card(const QuarantineAuditItem& item);

} // namespace QuarantineGatekeeperPresenter

} // namespace zelvix
