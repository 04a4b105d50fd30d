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

    /// True exactly when the daemon's property list exists; asked anew on every call.
    virtual bool isInstalled() = 0;
    /// The daemon's executable and property list inside the bundle, or nothing.
    virtual std::optional<Resources> embeddedResources() = 0;
    /// Installs the daemon behind one administrator prompt, unless it is installed.
    /// Blocks while the prompt is open: worker threads only. Throws `PrivilegedActionError`.
    virtual void install(const Resources& resources) = 0;
    /// Removes the daemon and its property list behind one administrator prompt. Blocks:
    /// worker threads only. Throws `PrivilegedActionError`.
    virtual void uninstall() = 0;
};

} // namespace zelvix
