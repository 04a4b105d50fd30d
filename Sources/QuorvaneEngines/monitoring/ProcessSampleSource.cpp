/*
 * Derives an entry's state flags from letters found anywhere in the state text: "SN" sets
 * isEfficiencyMode.
 */
#include "monitoring/ProcessSampleSource.h"

namespace zelvix {

void ProcessSampleSource::applyStateFlags(ProcessInfoEntry& entry, const QString& state)
{
    entry.isPaused = state.contains(QLatin1Char('T'));
    // The name must be filled in before this call.
    entry.isZombie = state.contains(QLatin1Char('Z')) || entry.name.contains(QLatin1String("<defunct>"));
    entry.isUnresponsive = state.contains(QLatin1Char('D')) || state.contains(QLatin1Char('U'));
    entry.isEfficiencyMode = state.contains(QLatin1Char('N'));
}

} // namespace zelvix
