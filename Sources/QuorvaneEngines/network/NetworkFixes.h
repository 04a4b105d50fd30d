#pragma once

#include <QString>
#include <QStringList>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// The network doctor's three one-click repairs as one platform carries them out, without
/// administrator rights. Each blocks until its tools have ended and says whether the repair
/// really happened; nothing is shown or logged. Any thread; calls may overlap.
class NetworkFixes
{
public:
    virtual ~NetworkFixes() = default;
    /// True when a tool that empties the resolver cache ran and exited with status 0.
    virtual bool flushDNS() = 0;
    /// True when the lease renewal of `interfaceName` ran and exited with status 0. A name
    /// that is empty or starts with "-" runs nothing and gives false.
    virtual bool renewDHCP(const QString& interfaceName) = 0;
    /// True when the neighbour (ARP) table was cleared: the tool exited with status 0.
    virtual bool flushARPCache() = 0;

protected:
    /// Whether an interface name may be handed to a tool as one.
    static bool isUsableInterfaceName(const QString& interfaceName);
    /// Runs the tool (output unread) and tells whether it started and exited with status 0.
    static bool runsCleanly(platform::ToolRunner& runner, const QString& executable,
                            const QStringList& arguments);
};

} // namespace zelvix
