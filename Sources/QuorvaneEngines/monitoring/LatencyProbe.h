#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// Measures one round trip to a host. Blocking; any thread.
class LatencyProbe
{
public:
    virtual ~LatencyProbe() = default;
    /// Milliseconds; absent when the host did not answer or could not be asked.
    virtual std::optional<double> latency(const QString& host) = 0;
};

} // namespace zelvix
