#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// The capture device of a privacy access event.
enum class PrivacyDeviceType : unsigned char { microphone, camera };

namespace PrivacyDeviceTypes {
/// The coded form, equal to the case name.
QString rawValue(PrivacyDeviceType device);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<PrivacyDeviceType> fromRawValue(const QString& raw);
/// The fixed Polish label of the kind ("Mikrofon", "Kamera"), naming no model.
QString displayName(PrivacyDeviceType device);
/// The device as privacy alerts name it: a camera by the name the watch read from it, else
/// by its kind. The microphone watch has no device name of its own (only its label), so a
/// microphone is named by its kind.
QString deviceLabel(PrivacyDeviceType device, const QString& deviceName);
/// The symbol shown beside events of the device ("mic.fill").
QString systemImageName(PrivacyDeviceType device);
} // namespace PrivacyDeviceTypes

} // namespace zelvix
