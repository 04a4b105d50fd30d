/*
 * Turns volume scan results into cards, one per volume and in the same order, including volumes
 * without threats. card() settles first whether there are threats, and that one flag then drives
 * the symbol's tint, the badge's text and the badge's tint, so they cannot disagree.
 */
#include "guard/USBVolumesPresenter.h"
#include "guard-texts/GuardKitTexts.h"
#include "PolishPlural.h"

#include "texts/Text.h"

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
    // The symbol tells a disk image from a drive and does not depend on the threats.
    c.icon = result.isDMG ? QStringLiteral("doc.zipper") : QStringLiteral("externaldrive.fill");
    c.iconTint = c.hasThreats ? Tint::red : Tint::accent;
    c.volumeName = result.volumeName;
    // Polish needs a different noun form for counts such as 1, 3 and 5, so the three forms go in
    // as one, few and many; their order matters.
    c.badgeText = c.hasThreats ? platform::PolishPlural::counted(result.threats.size(),
                                                                 t("guardNounThreatOne"_key),
                                                                 t("guardNounThreatFew"_key),
                                                                 t("guardNounThreatMany"_key))
                               : t("guardVolumeClean"_key);
    c.badgeTint = c.hasThreats ? Tint::red : Tint::green;
    for (const USBThreatItem& threat : result.threats)
        c.threats.append({threat.fileName, GuardKitTexts::worded(threat.description)});
    return c;
}

} // namespace zelvix::USBVolumesPresenter
