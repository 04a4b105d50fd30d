#pragma once

#include "NetworkConfigurationReader.h"

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Gateway and resolvers from the BSD routing and system-configuration tools:
/// "/sbin/route -n get default" ("gateway: <address>") and "/usr/sbin/scutil --dns"
/// ("nameserver[<n>] : <address>"), each with a 2.5 s time-out.
class ToolNetworkConfigurationReader final : public platform::NetworkConfigurationReader
{
public:
    explicit ToolNetworkConfigurationReader(platform::ToolRunner& runner);

    std::optional<QString> defaultGateway() override;
    QStringList dnsServers() override;

    static std::optional<QString> parseGateway(const QString& routeOutput);
    static QStringList parseResolvers(const QString& scutilOutput);

private:
    platform::ToolRunner& m_runner;
};

} // namespace zelvix
