#include "SettingsScreenServices.h"

#include "ClipboardHistoryPanel.h"
#include "CurrentDashboardActionResults.h"
#include "settings/HelperClientAccess.h"
#include "apps/LoginItem.h"
#include "settings/SystemPermissionRequests.h"

namespace zelvix {

SettingsScreenServices& SettingsScreenServices::shared()
{
    static SettingsScreenServices services{
        .helper = std::make_shared<HelperClientAccess>(),
        .actionResults = std::make_shared<CurrentDashboardActionResults>(),
        .setLaunchAtLogin = [](bool enabled) { LoginItem::setEnabled(enabled); },
        .showClipboardPanel = [] { ClipboardHistoryPanel::shared().show(); },
        .permissions = std::make_shared<SystemPermissionRequests>(),
    };
    return services;
}

} // namespace zelvix
