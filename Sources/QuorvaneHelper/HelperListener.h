#pragma once

#include "HelperAuthority.h"
#include "HelperDelegate.h"
#include "HelperHost.h"

#include <semaphore>

namespace zelvix {

/// Accepts connections on the daemon's socket for the whole run. Each connection is
/// checked by the delegate and then served on its own thread, so messages of one
/// connection run one after the other while different connections run side by side.
/// At most `maximumConnections` are served at once; further ones wait in the backlog.
class HelperListener
{
public:
    static constexpr int maximumConnections = 16;

    HelperListener(platform::PacketSocket listening, const HelperHost& host,
                   platform::ProcessInspector& inspector, HelperAuthority& authority);

    void setDelegate(HelperDelegate* delegate) { m_delegate = delegate; }
    /// Accepts connections for ever.
    [[noreturn]] void resume();

private:
    platform::PacketSocket m_listening;
    const HelperHost& m_host;
    platform::ProcessInspector& m_inspector;
    HelperAuthority& m_authority;
    HelperDelegate* m_delegate = nullptr;
    std::counting_semaphore<maximumConnections> m_slots{maximumConnections};
};

} // namespace zelvix
