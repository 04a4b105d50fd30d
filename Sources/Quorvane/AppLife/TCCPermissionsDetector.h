#pragma once

#include <QUrl>

namespace zelvix {

/// The Full Disk Access probe every feature consults before it touches protected places,
/// and the openers of the system settings' privacy panes. Stateless; any thread.
///
/// On Linux no privacy database restricts what this process may read (plain file
/// permissions do, and every reader handles those itself), so the probe answers granted;
/// `ProtectedPlacesProbe` is the probe for systems that have such a database. No privacy
/// settings pane exists here either: the openers build the pane's link and open nothing.
class TCCPermissionsDetector
{
public:
    static constexpr const char* settingsScheme = "x-apple.systempreferences";
    static constexpr const char* securityPane = "com.apple.preference.security";

    static bool checkFullDiskAccess();

    /// Each returns whether a settings pane was opened.
    static bool openFullDiskAccessSettings();
    static bool openAppManagementSettings();
    static bool openAutomationAccessSettings();

    /// The deep link of the security pane at `anchor`: scheme, colon, pane, "?", anchor.
    static QUrl settingsLink(const QString& anchor);
    /// Opens a settings link where the system has such panes; here, never.
    static bool openSettingsLink(const QUrl& link);
};

} // namespace zelvix
