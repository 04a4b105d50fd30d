/*
 * Fills the hardware sentinel section: two device tiles and the log of past and ongoing uses.
 * `tiles` calls `tile` once per device with that device's own texts, and `rows` maps events
 * through `row` without sorting or dropping them. Tiles and log rows do not consult each other.
 */
#include "guard/HardwareSentinelPresenter.h"

#include "DateFormat.h"
#include "guard-texts/GuardKitTexts.h"
#include "texts/Text.h"

namespace zelvix::HardwareSentinelPresenter {
namespace {

CaptureDeviceTile tile(bool inUse, const QString& icon, const QString& kind,
                       const std::optional<QStringList>& present, const QString& noneText,
                       const QString& inUseText)
{
    // This local hides the text function `t` within the body, which is why the lookup below is
    // written `zelvix::t`.
    CaptureDeviceTile t;
    t.icon = icon;
    // An absent list and an empty one both fall back to the plain kind; two names become "A, B".
    t.title = present && !present->isEmpty() ? present->join(QStringLiteral(", ")) : kind;
    t.inUse = inUse;
    // "None present" needs a list that has arrived and is empty. An absent list reads as idle, and
    // a device in use is reported as such even if the list is empty.
    const bool none = present && present->isEmpty() && !inUse;
    t.stateText = inUse ? inUseText : none ? noneText : zelvix::t("guardDeviceIdle"_key);
    t.iconTint = inUse ? Tint::red : Tint::accent;
    t.dotTint = inUse ? Tint::red : Tint::green;
    t.stateTint = inUse ? Tint::red : Tint::secondary;
    return t;
}

} // namespace

QList<CaptureDeviceTile> tiles(bool isMicActive, bool isCameraActive, const std::optional<QStringList>& microphones,
                               const std::optional<QStringList>& cameras)
{
    return {tile(isMicActive, QStringLiteral("mic.fill"), t("guardMicrophone"_key), microphones,
                 t("guardMicrophoneNone"_key), t("guardMicrophoneInUse"_key)),
            tile(isCameraActive, QStringLiteral("video.fill"), t("guardCamera"_key), cameras,
                 t("guardCameraNone"_key), t("guardCameraInUse"_key))};
}

QList<PrivacyEventRow> rows(const QList<PrivacyAccessEvent>& events, const QLocale& locale)
{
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
    r.processName = GuardKitTexts::worded(event.processName);
    // The time of day only, however old the event is.
    r.detailText =
        GuardKitTexts::worded(event.deviceName) + QStringLiteral(" • ") + platform::DateFormat::mediumTime(event.timestamp, locale);
    r.badgeText =
        t(event.isActive ? "guardDeviceEventActive"_key : "guardDeviceEventEnded"_key);
    return r;
}

} // namespace zelvix::HardwareSentinelPresenter
