#pragma once

#include "monitoring/LoadAverages.h"

#include <QList>
#include <QString>

namespace zelvix {

/// One processor sample, built by `SystemStats::cpuLoad()`. Fractions are 0 to 1 and
/// measured since the previous sample.
struct CPUStats
{
    /// Share of all processor time in user, system and nice state.
    double load = 0;
    /// Share in user and nice state.
    double userFraction = 0;
    double systemFraction = 0;
    double idleFraction = 0;
    /// Logical processors reported by the operating system.
    int coreCount = 0;
    /// Physical performance / efficiency cores, 0 when unknown.
    int performanceCores = 0;
    int efficiencyCores = 0;
    /// The processor's name, this machine's architecture when the system gives none.
    QString brandString;
    LoadAverages loadAverages;
    /// Process count estimate, at least 1.
    int totalProcesses = 1;
    /// Thread figure, at least 1.
    int totalThreads = 1;
    /// Per-core share of non-idle time, 0 to 1, in core order.
    QList<double> coreLoads;

    friend bool operator==(const CPUStats&, const CPUStats&) = default;
};

} // namespace zelvix
