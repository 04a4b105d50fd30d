#pragma once

namespace zelvix {

/// The switch that keeps a run of the application on this machine: with the environment
/// variable ZELVIX_NETWORK_LOOPBACK_ONLY set to "1" the network doctor pings stand-in
/// resolvers on 127.0.0.2–127.0.0.6 and no other address but loopback ones (the gateway
/// included). Every test and screenshot run sets it.
namespace NetworkLoopbackOverride {

constexpr const char* variableName = "ZELVIX_NETWORK_LOOPBACK_ONLY";

/// Whether the variable is "1" in this process's environment.
bool isActive();

} // namespace NetworkLoopbackOverride

} // namespace zelvix
