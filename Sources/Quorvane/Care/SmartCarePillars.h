#pragma once

#include "HostPaths.h"
#include "care/SmartCareScanDetails.h"
#include "care/SmartCarePlan.h"
#include "SmartCareServices.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace zelvix {

/// The three parts of a smart care scan, each a blocking call for a pool thread. They only
/// read and ask; a source that cannot deliver adds nothing.
namespace SmartCarePillars {

/// How many of the largest processes the scan looks at, and how many of those it probes.
inline constexpr int processesAsked = 15;
inline constexpr int processesProbed = 5;
inline constexpr double scanProbeTimeout = 0.8;
/// The reclaimable memory assumed when the system tells none (400 MiB).
inline constexpr std::int64_t fallbackReclaimableBytes = 419'430'400;
inline constexpr int crashReportAgeDays = 7;

struct CrashReports
{
    qint64 count = 0;
    std::int64_t bytes = 0;
    /// The reports counted, as they were found.
    std::vector<platform::RemovalCandidate> items;

    friend bool operator==(const CrashReports&, const CrashReports&) = default;
};

struct Cleanup
{
    /// What a care run removes: caches, old crash reports, messenger caches and the Trash.
    std::int64_t total = 0;
    std::int64_t caches = 0;
    std::int64_t logs = 0;
    std::int64_t trash = 0;
    std::int64_t broken = 0;
    CrashReports crash;
    std::vector<MessengerAppCache> messengers;
    /// What a run removes of the caches, the crash reports and the Trash.
    SmartCarePlan plan;
};

struct Performance
{
    qint64 hung = 0;
    std::int64_t ram = 0;
    /// The applications behind `hung`, in the order they were probed.
    std::vector<UnresponsiveApplication> unresponsive;
};

/// The crash, diagnostic and panic reports directly in home + "Library/Logs/DiagnosticReports"
/// modified strictly before `now` minus `olderThanDays` days; hidden entries, folders and
/// links are passed over. (0, 0) when the folder is missing or cannot be listed.
CrashReports estimateCrashReports(const platform::HostPaths& paths, std::chrono::system_clock::time_point now,
                                  int olderThanDays);

Cleanup cleanup(const SmartCareServices& services);
/// The autostart entries that are suspicious or orphaned.
qint64 protection(const SmartCareServices& services);
Performance performance(const SmartCareServices& services);

} // namespace SmartCarePillars

} // namespace zelvix
