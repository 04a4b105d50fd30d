#pragma once

#include "WiFiInterfaceReader.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace zelvix::platform {

/// The Wi-Fi link from the kernel's nl80211 interface (libnl-genl-3), without any rights:
/// the station-mode interfaces, the one associated first (else the first one) as the default;
/// its network name and frequency, the access point's signal and transmit bitrate (whose
/// HT/VHT/HE/EHT kind gives the PHY mode), and the in-use channel's noise from the survey.
/// The security type comes from `securityOf` (NetworkManager's access point on the host).
/// No nl80211 or no station interface: no Wi-Fi interface.
class Nl80211WiFiInterfaceReader final : public WiFiInterfaceReader
{
public:
    using SecurityOf = std::function<std::int64_t(const QString& interfaceName)>;

    explicit Nl80211WiFiInterfaceReader(SecurityOf securityOf,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(2));

    std::optional<WiFiInterfaceState> defaultInterface() override;

private:
    SecurityOf m_securityOf;
    std::chrono::milliseconds m_timeout;
};

} // namespace zelvix::platform
