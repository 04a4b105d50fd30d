#pragma once

#include "HelperSystemLocations.h"

#include <QString>

#include <functional>
#include <optional>

namespace zelvix {

/// The daemon's own installation and removal, as the application asks for them: one run of the
/// daemon's executable under pkexec with the operation's polkit action as its only argument
/// ("com.zelvix.helper com.zelvix.helper.install"), no shell. Installing runs the bundle's copy,
/// which lays itself out (`/proc/self/exe`) with the units and the policy it carries compiled in;
/// standard input names the application's executable to trust, one line. Removing runs the
/// installed copy (or the bundle's). The answer is the daemon's one-shot answer on standard output.
namespace HelperInstallation {

enum class Operation { install, uninstall };

inline const QString installAction = QStringLiteral("com.zelvix.helper.install");
inline const QString uninstallAction = QStringLiteral("com.zelvix.helper.uninstall");

inline QString actionFor(Operation operation)
{
    return operation == Operation::install ? installAction : uninstallAction;
}

inline std::optional<Operation> operationFor(const QString& action)
{
    if (action == installAction)
        return Operation::install;
    if (action == uninstallAction)
        return Operation::uninstall;
    return std::nullopt;
}

/// Where the application's own installer puts the units (the package's never lie there).
inline QString applicationUnitPath(const QString& unitName)
{
    return HelperSystemLocations::unitDirectory + QLatin1Char('/') + unitName;
}

/// Where polkit reads the daemon's actions from.
inline const QString policyPath = QStringLiteral("/usr/share/polkit-1/actions/com.zelvix.helper.policy");

/// Whether the system's package installed the daemon: its socket unit lies in a package's unit
/// folder. Such an installation is the package manager's: the application neither lays nor
/// removes anything of it. `map` as for `HelperSystemLocations::isHelperInstalled`.
inline bool isManagedByPackage(const std::function<QString(const QString&)>& map)
{
    for (const QString& folder : HelperSystemLocations::packageUnitDirectories)
        if (QFileInfo::exists(map(folder + QLatin1Char('/') + HelperSystemLocations::socketUnitName)))
            return true;
    return false;
}

} // namespace HelperInstallation

} // namespace zelvix
