#pragma once

#include "HelperDelegate.h"
#include "HelperHost.h"
#include "HelperRequest.h"
#include "HelperResponse.h"

namespace zelvix {

/// Serves one admitted connection: its messages one after the other, each answered once.
/// A packet that is malformed, oversize, carries descriptors, or was not sent by the
/// admitted process ends the connection without a reply.
class HelperConnectionHandler
{
public:
    HelperConnectionHandler(platform::PacketSocket connection, AdmittedConnection admitted,
                            const HelperPeerCheck& check, const HelperHost& host);

    /// Returns when the connection ends.
    void run();

    /// The one answer to a well-formed request, from a fresh service for the connection.
    static HelperResponse answer(HelperProtocol& service, const HelperRequest& request);

private:
    platform::PacketSocket m_connection;
    AdmittedConnection m_admitted;
    const HelperPeerCheck& m_check;
    const HelperHost& m_host;
};

} // namespace zelvix
