#include "Nl80211Replies.h"

#include "PlainText.h"

#include <netlink/genl/genl.h>

#include <linux/nl80211.h>

namespace zelvix::platform::Nl80211Replies {
namespace {

// The messages come without a policy check, so every read looks at the length first.
std::optional<std::uint32_t> u32(const nlattr* attribute)
{
    if (!attribute || nla_len(attribute) < int(sizeof(std::uint32_t)))
        return std::nullopt;
    return nla_get_u32(const_cast<nlattr*>(attribute));
}

std::optional<std::uint16_t> u16(const nlattr* attribute)
{
    if (!attribute || nla_len(attribute) < int(sizeof(std::uint16_t)))
        return std::nullopt;
    return nla_get_u16(const_cast<nlattr*>(attribute));
}

/// A signed dBm figure the kernel sends as one byte.
std::optional<int> dbm(const nlattr* attribute)
{
    if (!attribute || nla_len(attribute) < 1)
        return std::nullopt;
    return int(std::int8_t(nla_get_u8(const_cast<nlattr*>(attribute))));
}

bool parseTopLevel(nlmsghdr* message, nlattr** table)
{
    return message && genlmsg_parse(message, 0, table, NL80211_ATTR_MAX, nullptr) == 0;
}

std::optional<TransmitRate> parseRate(nlattr* nested)
{
    nlattr* rate[NL80211_RATE_INFO_MAX + 1] = {};
    if (!nested || nla_parse_nested(rate, NL80211_RATE_INFO_MAX, nested, nullptr) != 0)
        return std::nullopt;
    // Both figures count in units of 100 kbit/s; the 32-bit one is the newer and wider.
    std::optional<double> units;
    if (const auto wide = u32(rate[NL80211_RATE_INFO_BITRATE32]))
        units = double(*wide);
    else if (const auto narrow = u16(rate[NL80211_RATE_INFO_BITRATE]))
        units = double(*narrow);
    if (!units)
        return std::nullopt;
    TransmitRate result;
    result.megabitsPerSecond = *units / 10.0;
    if (rate[NL80211_RATE_INFO_EHT_MCS])
        result.kind = TransmitRate::Kind::eht;
    else if (rate[NL80211_RATE_INFO_HE_MCS])
        result.kind = TransmitRate::Kind::he;
    else if (rate[NL80211_RATE_INFO_VHT_MCS])
        result.kind = TransmitRate::Kind::vht;
    else if (rate[NL80211_RATE_INFO_MCS])
        result.kind = TransmitRate::Kind::ht;
    return result;
}

std::optional<QString> utf8Name(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    return PlainText::decodeUtf8Strictly(bytes);
}

} // namespace

std::optional<Interface> parseInterface(nlmsghdr* message)
{
    nlattr* table[NL80211_ATTR_MAX + 1] = {};
    if (!parseTopLevel(message, table))
        return std::nullopt;
    const auto index = u32(table[NL80211_ATTR_IFINDEX]);
    if (!index)
        return std::nullopt;
    Interface interface;
    interface.index = int(*index);
    if (nlattr* name = table[NL80211_ATTR_IFNAME])
        interface.name =
            QString::fromUtf8(nla_get_string(name), int(qstrnlen(nla_get_string(name), uint(nla_len(name)))));
    interface.type = u32(table[NL80211_ATTR_IFTYPE]).value_or(0);
    if (nlattr* ssid = table[NL80211_ATTR_SSID])
        interface.ssid = QByteArray(static_cast<const char*>(nla_data(ssid)), nla_len(ssid));
    interface.frequencyMHz = u32(table[NL80211_ATTR_WIPHY_FREQ]);
    return interface;
}

std::optional<Station> parseStation(nlmsghdr* message)
{
    nlattr* table[NL80211_ATTR_MAX + 1] = {};
    if (!parseTopLevel(message, table) || !table[NL80211_ATTR_STA_INFO])
        return std::nullopt;
    nlattr* info[NL80211_STA_INFO_MAX + 1] = {};
    if (nla_parse_nested(info, NL80211_STA_INFO_MAX, table[NL80211_ATTR_STA_INFO], nullptr) != 0)
        return std::nullopt;
    Station station;
    station.signalDbm = dbm(info[NL80211_STA_INFO_SIGNAL]);
    station.transmitRate = parseRate(info[NL80211_STA_INFO_TX_BITRATE]);
    return station;
}

std::optional<Survey> parseSurvey(nlmsghdr* message)
{
    nlattr* table[NL80211_ATTR_MAX + 1] = {};
    if (!parseTopLevel(message, table) || !table[NL80211_ATTR_SURVEY_INFO])
        return std::nullopt;
    nlattr* info[NL80211_SURVEY_INFO_MAX + 1] = {};
    if (nla_parse_nested(info, NL80211_SURVEY_INFO_MAX, table[NL80211_ATTR_SURVEY_INFO], nullptr) != 0)
        return std::nullopt;
    Survey survey;
    survey.frequencyMHz = u32(info[NL80211_SURVEY_INFO_FREQUENCY]);
    survey.noiseDbm = dbm(info[NL80211_SURVEY_INFO_NOISE]);
    survey.inUse = info[NL80211_SURVEY_INFO_IN_USE] != nullptr;
    return survey;
}

std::optional<WiFiChannel> channelForFrequency(std::uint32_t frequencyMHz)
{
    const int f = int(frequencyMHz);
    if (f == 2484)
        return WiFiChannel{14, WiFiBand::band2GHz};
    if (f >= 2412 && f < 2484)
        return WiFiChannel{(f - 2407) / 5, WiFiBand::band2GHz};
    if (f >= 5150 && f <= 5895)
        return WiFiChannel{(f - 5000) / 5, WiFiBand::band5GHz};
    if (f >= 5955 && f <= 7115)
        return WiFiChannel{(f - 5950) / 5, WiFiBand::band6GHz};
    return std::nullopt;
}

int phyModeFor(const TransmitRate& rate, const std::optional<WiFiChannel>& channel)
{
    switch (rate.kind) {
    case TransmitRate::Kind::eht:
        return WiFiPHYMode::mode11be;
    case TransmitRate::Kind::he:
        return WiFiPHYMode::mode11ax;
    case TransmitRate::Kind::vht:
        return WiFiPHYMode::mode11ac;
    case TransmitRate::Kind::ht:
        return WiFiPHYMode::mode11n;
    case TransmitRate::Kind::legacy:
        break;
    }
    if (!channel)
        return WiFiPHYMode::none;
    switch (channel->band) {
    case WiFiBand::band2GHz: {
        // 802.11b's four rates; everything else on 2.4 GHz is OFDM, i.e. 802.11g.
        const double r = rate.megabitsPerSecond;
        const bool dsss = r == 1.0 || r == 2.0 || r == 5.5 || r == 11.0;
        return dsss ? WiFiPHYMode::mode11b : WiFiPHYMode::mode11g;
    }
    case WiFiBand::band5GHz:
    case WiFiBand::band6GHz:
        return WiFiPHYMode::mode11a;
    case WiFiBand::unknown:
        break;
    }
    return WiFiPHYMode::none;
}

WiFiInterfaceState linkState(const Interface& interface, const std::optional<Station>& station,
                             const std::optional<Survey>& inUseSurvey, std::int64_t security)
{
    WiFiInterfaceState state;
    if (interface.ssid)
        state.ssid = utf8Name(*interface.ssid);
    std::optional<std::uint32_t> frequency = interface.frequencyMHz;
    if (!frequency && inUseSurvey)
        frequency = inUseSurvey->frequencyMHz;
    if (frequency)
        state.channel = channelForFrequency(*frequency);
    if (inUseSurvey && inUseSurvey->noiseDbm)
        state.noiseMeasurement = *inUseSurvey->noiseDbm;
    if (station) {
        state.rssiValue = station->signalDbm.value_or(0);
        if (station->transmitRate) {
            state.transmitRate = station->transmitRate->megabitsPerSecond;
            state.activePHYMode = phyModeFor(*station->transmitRate, state.channel);
        }
    }
    state.security = security;
    return state;
}

} // namespace zelvix::platform::Nl80211Replies
