#pragma once

#include "applife/ProtectedPlacesProbe.h"

#include <QUrl>

namespace zelvix {

/// The Full Disk Access probe every feature consults before it touches protected places,
/// and the openers of the system settings' privacy panes. Stateless; any thread.
///
/// Only a system that keeps a privacy database (its folder `privacyDatabaseFolder` exists)
/// gates the user's protected places; there `ProtectedPlacesProbe` decides. Linux keeps none:
/// plain file permissions are all that limit this process, and every reader handles those
/// itself, so the probe answers granted. The openers build the pane's link and hand it to
/// the desktop's settings program where there is one.
class TCCPermissionsDetector
{
public:
    static constexpr const char* settingsScheme = "x-apple.systempreferences";
    static constexpr const char* securityPane = "com.apple.preference.security";
    /// The system's privacy database lives here where there is one.
    static constexpr const char* privacyDatabaseFolder = "/Library/Application Support/com.apple.TCC";

    /// Whether `paths` hold the privacy database folder, and with it the grants a user gives.
    static bool keepsPrivacyDatabase(const platform::HostPaths& paths);

    /// On this host.
    static bool checkFullDiskAccess();
    /// On the system under `paths`: granted where no privacy database is kept, else what the
    /// probe of the protected places answers.
    static bool checkFullDiskAccess(const platform::HostPaths& paths,
                                    ProtectedPlacesProbe::Access access = ProtectedPlacesProbe::Access::real());

    /// Each returns whether a settings pane was opened.
    static bool openFullDiskAccessSettings();
    static bool openAppManagementSettings();
    static bool openAutomationAccessSettings();

    /// The deep link of the security pane at `anchor`: scheme, colon, pane, "?", anchor.
    static QUrl settingsLink(const QString& anchor);
    /// Opens a settings link in the desktop's settings program, when it has one.
    static bool openSettingsLink(const QUrl& link);
};

} // namespace zelvix
