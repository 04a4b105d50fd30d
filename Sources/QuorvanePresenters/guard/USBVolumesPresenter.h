#pragma once

#include "design/Tint.h"
#include "USBVolumeScanResult.h"

#include <QList>
#include <QString>

namespace zelvix {

/// One threat line of a volume card.
struct USBThreatLine
{
    QString fileName;
    QString description;
};

/// One volume card of the external volumes section.
struct USBVolumeCard
{
    /// "doc.zipper" for a disk image, else "externaldrive.fill".
    QString icon;
    /// Red with threats, else the accent.
    Tint iconTint = Tint::accent;
    QString volumeName;
    /// "3 zagrożeń" (one noun form for every count), or "Czysty".
    QString badgeText;
    /// Red with threats, else green.
    Tint badgeTint = Tint::green;
    bool hasThreats = false;
    QList<USBThreatLine> threats;
};

/// The external volumes section of the Guard privacy hub, as fixed Polish texts.
namespace USBVolumesPresenter {

QList<USBVolumeCard> cards(const QList<USBVolumeScanResult>& results);
USBVolumeCard card(const USBVolumeScanResult& result);

} // namespace USBVolumesPresenter

} // namespace zelvix
