#pragma once

#include "network/NetworkDoctorReport.h"

#include <QFuture>
#include <QString>

namespace zelvix {

/// The network doctor as its callers use it: one diagnosis of the connection, and the three
/// repairs. The screen, smart care and the system report hold it by this interface, so tests
/// can hand them a fake.
class NetworkDoctorService
{
public:
    virtual ~NetworkDoctorService() = default;

    /// Starts one diagnosis and returns at once; the work runs on the thread pool, never on
    /// the calling thread, and may take a few seconds (the pings' two-second limit). The
    /// future always ends with a report: a failed step leaves its fields absent. Any thread.
    virtual QFuture<NetworkDoctorReport> runDiagnostics() = 0;

    /// The repairs block until their tools have ended: call them off the main thread. Each
    /// says whether it really worked.
    virtual bool flushDNS() = 0;
    virtual bool renewDHCP(const QString& interfaceName) = 0;
    virtual bool flushARPCache() = 0;

    /// The host's doctor, made on first use and kept for the run: the Linux sources, pinging
    /// only loopback stand-ins while `NetworkLoopbackOverride` is active.
    static NetworkDoctorService& system();
};

} // namespace zelvix
