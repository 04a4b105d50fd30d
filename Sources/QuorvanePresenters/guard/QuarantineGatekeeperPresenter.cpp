/*
 * Turns the audited downloads into cards, one per item and in the same order. cards() does no
 * filtering or capping and leaves the wording, symbol and tint of an item to card(). An empty
 * input gives an empty list, from which the caller can tell that there is nothing to show.
 */
#include "guard/QuarantineGatekeeperPresenter.h"

#include "GuardJson.h"
#include "guard-texts/GuardKitTexts.h"
#include "texts/Text.h"

namespace zelvix::QuarantineGatekeeperPresenter {

QList<QuarantineFileCard> cards(const QList<QuarantineAuditItem>& items)
{
    QList<QuarantineFileCard> list;
    for (const QuarantineAuditItem& item : items)
        list.append(card(item));
    return list;
}

QuarantineFileCard card(const QuarantineAuditItem& item)
{
    QuarantineFileCard c;
    c.fileUrl = GuardJson::urlText(item.url);
    c.isSuspicious = item.isSuspicious;
    c.icon = item.isSuspicious ? QStringLiteral("exclamationmark.triangle.fill")
                               : QStringLiteral("shippingbox.and.arrow.backward.fill");
    c.iconTint = item.isSuspicious ? Tint::orange : Tint::accent;
    c.fileName = item.fileName;
    c.signature = PrivacyHubBadges::signatureLabel(item.codeSigning.status);
    if (item.agentName)
        c.agentText = t("guardDownloadedBy"_key, *item.agentName);
    if (item.originURL)
        c.originText = t("guardDownloadOrigin"_key, *item.originURL);
    // The reasons are listed whatever isSuspicious says: the flag sets the symbol and tint, and
    // this list sets the lines.
    for (const GuardSentence& reason : item.suspiciousReasons)
        c.reasonLines.append(QStringLiteral("• ") + GuardKitTexts::worded(reason));
    return c;
}

} // namespace zelvix::QuarantineGatekeeperPresenter
