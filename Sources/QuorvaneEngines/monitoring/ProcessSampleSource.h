#pragma once

#include "monitoring/ProcessInfoEntry.h"

#include <vector>

namespace zelvix {

/// One sample of the running processes with the process-status figures filled (pid,
/// parent, name, processor and memory share, resident size, processor time, threads and
/// state flags). Blocking.
class ProcessSampleSource
{
public:
    virtual ~ProcessSampleSource() = default;
    /// Empty when the processes cannot be listed.
    virtual std::vector<ProcessInfoEntry> sample() = 0;

    /// Sets the state flags from a process-status state text ("S", "R+", "SN", "Z", "D"...).
    static void applyStateFlags(ProcessInfoEntry& entry, const QString& state);
};

} // namespace zelvix
