#pragma once

#include "MaintenanceFacility.h"
#include "RestartableService.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace zelvix {

struct MaintenanceEnvironment;

/// Which of the maintenance catalogue's facilities this machine has, and which of the
/// restartable desktop processes run here: what the actions section and the command palette
/// read to show a job only where it can do something (a job without its facility is hidden
/// and named once as "not available on this system"). Plain value.
class MaintenanceAvailability
{
public:
    /// Nothing available.
    MaintenanceAvailability() = default;

    /// Every facility and every restartable process (a Mac, or a test of the full list).
    static MaintenanceAvailability everything();
    /// What `env`'s machine has: each facility's tool or folder where the catalogue looks for
    /// it, and a restartable process when one of that name runs for the user among
    /// `runningProcessNames`.
    static MaintenanceAvailability probe(const MaintenanceEnvironment& env,
                                         const QStringList& runningProcessNames);
    /// This host, probed once when first asked (the process names from the process table).
    /// `setHost` replaces it for the rest of the process (tests standing in for another
    /// machine).
    static MaintenanceAvailability host();
    static void setHost(const MaintenanceAvailability& availability);

    bool has(MaintenanceFacility facility) const { return m_facilities & bit(facility); }
    bool canRestart(RestartableService service) const { return m_services & serviceBit(service); }

    MaintenanceAvailability with(MaintenanceFacility facility) const;
    MaintenanceAvailability without(MaintenanceFacility facility) const;
    MaintenanceAvailability withService(RestartableService service) const;
    MaintenanceAvailability withoutService(RestartableService service) const;

    friend bool operator==(const MaintenanceAvailability&, const MaintenanceAvailability&) = default;

private:
    static std::uint32_t bit(MaintenanceFacility facility) { return 1U << unsigned(facility); }
    static std::uint32_t serviceBit(RestartableService service) { return 1U << unsigned(service); }

    std::uint32_t m_facilities = 0;
    std::uint32_t m_services = 0;
};

} // namespace zelvix
