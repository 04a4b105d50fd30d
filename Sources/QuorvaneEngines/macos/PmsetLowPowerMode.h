#pragma once

#include <QString>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Low Power Mode on a Mac: "pmset -a lowpowermode 1|0". This system switches the
/// power profile instead (`BatteryHealthMonitor::setLowPowerMode`).
class PmsetLowPowerMode
{
public:
    static inline const QString toolPath = QStringLiteral("/usr/bin/pmset");

    /// True only when the tool ran and exited with status 0.
    static bool set(bool enabled, platform::ToolRunner& tools);
};

} // namespace zelvix
