#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// One fan's measured speed.
struct FanSpeed
{
    /// Where the reading comes from ("<chip>/fan<n>"), for logs and tests.
    QString source;
    int rpm = 0;

    friend bool operator==(const FanSpeed&, const FanSpeed&) = default;
};

/// The machine's fan speeds. Blocking; any thread.
class FanSensorReader
{
public:
    virtual ~FanSensorReader() = default;
    /// Every fan that reports a speed of 0 or more, in the machine's order; absent when the
    /// machine has no sensor interface at all.
    virtual std::optional<std::vector<FanSpeed>> fanSpeeds() = 0;

    static FanSensorReader& system();
};

} // namespace zelvix::platform
