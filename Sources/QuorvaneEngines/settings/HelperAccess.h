#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// What the settings and onboarding screens do with the privileged helper daemon: ask
/// whether it is installed, find its files in the bundle, install and remove it.
class HelperAccess
{
public:
    struct Resources
    {
        QString helperPath;
        QString plistPath;
    };

    virtual ~HelperAccess() = default;

    /// True exactly when the daemon's socket unit exists; asked anew on every call.
    virtual bool isInstalled() = 0;
    /// True when the system's package installed it: then the package manager alone removes it.
    virtual bool isManagedByPackage() { return false; }
    /// The daemon's executable and property list inside the bundle, or nothing.
    virtual std::optional<Resources> embeddedResources() = 0;
    /// Installs the daemon behind one password dialog, unless it is installed.
    /// Blocks while the prompt is open: worker threads only. Throws `PrivilegedActionError`.
    virtual void install(const Resources& resources) = 0;
    /// Removes what the application's own installer laid, behind one password dialog; does
    /// nothing for the package's installation. Blocks: worker threads only. Throws
    /// `PrivilegedActionError`.
    virtual void uninstall() = 0;
};

} // namespace zelvix
