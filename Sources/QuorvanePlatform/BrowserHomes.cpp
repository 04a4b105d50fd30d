#include "BrowserHomes.h"

namespace zelvix::platform {
namespace {

// A Chromium-family browser keeps its profiles under the configuration home and its caches
// under the cache home; a Flatpak has both homes inside its own folder.
LinuxBrowser chromiumBrowser(LinuxBrowserKind kind, const char* rowPrefix, const QString& folder, const QString& flatpakId)
{
    const QString flatpak = QStringLiteral(".var/app/") + flatpakId;
    return {kind,
            QString::fromLatin1(rowPrefix),
            BrowserFamily::chromium,
            {{QStringLiteral(".config/") + folder, QStringLiteral(".cache/") + folder},
             {flatpak + QStringLiteral("/config/") + folder, flatpak + QStringLiteral("/cache/") + folder}}};
}

std::vector<LinuxBrowser> makeBrowsers()
{
    std::vector<LinuxBrowser> browsers;
    browsers.push_back(
        {LinuxBrowserKind::firefox,
         QStringLiteral("firefox"),
         BrowserFamily::firefox,
         {{QStringLiteral(".mozilla/firefox"), QStringLiteral(".cache/mozilla/firefox")},
          {QStringLiteral("snap/firefox/common/.mozilla/firefox"),
           QStringLiteral("snap/firefox/common/.cache/mozilla/firefox")},
          {QStringLiteral(".var/app/org.mozilla.firefox/.mozilla/firefox"),
           QStringLiteral(".var/app/org.mozilla.firefox/cache/mozilla/firefox")}}});
    LinuxBrowser chromium = chromiumBrowser(LinuxBrowserKind::chromium, "chromium", QStringLiteral("chromium"), QStringLiteral("org.chromium.Chromium"));
    // The Snap keeps its user data in its shared folder, which stays across revisions.
    chromium.homes.push_back(
        {QStringLiteral("snap/chromium/common/chromium"), QStringLiteral("snap/chromium/common/.cache/chromium")});
    browsers.push_back(chromium);
    browsers.push_back(chromiumBrowser(LinuxBrowserKind::chrome, "chrome", QStringLiteral("google-chrome"), QStringLiteral("com.google.Chrome")));
    LinuxBrowser brave = chromiumBrowser(LinuxBrowserKind::brave, "brave", QStringLiteral("BraveSoftware/Brave-Browser"),
                                         QStringLiteral("com.brave.Browser"));
    // The Snap's home folder is its current revision's, which the snap carries forward.
    brave.homes.push_back({QStringLiteral("snap/brave/current/.config/BraveSoftware/Brave-Browser"),
                           QStringLiteral("snap/brave/current/.cache/BraveSoftware/Brave-Browser")});
    browsers.push_back(brave);
    browsers.push_back(chromiumBrowser(LinuxBrowserKind::edge, "edge", QStringLiteral("microsoft-edge"), QStringLiteral("com.microsoft.Edge")));
    browsers.push_back(chromiumBrowser(LinuxBrowserKind::vivaldi, "vivaldi", QStringLiteral("vivaldi"), QStringLiteral("com.vivaldi.Vivaldi")));
    return browsers;
}

} // namespace

const std::vector<LinuxBrowser>& linuxBrowsers()
{
    static const std::vector<LinuxBrowser> browsers = makeBrowsers();
    return browsers;
}

const LinuxBrowser* linuxBrowser(const QString& rowPrefix)
{
    for (const LinuxBrowser& browser : linuxBrowsers()) {
        if (browser.rowPrefix == rowPrefix)
            return &browser;
    }
    return nullptr;
}

} // namespace zelvix::platform
