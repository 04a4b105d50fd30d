#pragma once

namespace zelvix::platform {

/// The system's service that starts this application when the user logs in (its own login
/// item, not the list of other programs). Synchronous and cheap; main thread.
class MainAppLoginService
{
public:
    enum class Status {
        notRegistered,    ///< the application does not start at login
        enabled,          ///< it starts at login
        requiresApproval, ///< registered, but the user must still allow it
        notFound,         ///< the service cannot find the application
    };

    virtual ~MainAppLoginService() = default;

    virtual Status status() = 0;
    /// Makes the application start at login. Throws `LoginServiceError` when it cannot.
    virtual void registerApplication() = 0;
    /// Stops the application from starting at login. Throws `LoginServiceError` when it cannot.
    virtual void unregisterApplication() = 0;

    /// The service for the running application, for the current user.
    static MainAppLoginService& mainApp();
};

} // namespace zelvix::platform
