#pragma once

#include <QString>

namespace zelvix {

/// Tells whether an application with a given bundle identifier is running.
class RunningApplications
{
public:
    virtual ~RunningApplications() = default;
    virtual bool isRunning(const QString& bundleIdentifier) const = 0;

    /// This host's answer. No application here carries a Mac bundle identifier, so it
    /// finds none running.
    static RunningApplications& system();
};

} // namespace zelvix
