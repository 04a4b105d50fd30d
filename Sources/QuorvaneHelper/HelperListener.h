#pragma once

#include "HelperAuthority.h"
#include "HelperConnectionSlots.h"
#include "HelperDelegate.h"
#include "HelperSilentConnections.h"
#include "HelperHost.h"

#include <chrono>

namespace zelvix {

/// Accepts connections on the daemon's socket for the whole run. Each connection is
/// checked by the delegate and then served on its own thread, so messages of one
/// connection run one after the other while different connections run side by side.
/// A connection is watched by the listener's own thread until its first request arrives
/// (`HelperSilentConnections`); only then is it checked and served, the serving threads shared
/// fairly among the users who connect (`HelperConnectionSlots`). A connection that sends no
/// request within `requestTimeLimit` (of its acceptance, or of its last answer) is closed, so
/// idle or silent connections, of one account or of many, cannot lock anyone out.
class HelperListener
{
public:
    /// The default time a connection has to send its next request: ample for a client
    /// that connects to send one, far too short to hold a slot for long.
    static constexpr std::chrono::milliseconds defaultRequestTimeLimit{5000};

    HelperListener(platform::PacketSocket listening, const HelperHost& host,
                   platform::ProcessInspector& inspector, HelperAuthority& authority,
                   std::chrono::milliseconds requestTimeLimit = defaultRequestTimeLimit,
                   HelperConnectionLimits limits = HelperConnectionLimits());

    void setDelegate(HelperDelegate* delegate) { m_delegate = delegate; }
    /// Accepts connections for ever.
    [[noreturn]] void resume();

private:
    /// Serves `connection`, then, on the same thread, every waiting one its end lets in.
    void serveFrom(AcceptedConnection connection);
    void serve(AcceptedConnection& connection);
    void startServing(AcceptedConnection connection);
    void acceptOne();

    platform::PacketSocket m_listening;
    const HelperHost& m_host;
    platform::ProcessInspector& m_inspector;
    HelperAuthority& m_authority;
    const std::chrono::milliseconds m_requestTimeLimit;
    HelperDelegate* m_delegate = nullptr;
    HelperConnectionSlots m_slots;
    HelperSilentConnections m_silent;
};

} // namespace zelvix
