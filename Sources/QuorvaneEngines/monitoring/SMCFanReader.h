#pragma once

#include "monitoring/FanReading.h"

#include <vector>

namespace zelvix {

namespace platform {
class FanSensorReader;
}

/// Fan speeds, named "Fan 1", "Fan 2", … in the machine's fan order; on this system they
/// come from the kernel's hardware sensors (`platform::FanSensorReader`).
class SMCFanReader
{
public:
    /// One reading per fan that answers with 0 or more, in fan order; none on a machine
    /// without fans or sensors. Blocking.
    static std::vector<FanReading> readAll(platform::FanSensorReader& sensors);
    static std::vector<FanReading> readAll();
};

} // namespace zelvix
