/*
 * Turns the two capture device kinds into stored names, Polish labels and symbol names, and a
 * stored name back into its kind. Decoding compares against what encoding returns, so the names
 * are spelled in one place.
 */
#include "PrivacyDeviceType.h"

#include <array>

namespace zelvix::PrivacyDeviceTypes {

namespace {
// Searched by fromRawValue: a kind left out here would still encode but not read back.
constexpr std::array<PrivacyDeviceType, 2> allCases = {
    PrivacyDeviceType::microphone,
    PrivacyDeviceType::camera,
};
} // namespace

QString rawValue(PrivacyDeviceType device)
{
    switch (device) {
    case PrivacyDeviceType::microphone:
        return QStringLiteral("microphone");
    case PrivacyDeviceType::camera:
        return QStringLiteral("camera");
    }
    return {};
}

std::optional<PrivacyDeviceType> fromRawValue(const QString& raw)
{
    for (PrivacyDeviceType device : allCases)
        if (rawValue(device) == raw)
            return device;
    return std::nullopt;
}

QString displayName(PrivacyDeviceType device)
{
    switch (device) {
    case PrivacyDeviceType::microphone:
        return QStringLiteral("Mikrofon");
    case PrivacyDeviceType::camera:
        return QStringLiteral("Kamera");
    }
    return {};
}

QString deviceLabel(PrivacyDeviceType device, const QString& deviceName)
{
    // simplified() also strips the ends, so a camera whose name is only spaces falls through to
    // "Kamera".
    const QString name = deviceName.simplified();
    if (device == PrivacyDeviceType::camera && !name.isEmpty())
        return name;
    return displayName(device);
}

QString systemImageName(PrivacyDeviceType device)
{
    switch (device) {
    case PrivacyDeviceType::microphone:
        return QStringLiteral("mic.fill");
    case PrivacyDeviceType::camera:
        return QStringLiteral("video.fill");
    }
    return {};
}

} // namespace zelvix::PrivacyDeviceTypes
