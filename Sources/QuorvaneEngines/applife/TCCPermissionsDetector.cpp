/*
 * Answers whether protected places may be read, and opens the matching settings panes. The check
 * first looks for the privacy database folder and runs the probe of protected places only if it is
 * there. The three openers differ only in the anchor they put into the link, which then goes to
 * SettingsLinkOpener.
 */
#include "applife/TCCPermissionsDetector.h"

#include "SettingsLinkOpener.h"

#include <QFileInfo>

namespace zelvix {

bool TCCPermissionsDetector::checkFullDiskAccess()
{
    return checkFullDiskAccess(platform::HostPaths::real());
}

bool TCCPermissionsDetector::keepsPrivacyDatabase(const platform::HostPaths& paths)
{
    // A plain file of that name does not count; a link to a folder does, since isDir follows
    // links.
    return QFileInfo(paths.map(QString::fromLatin1(privacyDatabaseFolder))).isDir();
}

bool TCCPermissionsDetector::checkFullDiskAccess(const platform::HostPaths& paths,
                                                 ProtectedPlacesProbe::Access access)
{
    // Returns before a probe is built, so none of the functions in access is called here.
    if (!keepsPrivacyDatabase(paths))
        return true;
    return ProtectedPlacesProbe(paths, std::move(access)).hasFullDiskAccess();
}

bool TCCPermissionsDetector::openFullDiskAccessSettings()
{
    return openSettingsLink(settingsLink(QStringLiteral("Privacy_AllFiles")));
}

bool TCCPermissionsDetector::openAppManagementSettings()
{
    return openSettingsLink(settingsLink(QStringLiteral("Privacy_AppBundles")));
}

bool TCCPermissionsDetector::openAutomationAccessSettings()
{
    return openSettingsLink(settingsLink(QStringLiteral("Privacy_Automation")));
}

QUrl TCCPermissionsDetector::settingsLink(const QString& anchor)
{
    // Strict parsing yields an invalid QUrl for an anchor with characters a URL may not hold,
    // instead of quietly correcting it.
    return QUrl(QString::fromLatin1(settingsScheme) + QLatin1Char(':') + QString::fromLatin1(securityPane) +
                    QLatin1Char('?') + anchor,
                QUrl::StrictMode);
}

bool TCCPermissionsDetector::openSettingsLink(const QUrl& link)
{
    return platform::SettingsLinkOpener::open(link);
}

} // namespace zelvix
