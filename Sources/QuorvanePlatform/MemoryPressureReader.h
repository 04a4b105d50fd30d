#pragma once

#include <optional>

namespace zelvix::platform {

/// The kernel's memory-pressure level in the classic three-step scale:
/// 1 normal, 2 warning, 4 critical. Any thread.
class MemoryPressureReader
{
public:
    static constexpr int normal = 1;
    static constexpr int warning = 2;
    static constexpr int critical = 4;

    virtual ~MemoryPressureReader() = default;
    /// Absent when the system does not expose its pressure.
    virtual std::optional<int> pressureLevel() = 0;

    static MemoryPressureReader& system();
};

} // namespace zelvix::platform
