#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// Finds the running application behind a process id: a process counts as a regular
/// application (one the user opened, with a window and an entry in the desktop's menus)
/// or not at all. Agents, services and command-line tools are not applications.
class ApplicationLookup
{
public:
    /// What the window shows of an application.
    struct Application
    {
        /// The desktop entry's name.
        QString name;
        /// The desktop entry's icon: a theme icon name or an absolute file path; may be empty.
        QString icon;

        friend bool operator==(const Application&, const Application&) = default;
    };

    virtual ~ApplicationLookup() = default;
    /// The regular application that has `pid` now, or nothing.
    virtual std::optional<Application> regularApplication(qint32 pid) = 0;

    /// This host's lookup (desktop entries matched against the process's executable).
    static ApplicationLookup& system();
};

} // namespace zelvix
