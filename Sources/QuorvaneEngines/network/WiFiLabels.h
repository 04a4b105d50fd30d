#pragma once

#include "WiFiInterfaceReader.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix {

/// The network diagnosis's fixed labels of a Wi-Fi link's channel, PHY mode and security
/// type. Pure; any thread.
namespace WiFiLabels {

/// The channel number and its band: "36 (5 GHz)"; no suffix for an unknown band; absent
/// without a channel.
std::optional<QString> channelDescription(const std::optional<platform::WiFiChannel>& channel);
/// "802.11ax (Wi-Fi 6)" and the like by `WiFiPHYMode` number; "Wi-Fi" for any other.
QString phyModeDescription(int phyMode);
/// "WPA2 Personal" and the like by `WiFiSecurityType` number; "Nieznane" for unknown,
/// "Zabezpieczone" for any other.
QString securityDescription(std::int64_t security);

} // namespace WiFiLabels

} // namespace zelvix
