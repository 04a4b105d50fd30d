#pragma once

#include "WiFiInterfaceReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct nlmsghdr;

namespace zelvix::platform {

/// The kernel's nl80211 answers the Wi-Fi reader asks for, read out of their netlink
/// messages, and how they make up the link record. Pure functions; any thread.
namespace Nl80211Replies {

/// One wireless interface (NL80211_CMD_GET_INTERFACE).
struct Interface
{
    int index = 0;
    QString name;
    /// An nl80211 interface type (2 = station).
    std::uint32_t type = 0;
    /// The network's name as raw bytes; present while associated.
    std::optional<QByteArray> ssid;
    /// The operating channel's centre frequency in MHz.
    std::optional<std::uint32_t> frequencyMHz;
};

/// The transmit bitrate of a station and which generation of modulation it uses.
struct TransmitRate
{
    enum class Kind { legacy, ht, vht, he, eht };
    double megabitsPerSecond = 0;
    Kind kind = Kind::legacy;
};

/// The access point the interface is associated with (NL80211_CMD_GET_STATION).
struct Station
{
    std::optional<int> signalDbm;
    std::optional<TransmitRate> transmitRate;
};

/// One channel's survey (NL80211_CMD_GET_SURVEY).
struct Survey
{
    std::optional<std::uint32_t> frequencyMHz;
    std::optional<int> noiseDbm;
    /// The channel the interface works on now.
    bool inUse = false;
};

/// The attributes of a reply; absent when the message holds none of the kind.
std::optional<Interface> parseInterface(nlmsghdr* message);
std::optional<Station> parseStation(nlmsghdr* message);
std::optional<Survey> parseSurvey(nlmsghdr* message);

/// The channel of a centre frequency: 2412–2484 MHz 2.4 GHz, 5150–5895 MHz 5 GHz,
/// 5955–7115 MHz 6 GHz; absent for any other frequency.
std::optional<WiFiChannel> channelForFrequency(std::uint32_t frequencyMHz);

/// The PHY mode number of a transmit rate: EHT 802.11be, HE 802.11ax, VHT 802.11ac, HT
/// 802.11n; legacy rates are 802.11a on 5 GHz, 802.11b at 1, 2, 5.5 and 11 Mbit/s on 2.4 GHz
/// and 802.11g above; a legacy rate on an unknown channel is none.
int phyModeFor(const TransmitRate& rate, const std::optional<WiFiChannel>& channel);

/// The link record of an interface from its station and in-use survey, with the security
/// type found elsewhere.
WiFiInterfaceState linkState(const Interface& interface, const std::optional<Station>& station,
                             const std::optional<Survey>& inUseSurvey, std::int64_t security);

} // namespace Nl80211Replies

} // namespace zelvix::platform
