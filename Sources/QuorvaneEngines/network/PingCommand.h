#pragma once

#include <QString>
#include <QStringList>

namespace zelvix {

/// How the network diagnosis runs the system's ping tool: two echo requests within two
/// seconds, numeric output, and the marker of the summary line that holds the average.
struct PingCommand
{
    QString executable;
    QStringList optionsBeforeHost;
    QString summaryMarker;

    /// "/sbin/ping" "-c" "2" "-t" "2" (BSD: -t is the whole time limit in seconds).
    static PingCommand bsd();
    /// "/usr/bin/ping" "-n" "-c" "2" "-w" "2" (iputils: -t would be the time to live; -w is
    /// the whole time limit).
    static PingCommand iputils();

    /// The options, "--" and the host, so a host can never be read as an option.
    QStringList arguments(const QString& host) const;
};

} // namespace zelvix
