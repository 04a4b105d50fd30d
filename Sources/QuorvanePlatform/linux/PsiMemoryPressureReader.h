#pragma once

#include "HostPaths.h"
#include "MemoryPressureReader.h"

#include <QByteArray>

namespace zelvix::platform {

/// Pressure from the kernel's stall information, /proc/pressure/memory.
///
/// "some avg10" is the share of the last 10 s in which at least one task waited for
/// memory, "full avg10" the share in which every runnable task did. An ordinary desktop
/// sits at 0 to a few tenths of a percent; sustained reclaim and swapping push "some"
/// into the tens. Thresholds (percent of the last 10 s):
///   critical: full avg10 >= 10, or some avg10 >= 40
///   warning:  full avg10 >= 2,  or some avg10 >= 10
///   normal:   anything below
class PsiMemoryPressureReader final : public MemoryPressureReader
{
public:
    static constexpr double warningSome = 10.0;
    static constexpr double warningFull = 2.0;
    static constexpr double criticalSome = 40.0;
    static constexpr double criticalFull = 10.0;

    explicit PsiMemoryPressureReader(HostPaths paths = HostPaths());
    std::optional<int> pressureLevel() override;

    /// The level for the file's content; absent when it has no "some" line.
    static std::optional<int> levelFromContent(const QByteArray& content);

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
