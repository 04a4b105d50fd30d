/*
 * Moves the given environment into the actions object that runs the commands.
 */
#include "dashboard/HostMaintenanceCatalogue.h"

namespace zelvix {

HostMaintenanceCatalogue::HostMaintenanceCatalogue(MaintenanceEnvironment env) : m_actions(std::move(env)) {}

} // namespace zelvix
