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
/// The fixed Polish label ("Mikrofon"); also the device label of privacy alerts.
QString displayName(PrivacyDeviceType device);
/// The symbol shown beside events of the device ("mic.fill").
QString systemImageName(PrivacyDeviceType device);
} // namespace PrivacyDeviceTypes

} // namespace zelvix
