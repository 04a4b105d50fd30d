#pragma once

#include "PrivacyAccessEvent.h"
#include "design/Tint.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The microphone's or the camera's tile: its colours follow the controller's flag alone.
struct CaptureDeviceTile
{
    QString icon;
    QString title;
    QString stateText;
    bool inUse = false;
    /// Red in use, else the accent.
    Tint iconTint = Tint::accent;
    /// Red in use, else green.
    Tint dotTint = Tint::green;
    /// Red in use, else the secondary style.
    Tint stateTint = Tint::secondary;
};

/// One row of the hardware activity log: its colours follow its own event alone.
struct PrivacyEventRow
{
    QString icon;
    /// Red while the use goes on, else the secondary style.
    Tint iconTint = Tint::secondary;
    QString processName;
    /// The device name, " • " and the event's time of day in the locale's standard style.
    QString detailText;
    /// "AKTYWNY" or "Zakończono".
    QString badgeText;
    bool isActive = false;
};

/// The hardware sentinel section of the Guard privacy hub, as fixed Polish texts.
namespace HardwareSentinelPresenter {

/// The microphone tile, then the camera tile, each titled by the devices present (the last
/// camera and microphone audit's names, joined by ", "). Before that audit has answered the
/// tile keeps its plain kind ("Mikrofon", "Kamera"); with none present it says so.
QList<CaptureDeviceTile> tiles(bool isMicActive, bool isCameraActive,
                               const std::optional<QStringList>& microphones = std::nullopt,
                               const std::optional<QStringList>& cameras = std::nullopt);
/// Every event, in the published order (newest first).
QList<PrivacyEventRow> rows(const QList<PrivacyAccessEvent>& events, const QLocale& locale);
PrivacyEventRow row(const PrivacyAccessEvent& event, const QLocale& locale);

} // namespace HardwareSentinelPresenter

} // namespace zelvix
