#pragma once

#include "AlertsEnvironment.h"

#include <chrono>
#include <vector>

namespace zelvix {

namespace platform {
class ApplicationPinger;
class RunningApplicationList;
} // namespace platform

/// The alerts monitor's probe of the running applications: every regular application
/// that owns a session-bus name and is not stopped is pinged, all at once, and those
/// silent for `timeout` are returned in the order their silence was found. A stopped
/// application is paused, not hung, and one without a bus name cannot be asked. Blocks
/// for about one time-out; call on a worker.
namespace HungApplicationProbe {

std::vector<AlertsEnvironment::UnresponsiveApplication>
unresponsiveApplications(platform::RunningApplicationList& applications, platform::ApplicationPinger& pinger,
                         std::chrono::milliseconds timeout);

} // namespace HungApplicationProbe

} // namespace zelvix
