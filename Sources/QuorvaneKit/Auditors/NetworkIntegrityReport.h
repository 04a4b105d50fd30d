#pragma once

#include "NetworkIntegrityThreat.h"

#include <QList>
#include <QStringList>

namespace zelvix {

/// The outcome of one network integrity audit.
struct NetworkIntegrityReport
{
    /// Hosts threats in file order, then resolver threats, then the neighbour-table threat.
    QList<NetworkIntegrityThreat> threats;
    /// The configured resolvers, distinct, in ascending text order.
    QStringList activeDNSServers;
    bool hostsFileClean = true;
    bool isARPSpoofed = false;

    friend bool operator==(const NetworkIntegrityReport&, const NetworkIntegrityReport&) = default;
};

} // namespace zelvix
