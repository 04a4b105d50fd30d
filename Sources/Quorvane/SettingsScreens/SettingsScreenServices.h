#pragma once

#include "settings/ActionResultSink.h"
#include "settings/HelperAccess.h"
#include "settings/PermissionRequests.h"

#include <functional>
#include <memory>

namespace zelvix {

/// The services behind the settings, welcome and onboarding screens. The screens' view
/// models copy the shared set when QML creates them; tests pass sets of their own, or
/// replace members of the shared one before loading a screen. Main thread.
struct SettingsScreenServices
{
    std::shared_ptr<HelperAccess> helper;
    /// The dashboard state of the window, where revoking and updating report.
    std::shared_ptr<ActionResultSink> actionResults;
    /// Registers or unregisters the application as a login item; throws on failure.
    std::function<void(bool enabled)> setLaunchAtLogin;
    /// Opens the floating clipboard history panel.
    std::function<void()> showClipboardPanel;
    /// The welcome screen's permission probes and requests.
    std::shared_ptr<PermissionRequests> permissions;

    /// The application's set: the helper client's installer, the open window's dashboard
    /// state, the login item service, the clipboard strip and the permission probes.
    /// Created on first use.
    static SettingsScreenServices& shared();
};

} // namespace zelvix
