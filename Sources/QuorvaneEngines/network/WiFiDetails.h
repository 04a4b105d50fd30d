#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// The Wi-Fi link as the network diagnosis reads it: seven values, each absent when it
/// could not be read.
struct WiFiDetails
{
    /// The network's name.
    std::optional<QString> ssid;
    std::optional<QString> phyModeLabel;
    std::optional<QString> channelLabel;
    /// Signal strength in dBm.
    std::optional<int> rssi;
    /// Noise level in dBm.
    std::optional<int> noise;
    /// Link rate in whole Mbit/s.
    std::optional<int> txRate;
    std::optional<QString> securityLabel;

    bool operator==(const WiFiDetails&) const = default;
};

} // namespace zelvix
