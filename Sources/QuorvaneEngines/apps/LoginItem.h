#pragma once

namespace zelvix {

namespace platform {
class MainAppLoginService;
}

/// The application's own launch at login. Stateless; main thread.
class LoginItem
{
public:
    /// Turning on registers the application unless the service already reports it enabled;
    /// turning off unregisters it only when the service reports it enabled; otherwise
    /// nothing is done. Throws the service's `platform::LoginServiceError` when registering
    /// or unregistering fails; nothing is retried.
    static void setEnabled(bool enabled);
    static void setEnabled(bool enabled, platform::MainAppLoginService& service);
};

} // namespace zelvix
