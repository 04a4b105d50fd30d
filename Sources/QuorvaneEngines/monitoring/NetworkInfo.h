#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The machine's address, gateway and resolvers, built by `SystemStats::networkInfo()`.
struct NetworkInfo
{
    /// Dotted IPv4 address.
    std::optional<QString> localIP;
    std::optional<QString> gateway;
    /// In the order first met, without repeats.
    QStringList dnsServers;

    friend bool operator==(const NetworkInfo&, const NetworkInfo&) = default;
};

} // namespace zelvix
