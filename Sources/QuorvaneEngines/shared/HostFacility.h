#pragma once

#include <array>

namespace zelvix {

/// What a control needs of this machine beyond the files of the user, where not every system
/// has it: the tools and folders of maintenance jobs and palette entries, and the Mac places
/// some Guard sections read (which this system has no counterpart of).
namespace HostFacilities {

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
    /// The privacy database of the apps' grants (TCC.db).
    privacyGrants,
    /// Kernel and system extension bundles (`/Library/Extensions`, `/Library/SystemExtensions`).
    extensionBundles,
    /// Configuration profiles (`/Library/ConfigurationProfiles`, the `profiles` tool).
    configurationProfiles,
};

inline constexpr std::array<Facility, 11> allCases = {
    Facility::searchIndex,      Facility::timeMachine,           Facility::openWithDatabase,
    Facility::resolverCache,    Facility::mailDatabases,         Facility::simulators,
    Facility::homebrew,         Facility::permissionRepair,      Facility::privacyGrants,
    Facility::extensionBundles, Facility::configurationProfiles,
};
} // namespace HostFacilities

using HostFacility = HostFacilities::Facility;

} // namespace zelvix
