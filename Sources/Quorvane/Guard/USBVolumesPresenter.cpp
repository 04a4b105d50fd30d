/*
 * Turns scan results into the cards to draw, one for each result and in the same order. A single
 * test, whether the result lists any threats, picks the icon's tint, the badge's text and its
 * tint, so they can't disagree; whether it is a disk image picks the icon alone.
 */
#include "USBVolumesPresenter.h"

#include "NumberFormat.h"

namespace zelvix::USBVolumesPresenter {

QList<USBVolumeCard> cards(const QList<USBVolumeScanResult>& results)
{
    QList<USBVolumeCard> list;
    for (const USBVolumeScanResult& result : results)
        list.append(card(result));
    return list;
}

USBVolumeCard card(const USBVolumeScanResult& result)
{
    USBVolumeCard c;
    c.hasThreats = !result.threats.isEmpty();
    c.icon = result.isDMG ? QStringLiteral("doc.zipper") : QStringLiteral("externaldrive.fill");
    // Without threats the icon takes the accent tint, not the badge's green.
    c.iconTint = c.hasThreats ? Tint::red : Tint::accent;
    c.volumeName = result.volumeName;
    // The noun keeps its genitive plural for every count ("1 zagrożeń"), as the design fixes it.
    c.badgeText = c.hasThreats
                      ? platform::NumberFormat::integer(result.threats.size()) + QStringLiteral(" zagrożeń")
                      : QStringLiteral("Czysty");
    c.badgeTint = c.hasThreats ? Tint::red : Tint::green;
    for (const USBThreatItem& threat : result.threats)
        c.threats.append({threat.fileName, threat.description});
    return c;
}

} // namespace zelvix::USBVolumesPresenter
