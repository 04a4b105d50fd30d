#pragma once

#include <QString>

#include <vector>

namespace zelvix::platform {

/// How a browser lays out its profiles.
enum class BrowserFamily {
    /// A folder holding "profiles.ini" and the profile folders it names.
    firefox,
    /// A user-data folder holding "Default" and "Profile N".
    chromium,
};

/// Which browser of this system a home belongs to.
enum class LinuxBrowserKind { firefox, chromium, chrome, brave, edge, vivaldi };

/// One place on this system where a browser keeps its profiles, and its cache counterpart;
/// both relative to the home folder.
struct BrowserHome
{
    QString profiles;
    QString caches;
};

/// A browser of this system with every home it may have: its own, its Snap's and its
/// Flatpak's. The privacy scan reads its profiles from these places, the Guard reads the
/// extensions of those profiles, and the documentation names them from this table.
struct LinuxBrowser
{
    LinuxBrowserKind kind = LinuxBrowserKind::chromium;
    /// The prefix of its privacy rows ("chrome" for "chrome_cache", "chrome_history").
    QString rowPrefix;
    BrowserFamily family = BrowserFamily::chromium;
    std::vector<BrowserHome> homes;
};

/// Firefox, Chromium, Google Chrome, Brave, Microsoft Edge and Vivaldi.
const std::vector<LinuxBrowser>& linuxBrowsers();
/// The browser whose rows begin with `rowPrefix`, or null.
const LinuxBrowser* linuxBrowser(const QString& rowPrefix);

} // namespace zelvix::platform
