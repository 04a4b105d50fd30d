#pragma once

#include "alerts/AlertsEnvironment.h"
#include "UnresponsiveAppDetector.h"

#include <chrono>
#include <vector>

namespace zelvix {

namespace platform {
class RunningApplicationList;
} // namespace platform

/// The alerts monitor's probe of the running applications: every application the
/// unresponsive-application detector can ask (a regular one, not stopped, with a window
/// that takes the window manager's ping or a session-bus name) is asked, all at once, in the
/// same way the dashboard asks, and those silent for `timeout` are returned in the order
/// their silence was found. Blocks for about one time-out; call on a worker.
namespace HungApplicationProbe {

std::vector<AlertsEnvironment::UnresponsiveApplication>
unresponsiveApplications(platform::RunningApplicationList& applications,
                         UnresponsiveAppDetector::Pingers pingers, std::chrono::milliseconds timeout);

} // namespace HungApplicationProbe

} // namespace zelvix
