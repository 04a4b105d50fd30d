#pragma once

#include "HostPaths.h"
#include "network/NetworkDoctor.h"
#include "network/WiFiDetails.h"

#include <QString>

namespace zelvix {

/// The network doctor's sources on a Mac: BSD ping, "/sbin/route -n get default", and the
/// current Wi-Fi network from the system profiler when the interface tells nothing. No
/// repairs (the Wi-Fi interface is the caller's).
class MacNetworkDoctorSources
{
public:
    static inline const QString systemProfilerPath = QStringLiteral("/usr/sbin/system_profiler");

    static NetworkDoctor::Sources sources(platform::ToolRunner& runner, platform::HostPaths paths = {});

    /// The profiler's current network, asked only where the profiler is installed; else,
    /// or on output that is not UTF-8, nothing.
    static WiFiDetails systemProfilerWiFi(platform::ToolRunner& runner, const platform::HostPaths& paths);

    /// The current network's block of "system_profiler SPAirPortDataType": the first header
    /// names the network, "PHY Mode:", "Channel:", "Security:", "Signal / Noise:" and
    /// "Transmit Rate:" give the rest (a later line replaces an earlier one); the block ends
    /// at "Other Local Wi-Fi Networks:" or a line starting with "awdl0:".
    static WiFiDetails parseSystemProfilerWiFi(const QString& output);
};

} // namespace zelvix
