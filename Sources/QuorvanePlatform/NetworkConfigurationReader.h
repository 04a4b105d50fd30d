#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix::platform {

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
