#pragma once

#include "network/DNSResolverTable.h"
#include "network/NetworkDoctorReport.h"

#include <array>
#include <optional>

namespace zelvix {

/// A made-up diagnosis of a laptop on Wi-Fi ("Dom-5G", 802.11ax, -58/-92 dBm, 866 Mbit/s,
/// WPA2 Personal, gateway 192.168.1.1 at 3.2 ms), for the screenshot run and tests; nothing
/// is measured.
namespace NetworkDoctorSample {

/// The resolvers of `resolvers` with these latencies in the table's order, ranked.
NetworkDoctorReport wifiReport(const DNSResolverTable& resolvers,
                               const std::array<std::optional<double>, 5>& latencies);

} // namespace NetworkDoctorSample

} // namespace zelvix
