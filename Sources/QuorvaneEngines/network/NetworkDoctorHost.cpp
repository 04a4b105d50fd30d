/*
 * Wires the network doctor to its Linux sources and keeps the one instance that system() hands
 * out. The loopback flag is read when that instance is made and switches three things together:
 * the repairs get a wrapper, the resolver table changes, and the doctor is told to ping loopback
 * addresses only.
 */
#include "network/LinuxNetworkFixes.h"
#include "network/LoopbackOnlyNetworkFixes.h"
#include "network/NetworkDoctor.h"
#include "network/NetworkLoopbackOverride.h"
#include "ToolRunner.h"
#include "WiFiInterfaceReader.h"
#include "linux/LinuxNetworkConfigurationReader.h"
#include "linux/NetworkManagerWiFi.h"

#include <QDBusConnection>

namespace zelvix {

NetworkDoctor::Sources NetworkDoctor::Sources::linuxHost(bool loopbackOnly)
{
    platform::ToolRunner& runner = platform::ToolRunner::system();
    Sources sources;
    sources.runner = &runner;
    sources.ping = PingCommand::iputils();
    sources.defaultRoute = [] { return platform::LinuxNetworkConfigurationReader().defaultRoute(); };
    sources.wifi = &platform::WiFiInterfaceReader::system();
    // The check is passed as a callable, so NetworkManager is asked about when the repairs call
    // it, not here.
    sources.fixes = std::make_shared<LinuxNetworkFixes>(
        runner, [] { return platform::NetworkManagerWiFi(QDBusConnection::systemBus()).isRunning(); });
    if (loopbackOnly)
        sources.fixes = std::make_shared<LoopbackOnlyNetworkFixes>(std::move(sources.fixes));
    sources.resolvers =
        loopbackOnly ? DNSResolverTable::loopbackAddresses() : DNSResolverTable::publicAddresses();
    sources.pingLoopbackOnly = loopbackOnly;
    return sources;
}

NetworkDoctorService& NetworkDoctorService::system()
{
    // Built on the first call only; changing the environment variable afterwards has no effect on
    // this doctor.
    static NetworkDoctor doctor(NetworkDoctor::Sources::linuxHost(NetworkLoopbackOverride::isActive()));
    return doctor;
}

} // namespace zelvix
