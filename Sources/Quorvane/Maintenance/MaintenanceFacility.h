#pragma once

#include <array>

namespace zelvix {

/// What a maintenance job or palette entry needs of this machine beyond the files of the
/// user, where not every system has it.
namespace MaintenanceFacilities {

enum class Facility {
    /// The search index's own tool (Spotlight's `mdutil`).
    searchIndex,
    /// Time Machine's `tmutil`: its local snapshots and its backup exclusions.
    timeMachine,
    /// The "Open With" database's register tool (`lsregister`).
    openWithDatabase,
    /// The name resolver's cache (systemd-resolved's `resolvectl`).
    resolverCache,
    /// Mail's index databases (`~/Library/Mail`).
    mailDatabases,
    /// The simulators' control tool (`xcrun`).
    simulators,
    /// Homebrew's `brew`.
    homebrew,
    /// The permission repair tool (`diskutil`).
    permissionRepair,
};

inline constexpr std::array<Facility, 8> allCases = {
    Facility::searchIndex,   Facility::timeMachine, Facility::openWithDatabase, Facility::resolverCache,
    Facility::mailDatabases, Facility::simulators,     Facility::homebrew,         Facility::permissionRepair,
};
} // namespace MaintenanceFacilities

using MaintenanceFacility = MaintenanceFacilities::Facility;

} // namespace zelvix
