#pragma once

#include "maintenance/MaintenanceEnvironment.h"

#include <QStringList>

#include <cstdint>

namespace zelvix {

/// Developer-tool and package-manager cleaners, simulators and Docker. Only
/// `pruneDockerSystem()` reports errors. Bytes count only what was really removed.
/// Blocking (the tools run without a time limit); any thread.
class DeveloperCleaners
{
public:
    explicit DeveloperCleaners(const MaintenanceEnvironment& env) : m_env(env) {}

    /// Empties the 21 developer cache folders, then asks Homebrew to clean up.
    std::int64_t cleanDeveloperCaches() const;
    /// Removes the 7 package-manager cache folders.
    std::int64_t cleanPackageManagerCaches() const;
    /// Asks Homebrew to clean up and removes its download cache.
    std::int64_t cleanHomebrew() const;
    /// Removes the simulator caches and erases every simulator.
    std::int64_t resetXcodeSimulators() const;
    /// Deletes simulators whose runtime is gone.
    void deleteUnavailableSimulators() const;
    /// Docker's report of "system prune -f". Throws `MaintenanceActionError` when no Docker
    /// is found and `ProcessStartError` when it cannot start.
    QString pruneDockerSystem() const;

    static const QStringList& developerCacheFolders();
    static const QStringList& packageManagerCacheFolders();
    static const QStringList& homebrewLocations();
    static const QStringList& dockerLocations();
    /// The simulators' control tool.
    static inline const QString simulatorTool = QStringLiteral("/usr/bin/xcrun");

private:
    /// The first of `locations` that exists, or empty.
    QString firstExisting(const QStringList& locations) const;

    const MaintenanceEnvironment& m_env;
};

} // namespace zelvix
