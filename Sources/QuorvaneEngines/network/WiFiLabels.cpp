/*
 * Maps the platform's Wi-Fi numbers to the labels shown in a diagnosis. Names of standards are
 * plain literals, while ordinary words go through t() and so depend on the text tables. Each
 * function has an answer for a number it does not list, so a new platform value yields a general
 * label and no failure.
 */
#include "network/WiFiLabels.h"

#include "texts/Text.h"

namespace zelvix::WiFiLabels {

std::optional<QString> channelDescription(const std::optional<platform::WiFiChannel>& channel)
{
    if (!channel)
        return std::nullopt;
    // The number comes first and the band is only a suffix: channel 36 with an unknown band gives
    // plain "36".
    QString label = QString::number(channel->number);
    switch (channel->band) {
    case platform::WiFiBand::band2GHz:
        label += QStringLiteral(" (2.4 GHz)");
        break;
    case platform::WiFiBand::band5GHz:
        label += QStringLiteral(" (5 GHz)");
        break;
    case platform::WiFiBand::band6GHz:
        label += QStringLiteral(" (6 GHz)");
        break;
    case platform::WiFiBand::unknown:
        break;
    }
    return label;
}

QString phyModeDescription(int phyMode)
{
    // The parameter is a plain int, so values outside the listed constants are possible and fall
    // through to the return after the switch.
    switch (phyMode) {
    case platform::WiFiPHYMode::none:
        return t("networkDoctorNone"_key);
    case platform::WiFiPHYMode::mode11a:
        return QStringLiteral("802.11a");
    case platform::WiFiPHYMode::mode11b:
        return QStringLiteral("802.11b");
    case platform::WiFiPHYMode::mode11g:
        return QStringLiteral("802.11g");
    case platform::WiFiPHYMode::mode11n:
        return QStringLiteral("802.11n (Wi-Fi 4)");
    case platform::WiFiPHYMode::mode11ac:
        return QStringLiteral("802.11ac (Wi-Fi 5)");
    case platform::WiFiPHYMode::mode11ax:
        return QStringLiteral("802.11ax (Wi-Fi 6)");
    case platform::WiFiPHYMode::mode11be:
        return QStringLiteral("802.11be (Wi-Fi 7)");
    }
    return QStringLiteral("Wi-Fi");
}

QString securityDescription(std::int64_t security)
{
    namespace S = platform::WiFiSecurityType;
    switch (security) {
    case S::none:
        return t("networkDoctorSecurityOpen"_key);
    case S::wep:
        return t("networkDoctorSecurityWEP"_key);
    // Two different type numbers share this label, so the text cannot be mapped back to one type.
    case S::wpaPersonal:
    case S::personal:
        return QStringLiteral("WPA Personal");
    case S::wpaPersonalMixed:
        return QStringLiteral("WPA/WPA2 Personal");
    case S::wpa2Personal:
        return QStringLiteral("WPA2 Personal");
    case S::dynamicWEP:
        return QStringLiteral("Dynamic WEP");
    case S::wpaEnterprise:
        return QStringLiteral("WPA Enterprise");
    case S::wpaEnterpriseMixed:
        return QStringLiteral("WPA/WPA2 Enterprise");
    case S::wpa2Enterprise:
        return QStringLiteral("WPA2 Enterprise");
    case S::enterprise:
        return QStringLiteral("Enterprise");
    case S::wpa3Personal:
        return QStringLiteral("WPA3 Personal");
    case S::wpa3Enterprise:
        return QStringLiteral("WPA3 Enterprise");
    case S::wpa3Transition:
        return QStringLiteral("WPA2/WPA3 Transition");
    case S::owe:
        return t("networkDoctorSecurityOWE"_key);
    case S::oweTransition:
        return QStringLiteral("OWE Transition");
    // Unknown has its own text; it must not reach the final return, which states that the network
    // is secured.
    case S::unknown:
        return t("networkDoctorSecurityUnknown"_key);
    }
    // Reached only by numbers not listed above. Open and unknown networks have returned already.
    return t("networkDoctorSecuritySecured"_key);
}

} // namespace zelvix::WiFiLabels
