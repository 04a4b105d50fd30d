#pragma once

#include "HelperPeerCheck.h"
#include "PacketSocket.h"
#include "ProcessHandle.h"

#include <optional>

namespace zelvix {

/// A connection the daemon agreed to serve, with a handle on the process behind it.
struct AdmittedConnection
{
    HelperPeer peer;
    platform::ProcessHandle process;
};

/// Decides, for every new connection, whether the daemon serves it. One per process.
class HelperDelegate
{
public:
    /// `recordPath` names the trusted-application record; it is read afresh for every
    /// connection, so a re-installation takes effect without a restart.
    HelperDelegate(platform::ProcessInspector& inspector, QString recordPath, bool usePinnedProcessHandles);

    /// The admitted peer, or empty: the caller then closes the connection without writing
    /// a byte. `acceptTime` is when the connection was accepted, in the inspector's clock.
    std::optional<AdmittedConnection> shouldAcceptNewConnection(platform::PacketSocket& connection,
                                                                quint64 acceptTime);

    const HelperPeerCheck& peerCheck() const { return m_check; }

private:
    platform::ProcessInspector& m_inspector;
    HelperPeerCheck m_check;
    QString m_recordPath;
    bool m_usePinnedProcessHandles;
};

} // namespace zelvix
