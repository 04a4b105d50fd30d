#pragma once

#include "care/SmartCarePlan.h"
#include "care/SmartCareScanDetails.h"
#include "SmartCareServices.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace zelvix {

/// The care run's steps, each a blocking call for a pool thread that returns what it freed.
/// A clean-up that fails frees nothing; none of them throws.
namespace SmartCareRun {

struct Timing
{
    double probeTimeout = 0.5;
    std::chrono::milliseconds quitGrace{5000};
    std::chrono::milliseconds forceGrace{2000};
};

/// Each removes exactly what the scan listed in `plan` (and left unchanged since).
std::int64_t cleanCaches(const SmartCareServices& services, const SmartCarePlan& plan);
std::int64_t cleanCrashReports(const SmartCareServices& services, const SmartCarePlan& plan);
std::int64_t cleanMessengers(const SmartCareServices& services, const std::vector<MessengerAppCache>& apps);
std::int64_t emptyTrash(const SmartCareServices& services, const SmartCarePlan& plan);

/// Closes those of `named` that are still the same process and still do not answer: a quit
/// request first, the force only after the grace. The number that ended.
int closeUnresponsive(const SmartCareServices& services, const std::vector<UnresponsiveApplication>& named,
                      const Timing& timing);

/// The rest of the performance step: memory, the DNS flushes, the sound. The memory freed.
std::int64_t tuneUp(const SmartCareServices& services);

} // namespace SmartCareRun

} // namespace zelvix
