#include "SettingsScreenServices.h"

#include "ClipboardHistoryPanel.h"
#include "HelperClientAccess.h"
#include "LoginItem.h"

namespace zelvix {

SettingsScreenServices& SettingsScreenServices::shared()
{
    static SettingsScreenServices services{
        .helper = std::make_shared<HelperClientAccess>(),
        .actionResults = nullptr,
        .setLaunchAtLogin = [](bool enabled) { LoginItem::setEnabled(enabled); },
        .showClipboardPanel = [] { ClipboardHistoryPanel::shared().show(); },
        .permissions = nullptr,
    };
    return services;
}

} // namespace zelvix
