#pragma once

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace zelvix::platform {

/// The radio band a Wi-Fi channel lies in.
enum class WiFiBand { unknown, band2GHz, band5GHz, band6GHz };

/// A Wi-Fi channel: its number within its band.
struct WiFiChannel
{
    int number = 0;
    WiFiBand band = WiFiBand::unknown;

    bool operator==(const WiFiChannel&) const = default;
};

/// The PHY mode numbers of a Wi-Fi link, as the system's Wi-Fi framework counts them.
namespace WiFiPHYMode {
constexpr int none = 0;
constexpr int mode11a = 1;
constexpr int mode11b = 2;
constexpr int mode11g = 3;
constexpr int mode11n = 4;
constexpr int mode11ac = 5;
constexpr int mode11ax = 6;
constexpr int mode11be = 7;
} // namespace WiFiPHYMode

/// The security type numbers of a Wi-Fi link, as the system's Wi-Fi framework counts them.
namespace WiFiSecurityType {
constexpr std::int64_t none = 0;
constexpr std::int64_t wep = 1;
constexpr std::int64_t wpaPersonal = 2;
constexpr std::int64_t wpaPersonalMixed = 3;
constexpr std::int64_t wpa2Personal = 4;
constexpr std::int64_t personal = 5;
constexpr std::int64_t dynamicWEP = 6;
constexpr std::int64_t wpaEnterprise = 7;
constexpr std::int64_t wpaEnterpriseMixed = 8;
constexpr std::int64_t wpa2Enterprise = 9;
constexpr std::int64_t enterprise = 10;
constexpr std::int64_t wpa3Personal = 11;
constexpr std::int64_t wpa3Enterprise = 12;
constexpr std::int64_t wpa3Transition = 13;
constexpr std::int64_t owe = 14;
constexpr std::int64_t oweTransition = 15;
/// The type could not be told.
constexpr std::int64_t unknown = std::numeric_limits<std::int64_t>::max();
} // namespace WiFiSecurityType

/// What the default Wi-Fi interface reports about its link right now, in the shape of the
/// system Wi-Fi framework's interface object: zero stands for "not measured" in the signal,
/// noise and rate, as it does there.
struct WiFiInterfaceState
{
    /// The network's name; absent when not associated or not readable as UTF-8.
    std::optional<QString> ssid;
    /// Received signal strength in dBm; 0 when not measured.
    int rssiValue = 0;
    /// Noise level in dBm; 0 when not measured.
    int noiseMeasurement = 0;
    /// Transmit rate in Mbit/s; 0 when there is none.
    double transmitRate = 0;
    std::optional<WiFiChannel> channel;
    /// A `WiFiPHYMode` number.
    int activePHYMode = WiFiPHYMode::none;
    /// A `WiFiSecurityType` number.
    std::int64_t security = WiFiSecurityType::unknown;

    bool operator==(const WiFiInterfaceState&) const = default;
};

/// The machine's default Wi-Fi interface. Blocking (a few kernel and bus queries); any thread.
class WiFiInterfaceReader
{
public:
    virtual ~WiFiInterfaceReader() = default;
    /// The default Wi-Fi interface's link; absent when the machine has no Wi-Fi interface.
    virtual std::optional<WiFiInterfaceState> defaultInterface() = 0;

    /// The host's reader.
    static WiFiInterfaceReader& system();
};

} // namespace zelvix::platform
