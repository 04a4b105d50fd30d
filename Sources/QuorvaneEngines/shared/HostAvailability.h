#pragma once

#include "shared/HostFacility.h"
#include "maintenance/RestartableService.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace zelvix {

struct MaintenanceEnvironment;

/// Which of the facilities some controls need this machine has, and which of the restartable
/// desktop processes run here: what the actions section, the command palette, the backup
/// exclusions card and the Guard hub read to show a control only where it can do something
/// (one without its facility is hidden and its section says once "not available on this
/// system"). Plain value.
class HostAvailability
{
public:
    /// Nothing available.
    HostAvailability() = default;

    /// Every facility and every restartable process (a Mac, or a test of the full list).
    static HostAvailability everything();
    /// What `env`'s machine has: each facility's tool or folder where its reader looks for
    /// it, and a restartable process when one of that name runs for the user among
    /// `runningProcessNames`.
    static HostAvailability probe(const MaintenanceEnvironment& env, const QStringList& runningProcessNames);
    /// This host, probed once when first asked (the process names from the process table).
    /// `setHost` replaces it for the rest of the process (tests standing in for another
    /// machine).
    static HostAvailability host();
    static void setHost(const HostAvailability& availability);

    bool has(HostFacility facility) const { return m_facilities & bit(facility); }
    bool canRestart(RestartableService service) const { return m_services & serviceBit(service); }

    HostAvailability with(HostFacility facility) const;
    HostAvailability without(HostFacility facility) const;
    HostAvailability withService(RestartableService service) const;
    HostAvailability withoutService(RestartableService service) const;

    friend bool operator==(const HostAvailability&, const HostAvailability&) = default;

private:
    static std::uint32_t bit(HostFacility facility) { return 1U << unsigned(facility); }
    static std::uint32_t serviceBit(RestartableService service) { return 1U << unsigned(service); }

    std::uint32_t m_facilities = 0;
    std::uint32_t m_services = 0;
};

} // namespace zelvix
