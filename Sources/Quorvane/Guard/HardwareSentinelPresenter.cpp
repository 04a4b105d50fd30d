/*
 * Turns microphone and camera flags and recorded access events into display values: texts, symbol
 * names and tints. tiles() passes both devices through one local helper, and rows() passes each
 * event through row(). No state is kept here between calls.
 */
#include "HardwareSentinelPresenter.h"

#include "DateFormat.h"

namespace zelvix::HardwareSentinelPresenter {
namespace {

// The one flag picks the text and all three tints, so they cannot disagree: idle gives an accent
// icon, a green dot and secondary text, in use gives red for all three.
CaptureDeviceTile tile(bool inUse, const QString& icon, const QString& title, const QString& inUseText)
{
    CaptureDeviceTile t;
    t.icon = icon;
    t.title = title;
    t.inUse = inUse;
    t.stateText = inUse ? inUseText : QStringLiteral("Czuwa (Brak aktywności)");
    t.iconTint = inUse ? Tint::red : Tint::accent;
    t.dotTint = inUse ? Tint::red : Tint::green;
    t.stateTint = inUse ? Tint::red : Tint::secondary;
    return t;
}

} // namespace

QList<CaptureDeviceTile> tiles(bool isMicActive, bool isCameraActive)
{
    // Both tiles are returned even when idle, the microphone first.
    return {tile(isMicActive, QStringLiteral("mic.fill"), QStringLiteral("Mikrofon"),
                 QStringLiteral("W użyciu (Nagrywanie!)")),
            tile(isCameraActive, QStringLiteral("video.fill"), QStringLiteral("Kamera FaceTime"),
                 QStringLiteral("Aktywna (Podgląd!)"))};
}

QList<PrivacyEventRow> rows(const QList<PrivacyAccessEvent>& events, const QLocale& locale)
{
    // Keeps the order of the events and drops none; an empty list gives no rows.
    QList<PrivacyEventRow> list;
    for (const PrivacyAccessEvent& event : events)
        list.append(row(event, locale));
    return list;
}

PrivacyEventRow row(const PrivacyAccessEvent& event, const QLocale& locale)
{
    PrivacyEventRow r;
    r.icon = PrivacyDeviceTypes::systemImageName(event.deviceType);
    r.isActive = event.isActive;
    r.iconTint = event.isActive ? Tint::red : Tint::secondary;
    r.processName = event.processName;
    // The time of day only, however old the event is.
    r.detailText =
        event.deviceName + QStringLiteral(" • ") + platform::DateFormat::mediumTime(event.timestamp, locale);
    r.badgeText = event.isActive ? QStringLiteral("AKTYWNY") : QStringLiteral("Zakończono");
    return r;
}

} // namespace zelvix::HardwareSentinelPresenter
