#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix::platform {

/// The route that takes traffic to anywhere: where it goes and through which interface.
struct DefaultRoute
{
    /// The next hop as numeric text; absent for a route straight out of an interface.
    std::optional<QString> gateway;
    std::optional<QString> interfaceName;

    bool operator==(const DefaultRoute&) const = default;
};

/// The machine's IPv4 default gateway and its DNS resolvers. Blocking; any thread.
class NetworkConfigurationReader
{
public:
    virtual ~NetworkConfigurationReader() = default;
    /// The default route's gateway as numeric text; absent when there is none.
    virtual std::optional<QString> defaultGateway() = 0;
    /// The resolvers in the order first met, without repeats.
    virtual QStringList dnsServers() = 0;

    static NetworkConfigurationReader& system();
};

} // namespace zelvix::platform
