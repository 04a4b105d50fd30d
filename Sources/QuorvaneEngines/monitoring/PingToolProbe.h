#pragma once

#include "monitoring/LatencyProbe.h"

#include <QStringList>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// One ping through the system's ping tool with a 2.5 s time-out; the result is the figure
/// after the first "time=" up to the next space. Host names that could be read as options
/// or that hold anything but letters, digits, '.', '-', ':' and '%' are refused unasked.
class PingToolProbe final : public LatencyProbe
{
public:
    /// Arguments placed before the host.
    PingToolProbe(platform::ToolRunner& runner, QString executable, QStringList optionsBeforeHost);

    /// "/sbin/ping" "-c" "1" "-t" "1" (where -t is the whole time-out in seconds).
    static PingToolProbe bsdPing(platform::ToolRunner& runner);
    /// "/usr/bin/ping" "-c" "1" "-W" "1": Linux's -t sets the packet's time to live, its
    /// reply time-out is -W.
    static PingToolProbe linuxPing(platform::ToolRunner& runner);

    std::optional<double> latency(const QString& host) override;

    /// The latency figure in a ping's output; absent when there is none.
    static std::optional<double> parseLatency(const QString& output);
    static bool isAcceptableHost(const QString& host);

private:
    platform::ToolRunner& m_runner;
    QString m_executable;
    QStringList m_options;
};

} // namespace zelvix
